/*
 * Fills a new SQLite file from in-memory tables and puts it at the target path once it is
 * complete. All tables are created and then filled inside one transaction on a temporary file,
 * each with one prepared statement that is run again for every row. The rename comes last, so a
 * failure part way leaves the file at the target path as it was.
 */
#include "database_writer.h"

#include "output_file.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace sampledata {

namespace {

void bindCell(SQLite::Statement& statement, int index, const Cell& cell)
{
    if (const auto* text = std::get_if<std::string>(&cell)) {
        statement.bindNoCopy(index, *text); // the table outlives the statement's use of it
    } else if (const auto* integer = std::get_if<std::int64_t>(&cell)) {
        statement.bind(index, *integer);
    } else if (const auto* real = std::get_if<double>(&cell)) {
        statement.bind(index, *real);
    } else {
        statement.bind(index);
    }
}

void insertRows(SQLite::Database& database, const Table& table)
{
    // Prepared once per table, so the SQL is parsed once and each row only binds new values.
    SQLite::Statement insert(database, table.schema().insertStatement());
    for (std::size_t i = 0; i < table.rowCount(); ++i) {
        const auto row = table.row(i);
        for (std::size_t column = 0; column < row.size(); ++column) {
            // SQLite numbers its parameters from 1, so column 0 goes to parameter 1.
            bindCell(insert, static_cast<int>(column) + 1, row[column]);
        }
        insert.exec();
        // Without the reset the statement could not run for the next row. Old bindings survive it,
        // but each cell is bound afresh, nulls included.
        insert.reset();
    }
}

void removeStale(const std::filesystem::path& path)
{
    // A file that does not exist is not an error here, while one that cannot be removed throws.
    std::filesystem::remove(path);
    std::filesystem::path journal = path;
    journal += "-journal";
    std::filesystem::remove(journal);
}

} // namespace

void writeDatabase(const std::filesystem::path& path, const std::vector<const Table*>& tables)
{
    const std::filesystem::path temporary = temporaryPathFor(path);
    removeStale(temporary);
    {
        // The inner scope closes the database before the rename below. If an insert throws, the
        // transaction is rolled back while the stack unwinds.
        SQLite::Database database(temporary.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // A scratch file that is renamed into place only when complete needs no crash safety.
        database.exec("PRAGMA journal_mode = OFF");
        database.exec("PRAGMA synchronous = OFF");
        SQLite::Transaction transaction(database);
        for (const Table* table : tables) {
            database.exec(table->schema().createStatement());
        }
        for (const Table* table : tables) {
            insertRows(database, *table);
        }
        transaction.commit();
    }
    std::filesystem::rename(temporary, path);
}

} // namespace sampledata
