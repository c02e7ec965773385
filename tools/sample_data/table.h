#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sampledata {

enum class ColumnType { Text, Integer, Real };

struct Column {
    std::string_view name;
    ColumnType type;
    bool primaryKey = false;
};

struct TableSchema {
    std::string_view name;
    std::vector<Column> columns;

    std::size_t columnIndex(std::string_view columnName) const;
    std::string createStatement() const;
    std::string insertStatement() const;
};

// One value as both the database and the JSON files see it; monostate is SQL NULL / JSON null.
using Cell = std::variant<std::monostate, std::int64_t, double, std::string>;

class RowBuilder;

// Rows are stored flat (row-major) because the big tables have hundreds of thousands of small rows.
class Table {
public:
    explicit Table(const TableSchema& schema)
        : m_schema(&schema)
    {
    }

    const TableSchema& schema() const { return *m_schema; }
    std::size_t columnCount() const { return m_schema->columns.size(); }
    std::size_t rowCount() const { return m_cells.size() / columnCount(); }

    std::span<const Cell> row(std::size_t index) const
    {
        return {m_cells.data() + index * columnCount(), columnCount()};
    }

    void reserve(std::size_t rows) { m_cells.reserve(rows * columnCount()); }

    // Appends a row of nulls and returns it for the caller to fill by column name.
    RowBuilder appendRow();

    void sortByIntegerColumn(std::string_view columnName);

private:
    friend class RowBuilder;
    const TableSchema* m_schema;
    std::vector<Cell> m_cells;
};

class RowBuilder {
public:
    RowBuilder(Table& table, std::size_t firstCell)
        : m_table(&table)
        , m_firstCell(firstCell)
    {
    }

    RowBuilder& set(std::string_view column, std::string value);
    RowBuilder& set(std::string_view column, std::string_view value)
    {
        return set(column, std::string(value));
    }
    RowBuilder& set(std::string_view column, const char* value) { return set(column, std::string(value)); }
    RowBuilder& set(std::string_view column, std::int64_t value);
    RowBuilder& set(std::string_view column, int value) { return set(column, std::int64_t{value}); }
    RowBuilder& set(std::string_view column, double value);
    RowBuilder& setNull(std::string_view column);

private:
    Cell& cell(std::string_view column);

    Table* m_table;
    std::size_t m_firstCell;
};

} // namespace sampledata
