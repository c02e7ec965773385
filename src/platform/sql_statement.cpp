/*
 * Wraps one SQLite prepared statement from preparation to finalizing. Values are bound to
 * placeholders counted from 1, a step makes a row current, and the column readers, counted from 0,
 * serve that row. A statement that has been stepped needs reset() before it is bound again. The
 * free functions read the file's size through such statements and quote names and texts for SQL
 * built as a string.
 */
#include "platform/sql_statement.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace {
sqlite3_stmt* prepare(sqlite3* db, std::string_view sql)
{
    sqlite3_stmt* stmt = nullptr;
    // The length is passed because a string_view need not end in a zero byte.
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
    // SQLITE_TRANSIENT makes SQLite copy the bytes, as the local buffer is gone once this returns.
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
    // Bindings survive a reset: a placeholder not bound again keeps its last value.
    sqlite3_reset(m_stmt.get());
}

std::string_view SqlStatement::columnText(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt.get(), column));
    return text ? std::string_view(text, size_t(sqlite3_column_bytes(m_stmt.get(), column)))
                : std::string_view();
}

qint64 SqlStatement::columnInt64(int column) const
{
    return sqlite3_column_int64(m_stmt.get(), column);
}

bool SqlStatement::columnIsNull(int column) const
{
    return sqlite3_column_type(m_stmt.get(), column) == SQLITE_NULL;
}

qint64 storedBytes(sqlite3* db)
{
    SqlStatement pages(db, "PRAGMA page_count");
    SqlStatement pageSize(db, "PRAGMA page_size");
    return pages.step() && pageSize.step() ? pages.columnInt64(0) * pageSize.columnInt64(0) : 0;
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
