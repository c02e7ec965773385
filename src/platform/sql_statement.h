#pragma once

#include <QString>
#include <memory>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// A prepared statement bound without copies. SQLiteCpp's Statement keeps its handle private and
// copies every text it binds; the bulk paths (table imports, large result sets) need neither.
class SqlStatement {
public:
    // Throws SQLite::Exception when the SQL does not prepare.
    SqlStatement(sqlite3* db, std::string_view sql);

    sqlite3_stmt* handle() const { return m_stmt.get(); }

    // The text must stay alive until the statement is stepped.
    void bindText(int index, std::string_view utf8);
    void bindText(int index, const QString& text);
    void bindInt64(int index, qint64 value);
    void bindDouble(int index, double value);
    void bindNull(int index);

    // Steps once: true when a row is ready. Throws on an error.
    bool step();
    // Steps once and answers SQLite's result code instead of throwing.
    int tryStep();
    // Makes the statement ready for the next bindings.
    void reset();

    // The current row's value of the column: as text (empty for NULL, valid until the next step
    // or reset), as an integer, or whether it is NULL.
    std::string_view columnText(int column) const;
    qint64 columnInt64(int column) const;
    bool columnIsNull(int column) const;

private:
    sqlite3* m_db;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> m_stmt;
};

// The bytes of the database file (pages times page size): an upper bound for the text of any one
// table, known without reading the table.
qint64 storedBytes(sqlite3* db);

// An SQL identifier in double quotes, quotes inside doubled: a name can never end the identifier.
QString quoteIdentifier(const QString& name);
// An SQL text literal in single quotes, quotes inside doubled.
QString quoteLiteral(const QString& text);
