#include "platform/sql_statement.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace {
sqlite3_stmt* prepare(sqlite3* db, std::string_view sql)
{
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK)
        throw SQLite::Exception(db, rc);
    return stmt;
}
} // namespace

SqlStatement::SqlStatement(sqlite3* db, std::string_view sql)
    : m_db(db)
    , m_stmt(prepare(db, sql), &sqlite3_finalize)
{
}

void SqlStatement::bindText(int index, std::string_view utf8)
{
    sqlite3_bind_text(m_stmt.get(), index, utf8.data(), int(utf8.size()), SQLITE_STATIC);
}

void SqlStatement::bindText(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(m_stmt.get(), index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void SqlStatement::bindInt64(int index, qint64 value)
{
    sqlite3_bind_int64(m_stmt.get(), index, value);
}

void SqlStatement::bindDouble(int index, double value)
{
    sqlite3_bind_double(m_stmt.get(), index, value);
}

void SqlStatement::bindNull(int index)
{
    sqlite3_bind_null(m_stmt.get(), index);
}

bool SqlStatement::step()
{
    const int rc = sqlite3_step(m_stmt.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw SQLite::Exception(m_db, rc);
}

int SqlStatement::tryStep()
{
    return sqlite3_step(m_stmt.get());
}

void SqlStatement::reset()
{
    sqlite3_reset(m_stmt.get());
}

QString quoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString quoteLiteral(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}
