/*
 * Steps a SQLite statement into one flat array of typed cells, whose texts share one buffer, and
 * turns those cells back into variants, integers, UTF-8 text, maps or JSON. The builder appends
 * cells without tracking rows, so a row must receive exactly one cell per column; a reader finds
 * its cell at row times column count plus column. finish() hands the data over as const and leaves
 * the builder with a fresh block. The text and JSON forms spell finite reals through the same
 * function, so their digits agree.
 */
#include "platform/row_set.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

namespace {
// The longest text a number's cell holds.
constexpr qsizetype kRealTextRoom = 32;

// Decimal text, never an exponent, of the fewest digits that read back as the same double, and
// with a fraction even when it is whole ("0.0", "145600000.0"), as SQLite prints a stored real: a
// real zero must read apart from an integer 0. Only a value too long for a cell falls back to
// the exponent form.
QByteArray decimalReal(double value)
{
    QByteArray text = QByteArray::number(value, 'f', QLocale::FloatingPointShortest);
    // Infinity and NaN come out as words and take no fraction.
    if (std::isfinite(value) && !text.contains('.'))
        text += ".0";
    // 1e300 would need 301 digits and becomes "1e+300". The exponent form fits the room: 17
    // digits, sign, point and a five-character exponent make 24.
    if (text.size() > kRealTextRoom)
        text = QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
    return text;
}
} // namespace

CellText CellText::ofInteger(qint64 value)
{
    CellText text;
    const auto [end, error] = std::to_chars(text.m_digits, text.m_digits + sizeof text.m_digits, value);
    Q_UNUSED(error); // 32 characters hold every 64-bit integer
    text.m_length = quint8(end - text.m_digits);
    text.m_inline = true;
    return text;
}

CellText CellText::ofReal(double value)
{
    CellText text;
    // Ties the cell's buffer to the limit decimalReal keeps to; with a smaller buffer the std::min
    // below would cut digits off.
    static_assert(sizeof text.m_digits == kRealTextRoom);
    const QByteArray digits = decimalReal(value);
    text.m_length = quint8(std::min<qsizetype>(digits.size(), qsizetype(sizeof text.m_digits)));
    std::memcpy(text.m_digits, digits.constData(), text.m_length);
    text.m_inline = true;
    return text;
}

RowSet RowSet::read(sqlite3_stmt* stmt, qint64 storedBytes)
{
    const int count = sqlite3_column_count(stmt);
    QStringList columns;
    columns.reserve(count);
    for (int i = 0; i < count; ++i)
        columns << QString::fromUtf8(sqlite3_column_name(stmt, i));
    RowSetBuilder rows(std::move(columns));

    // A small result never reserves more than it needs.
    constexpr qsizetype kSampleRows = 1024;
    qsizetype stepped = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Checked on row 1025 before its cells are appended, so textBytes() covers exactly the
        // 1024 sample rows. If they hold 40,960 bytes, a row averages 40, and 12,000,000 stored
        // bytes reserve room for 300,000 rows. The floor of 8 avoids a division by zero when the
        // rows hold no text.
        if (++stepped == kSampleRows + 1 && storedBytes > 0) {
            // As many rows as the stored bytes hold at the first rows' text length.
            const qint64 perRow = std::max<qint64>(rows.textBytes() / kSampleRows, 8);
            rows.reserveRows(qsizetype(storedBytes / perRow));
            rows.reserveTextBytes(storedBytes);
        }
        for (int i = 0; i < count; ++i)
            rows.appendColumn(stmt, i);
    }
    // The loop also ends on an error. Throwing drops the rows read so far, so a caller doesn't
    // take a partial result for a whole one.
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(stmt)));
    return rows.finish();
}

const QStringList& RowSet::columns() const
{
    // Gives a default-constructed set, which has no data block, something to return a reference
    // to.
    static const QStringList none;
    return m_data ? m_data->columns : none;
}

qsizetype RowSet::size() const
{
    // A statement that returns no columns would otherwise divide by zero below.
    if (!m_data || m_data->columns.isEmpty())
        return 0;
    return qsizetype(m_data->cells.size()) / m_data->columns.size();
}

