/*
 * Stores rows as one flat run of cells, fills them by column name and derives SQL text from the
 * schema. appendRow extends the run and returns a RowBuilder that remembers the table and the
 * position of its first cell; each set then resolves the column name to an offset from there.
 * Sorting moves whole rows, so a builder must be finished with before its table is sorted.
 */
#include "table.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace sampledata {

// The match is exact, including case: "callsign" is not found in radioid, whose column is
// "CALLSIGN".
std::size_t TableSchema::columnIndex(std::string_view columnName) const
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name == columnName) {
            return i;
        }
    }
    // A typo in a generator must fail loudly rather than silently leave a column NULL.
    throw std::logic_error("table " + std::string(name) + " has no column " + std::string(columnName));
}

static std::string_view sqlType(ColumnType type)
{
    switch (type) {
    case ColumnType::Integer:
        return "INTEGER";
    case ColumnType::Real:
        return "REAL";
    case ColumnType::Text:
        break;
    }
    return "TEXT";
}

std::string TableSchema::createStatement() const
{
    std::string sql = "CREATE TABLE IF NOT EXISTS " + std::string(name) + " (";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) {
            sql += ", ";
        }
        sql += columns[i].name;
        sql += ' ';
        sql += sqlType(columns[i].type);
        if (columns[i].primaryKey) {
            sql += " PRIMARY KEY";
        }
    }
    return sql + ")";
}

// Placeholders follow schema order, so binding the cells of Table::row from first to last matches
// them to the names.
std::string TableSchema::insertStatement() const
{
    std::string names;
    std::string placeholders;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string_view separator = i > 0 ? "," : "";
        // Quoted because a few of the published column names (offset, use, map) double as SQL words.
        names += std::string(separator) + '"' + std::string(columns[i].name) + '"';
        placeholders += std::string(separator) + '?';
    }
    return "INSERT INTO " + std::string(name) + " (" + names + ") VALUES (" + placeholders + ")";
}

RowBuilder Table::appendRow()
{
    // With 7 columns and 3 rows, first is 21 and the run grows to 28 cells, the new ones holding
    // monostate. The builder keeps the index, not a pointer, so it survives a reallocation by
    // later appends.
    const std::size_t first = m_cells.size();
    m_cells.resize(first + columnCount());
    return RowBuilder(*this, first);
}

void Table::sortByIntegerColumn(std::string_view columnName)
{
    const std::size_t column = m_schema->columnIndex(columnName);
    // Sorts row numbers first and moves the cells once afterwards. Every row needs an integer in
    // this column, because std::get throws on a null or another type. Rows with equal keys may end
    // up in either order.
    std::vector<std::size_t> order(rowCount());
    std::iota(order.begin(), order.end(), 0);
    const auto key = [&](std::size_t row) {
        return std::get<std::int64_t>(m_cells[row * columnCount() + column]);
    };
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });

    std::vector<Cell> sorted;
    sorted.reserve(m_cells.size());
    for (const std::size_t row : order) {
        const auto first = m_cells.begin() + static_cast<std::ptrdiff_t>(row * columnCount());
        std::move(first, first + static_cast<std::ptrdiff_t>(columnCount()), std::back_inserter(sorted));
    }
    m_cells = std::move(sorted);
}

Cell& RowBuilder::cell(std::string_view column)
{
    return m_table->m_cells[m_firstCell + m_table->m_schema->columnIndex(column)];
}

RowBuilder& RowBuilder::set(std::string_view column, std::string value)
{
    cell(column) = std::move(value);
    return *this;
}

RowBuilder& RowBuilder::set(std::string_view column, std::int64_t value)
{
    cell(column) = value;
    return *this;
}

RowBuilder& RowBuilder::set(std::string_view column, double value)
{
    cell(column) = value;
    return *this;
}

RowBuilder& RowBuilder::setNull(std::string_view column)
{
    // Needed only to undo an earlier set, since appended rows start out null.
    cell(column) = std::monostate{};
    return *this;
}

} // namespace sampledata
