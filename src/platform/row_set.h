#pragma once

#include "platform/huge_page_allocator.h"

#include <QByteArray>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

// Rows as a store hands them out: shared column names (case kept as the query names them) and a
// flat array of typed cells whose texts sit in one buffer. A search over 300,000 rows then costs
// a few allocations instead of millions; screens read values as QVariants when they draw a row.
class RowSet {
public:
    enum class Type : quint8 { Null, Integer, Real, Text };

    RowSet() = default;
    explicit RowSet(QStringList columns);

    // Steps the statement to its end and keeps every row.
    static RowSet read(sqlite3_stmt* stmt);

    const QStringList& columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    qsizetype size() const { return m_columns.isEmpty() ? 0 : qsizetype(m_cells.size()) / m_columns.size(); }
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
    std::string_view utf8(qsizetype row, int column) const;

    // A row as a map (column name to value), for places that want the plain form.
    QVariantMap rowMap(qsizetype row) const;
    // A row as one compact JSON object with the columns in query order.
    QByteArray rowJson(qsizetype row) const;

    // Building a row set by hand: cells go in row by row, column by column.
    void reserveRows(qsizetype rows);
    void appendNull();
    void appendInteger(qint64 value);
    void appendReal(double value);
    void appendText(std::string_view utf8);

private:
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

    const Cell& cell(qsizetype row, int column) const
    {
        return m_cells[size_t(row * m_columns.size() + column)];
    }
    mutable std::string m_numberScratch;

    QStringList m_columns;
    std::vector<Cell, HugePageAllocator<Cell>> m_cells;
    std::basic_string<char, std::char_traits<char>, HugePageAllocator<char>> m_texts;
};