int RowSet::columnIndex(QStringView name) const
{
    const QStringList& names = columns();
    // When a query yields the same name twice, the leftmost column wins.
    for (int i = 0; i < names.size(); ++i) {
        if (QStringView(names[i]).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant RowSet::value(qsizetype row, int column) const
{
    // Row and column must lie within size() and columnCount(): cell() indexes the flat array
    // without checking.
    const Cell& c = cell(row, column);
    switch (c.type) {
    case Type::Null:
        return {};
    case Type::Integer:
        return QVariant::fromValue<qint64>(c.integer);
    case Type::Real:
        return c.real;
    case Type::Text:
        return QString::fromUtf8(text(c));
    }
    return {};
}

QVariant RowSet::value(qsizetype row, QStringView column) const
{
    const int index = columnIndex(column);
    return index < 0 ? QVariant() : value(row, index);
}

// Converts instead of failing: a real loses its fraction (2.9 gives 2), and null or text that
// isn't wholly a number ("12abc") gives 0.
qint64 RowSet::integer(qsizetype row, int column) const
{
    const Cell& c = cell(row, column);
    switch (c.type) {
    case Type::Integer:
        return c.integer;
    case Type::Real:
        return qint64(c.real);
    case Type::Text:
        // fromRawData wraps the bytes in the shared buffer, so parsing copies no text.
        return QByteArray::fromRawData(text(c).data(), qsizetype(c.text.length)).toLongLong();
    case Type::Null:
        break;
    }
    return 0;
}

CellText RowSet::utf8(qsizetype row, int column) const
{
    const Cell& c = cell(row, column);
    switch (c.type) {
    case Type::Null:
        return {};
    case Type::Text:
        return CellText(text(c));
    case Type::Integer:
        return CellText::ofInteger(c.integer);
    case Type::Real:
        return CellText::ofReal(c.real);
    }
    return {};
}

QVariantMap RowSet::rowMap(qsizetype row) const
{
    QVariantMap map;
    // Insertion replaces an equal key, so of two columns with the same name the later value stays,
    // whereas columnIndex finds the first.
    for (int i = 0; i < columnCount(); ++i)
        map.insert(columns()[i], value(row, i));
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
    for (int i = 0; i < columnCount(); ++i) {
        if (i > 0)
            out.append(',');
        appendJsonString(out, columns()[i].toStdString());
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
            // JSON has no spelling for infinity or NaN, so they become null.
            out.append(std::isfinite(c.real) ? decimalReal(c.real) : QByteArray("null"));
            break;
        case Type::Text:
            appendJsonString(out, text(c));
            break;
        }
    }
    out.append('}');
    return out;
}

RowSetBuilder::RowSetBuilder(QStringList columns)
    : m_data(std::make_shared<RowSet::Data>())
{
    m_data->columns = std::move(columns);
}

void RowSetBuilder::reserveRows(qsizetype rows)
{
    // Cells are stored flat, so 1000 rows of 5 columns need room for 5000.
    m_data->cells.reserve(size_t(rows * m_data->columns.size()));
}

void RowSetBuilder::reserveTextBytes(qint64 bytes)
{
    m_data->texts.reserve(size_t(bytes));
}

qint64 RowSetBuilder::textBytes() const
{
    return qint64(m_data->texts.size());
}

void RowSetBuilder::appendNull()
{
    // A default cell is already of type Null.
    m_data->cells.emplace_back();
}

void RowSetBuilder::appendInteger(qint64 value)
{
    RowSet::Cell& c = m_data->cells.emplace_back();
    c.type = RowSet::Type::Integer;
    c.integer = value;
}

void RowSetBuilder::appendReal(double value)
{
    RowSet::Cell& c = m_data->cells.emplace_back();
    c.type = RowSet::Type::Real;
    c.real = value;
}

void RowSetBuilder::appendText(std::string_view utf8)
{
    RowSet::Cell& c = m_data->cells.emplace_back();
    c.type = RowSet::Type::Text;
    // The offset is the buffer's size before the append: after "ab", the text "cde" gets offset 2
    // and length 3. An empty text keeps type Text with length 0 and so stays distinct from null.
    c.text.offset = quint32(m_data->texts.size());
    c.text.length = quint32(utf8.size());
    m_data->texts.append(utf8);
}

void RowSetBuilder::appendColumn(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        appendNull();
        break;
    case SQLITE_INTEGER:
        appendInteger(sqlite3_column_int64(stmt, column));
        break;
    case SQLITE_FLOAT:
        appendReal(sqlite3_column_double(stmt, column));
        break;
    default: {
        // Blobs come through here too and are kept as text. The text must be fetched before its
        // byte count, since fetching may convert the value and change its length. SQLite's pointer
        // lasts only until the next step, so appendText copies the bytes.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        appendText(std::string_view(text ? text : "", size_t(sqlite3_column_bytes(stmt, column))));
    }
    }
}

RowSet RowSetBuilder::finish()
{
    auto next = std::make_shared<RowSet::Data>();
    next->columns = m_data->columns;
    // After the swap the builder holds the empty block and lets go of the filled one, so later
    // appends can't reach rows already handed out. Reserved room goes with the filled block.
    std::swap(next, m_data);
    return RowSet(std::move(next));
}
