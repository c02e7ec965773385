#pragma once

#include "platform/huge_page_allocator.h"

#include <QByteArray>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

// The text form of one cell. A text cell is a view into its row set; a number is spelled into
// this value itself, so the text lives as long as this value (and the row set) does.
class CellText {
public:
    CellText() = default;
    explicit CellText(std::string_view text)
        : m_text(text)
    {
    }
    static CellText ofInteger(qint64 value);
    static CellText ofReal(double value);

    std::string_view view() const { return m_inline ? std::string_view(m_digits, m_length) : m_text; }
    operator std::string_view() const { return view(); }
    std::size_t size() const { return view().size(); }

private:
    std::string_view m_text;
    char m_digits[32] = {};
    quint8 m_length = 0;
    bool m_inline = false;
};

// Rows as a store hands them out: shared column names (case kept as the query names them) and a
// flat array of typed cells whose texts sit in one buffer. A search over 300,000 rows then costs
// a few allocations instead of millions; screens read values as QVariants when they draw a row.
// Immutable once built (by RowSetBuilder) and implicitly shared: a copy costs a reference count,
// so continuations and models take rows by value or const reference alike.
class RowSet {
public:
    enum class Type : quint8 { Null, Integer, Real, Text };

    RowSet() = default;

    // Steps the statement to its end and keeps every row. storedBytes, when given, is the size of
    // the stored data the rows are read from (one table's columns, as a search reads them): the
    // texts of those rows never outgrow it, so room for them is reserved once, and the cells'
    // room once the first rows show their size, instead of copying both as they grow. Pages
    // reserved and never written are never faulted in.
    static RowSet read(sqlite3_stmt* stmt, qint64 storedBytes = 0);

    const QStringList& columns() const;
    int columnCount() const { return int(columns().size()); }
    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }

    // The index of a column, names compared without regard to case as SQLite does; -1 when absent.
    int columnIndex(QStringView name) const;
    int columnIndex(QLatin1String name) const { return columnIndex(QString(name)); }

    Type type(qsizetype row, int column) const { return cell(row, column).type; }
    bool isNull(qsizetype row, int column) const { return type(row, column) == Type::Null; }
    // Null as an invalid QVariant, integers as qint64, reals as double, texts as QString.
    QVariant value(qsizetype row, int column) const;
    // The value of a named column; an invalid QVariant when the column is absent.
    QVariant value(qsizetype row, QStringView column) const;
    qint64 integer(qsizetype row, int column) const;
    // The text form of any value: numbers as SQLite writes them, null as empty.
    CellText utf8(qsizetype row, int column) const;

    // A row as a map (column name to value), for places that want the plain form.
    QVariantMap rowMap(qsizetype row) const;
    // A row as one compact JSON object with the columns in query order.
    QByteArray rowJson(qsizetype row) const;

private:
    friend class RowSetBuilder;

    struct Cell {
        Type type = Type::Null;
        union {
            qint64 integer;
            double real;
            struct {
                quint32 offset;
                quint32 length;
            } text;
        };
        Cell()
            : integer(0)
        {
        }
    };
    struct Data {
        QStringList columns;
        std::vector<Cell, HugePageAllocator<Cell>> cells;
        std::basic_string<char, std::char_traits<char>, HugePageAllocator<char>> texts;
    };

    explicit RowSet(std::shared_ptr<const Data> data)
        : m_data(std::move(data))
    {
    }
    const Cell& cell(qsizetype row, int column) const
    {
        return m_data->cells[size_t(row * m_data->columns.size() + column)];
    }
    std::string_view text(const Cell& c) const
    {
        return {m_data->texts.data() + c.text.offset, c.text.length};
    }

    std::shared_ptr<const Data> m_data;
};

// Fills a row set cell by cell, row by row, column by column, then hands it over whole.
class RowSetBuilder {
public:
    explicit RowSetBuilder(QStringList columns);

    void reserveRows(qsizetype rows);
    void reserveTextBytes(qint64 bytes);
    qint64 textBytes() const;
    void appendNull();
    void appendInteger(qint64 value);
    void appendReal(double value);
    void appendText(std::string_view utf8);
    // The statement's current value of the column, typed as SQLite holds it.
    void appendColumn(sqlite3_stmt* stmt, int column);

    // The rows built so far; the builder starts over empty, with the same columns.
    RowSet finish();

private:
    std::shared_ptr<RowSet::Data> m_data;
};
