#include "platform/row_set.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <sqlite3.h>

namespace {
// The shortest text that reads back as the same double, as SQLite itself prints reals.
QByteArray shortestReal(double value)
{
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}
} // namespace

RowSet::RowSet(QStringList columns)
    : m_columns(std::move(columns))
{
}

RowSet RowSet::read(sqlite3_stmt* stmt)
{
    const int count = sqlite3_column_count(stmt);
    QStringList columns;
    columns.reserve(count);
    for (int i = 0; i < count; ++i)
        columns << QString::fromUtf8(sqlite3_column_name(stmt, i));
    RowSet rows(std::move(columns));

    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int i = 0; i < count; ++i) {
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_NULL:
                rows.appendNull();
                break;
            case SQLITE_INTEGER:
                rows.appendInteger(sqlite3_column_int64(stmt, i));
                break;
            case SQLITE_FLOAT:
                rows.appendReal(sqlite3_column_double(stmt, i));
                break;
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                rows.appendText(std::string_view(text ? text : "", size_t(sqlite3_column_bytes(stmt, i))));
            }
            }
        }
    }
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(stmt)));
    return rows;
}

int RowSet::columnIndex(QStringView name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (QStringView(m_columns[i]).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant RowSet::value(qsizetype row, int column) const
{
    const Cell& c = cell(row, column);
    switch (c.type) {
    case Type::Null:
        return {};
    case Type::Integer:
        return QVariant::fromValue<qint64>(c.integer);
    case Type::Real:
        return c.real;
    case Type::Text:
        return QString::fromUtf8(m_texts.data() + c.text.offset, qsizetype(c.text.length));
    }
    return {};
}

QVariant RowSet::value(qsizetype row, QStringView column) const
{
    const int index = columnIndex(column);
    return index < 0 ? QVariant() : value(row, index);
}

qint64 RowSet::integer(qsizetype row, int column) const
{
    const Cell& c = cell(row, column);
    switch (c.type) {
    case Type::Integer:
        return c.integer;
    case Type::Real:
        return qint64(c.real);
    case Type::Text:
        return QByteArray::fromRawData(m_texts.data() + c.text.offset, qsizetype(c.text.length)).toLongLong();
    case Type::Null:
        break;
    }
    return 0;
}

std::string_view RowSet::utf8(qsizetype row, int column) const
{
    const Cell& c = cell(row, column);
    switch (c.type) {
    case Type::Null:
        return {};
    case Type::Text:
        return std::string_view(m_texts.data() + c.text.offset, c.text.length);
    case Type::Integer: {
        char buffer[24];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, c.integer);
        m_numberScratch.assign(buffer, end);
        return m_numberScratch;
    }
    case Type::Real:
        m_numberScratch = shortestReal(c.real).toStdString();
        return m_numberScratch;
    }
    return {};
}

QVariantMap RowSet::rowMap(qsizetype row) const
{
    QVariantMap map;
    for (int i = 0; i < m_columns.size(); ++i)
        map.insert(m_columns[i], value(row, i));
    return map;
}

namespace {
void appendJsonString(QByteArray& out, std::string_view text)
{
    out.append('"');
    for (const char ch : text) {
        switch (ch) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            if (static_cast<unsigned char>(ch) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(ch));
                out.append(escaped);
            } else {
                out.append(ch);
            }
        }
    }
    out.append('"');
}
} // namespace

QByteArray RowSet::rowJson(qsizetype row) const
{
    QByteArray out;
    out.append('{');
    for (int i = 0; i < m_columns.size(); ++i) {
        if (i > 0)
            out.append(',');
        appendJsonString(out, m_columns[i].toStdString());
        out.append(':');
        const Cell& c = cell(row, i);
        switch (c.type) {
        case Type::Null:
            out.append("null");
            break;
        case Type::Integer:
            out.append(QByteArray::number(c.integer));
            break;
        case Type::Real:
            out.append(std::isfinite(c.real) ? shortestReal(c.real) : QByteArray("null"));
            break;
        case Type::Text:
            appendJsonString(out, utf8(row, i));
            break;
        }
    }
    out.append('}');
    return out;
}

void RowSet::reserveRows(qsizetype rows)
{
    m_cells.reserve(size_t(rows * m_columns.size()));
}

void RowSet::appendNull()
{
    m_cells.emplace_back();
}

void RowSet::appendInteger(qint64 value)
{
    Cell& c = m_cells.emplace_back();
    c.type = Type::Integer;
    c.integer = value;
}

void RowSet::appendReal(double value)
{
    Cell& c = m_cells.emplace_back();
    c.type = Type::Real;
    c.real = value;
}

void RowSet::appendText(std::string_view utf8)
{
    Cell& c = m_cells.emplace_back();
    c.type = Type::Text;
    c.text.offset = quint32(m_texts.size());
    c.text.length = quint32(utf8.size());
    m_texts.append(utf8);
}
