// The plainest fast way to load a radioid JSON dump into SQLite: simdjson on-demand, one prepared
// INSERT OR REPLACE, one transaction, SQLite defaults otherwise. The app's importer is measured against it.
//
// usage: bench-import-reference DBFILE JSONFILE

#include <array>
#include <cstdint>
#include <cstdio>
#include <simdjson.h>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 7> Columns{"CALLSIGN",  "CITY",     "COUNTRY", "FIRST_NAME",
                                                  "LAST_NAME", "RADIO_ID", "STATE"};

constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS radioid (CALLSIGN TEXT, CITY TEXT, COUNTRY TEXT, "
    "FIRST_NAME TEXT, LAST_NAME TEXT, RADIO_ID INTEGER PRIMARY KEY, STATE TEXT)";

constexpr const char* Insert =
    "INSERT OR REPLACE INTO radioid (CALLSIGN,CITY,COUNTRY,FIRST_NAME,LAST_NAME,RADIO_ID,"
    "STATE) VALUES (?,?,?,?,?,?,?)";

class Database {
public:
    explicit Database(const char* path)
    {
        if (sqlite3_open(path, &m_handle) != SQLITE_OK) {
            fail("open");
        }
    }
    ~Database() { sqlite3_close(m_handle); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void exec(const char* sql)
    {
        if (sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            fail(sql);
        }
    }

    sqlite3* handle() const { return m_handle; }

    [[noreturn]] void fail(std::string_view what) const
    {
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(m_handle));
    }

private:
    sqlite3* m_handle = nullptr;
};

class Statement {
public:
    Statement(Database& database, const char* sql)
        : m_database(database)
    {
        if (sqlite3_prepare_v2(database.handle(), sql, -1, &m_handle, nullptr) != SQLITE_OK) {
            database.fail(sql);
        }
    }
    ~Statement() { sqlite3_finalize(m_handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* handle() const { return m_handle; }

    void step()
    {
        if (sqlite3_step(m_handle) != SQLITE_DONE) {
            m_database.fail("insert");
        }
        sqlite3_reset(m_handle);
        // Members missing from the next object must not inherit this row's values.
        sqlite3_clear_bindings(m_handle);
    }

private:
    Database& m_database;
    sqlite3_stmt* m_handle = nullptr;
};

int parameterFor(std::string_view key)
{
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        if (Columns[i] == key) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// Strings stay in the parser's buffer until the document is done, so SQLITE_STATIC is safe.
void bindValue(sqlite3_stmt* statement, int parameter, simdjson::ondemand::value value)
{
    const simdjson::ondemand::json_type type = value.type();
    switch (type) {
    case simdjson::ondemand::json_type::string: {
        const std::string_view text = value.get_string();
        sqlite3_bind_text(statement, parameter, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        break;
    }
    case simdjson::ondemand::json_type::number:
        sqlite3_bind_int64(statement, parameter, value.get_int64());
        break;
    case simdjson::ondemand::json_type::null:
        sqlite3_bind_null(statement, parameter);
        break;
    default:
        throw std::runtime_error("unexpected JSON value type");
    }
}

std::int64_t import(Database& database, const char* jsonPath)
{
    const simdjson::padded_string json = simdjson::padded_string::load(jsonPath);
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document document = parser.iterate(json);

    database.exec(CreateTable);
    database.exec("BEGIN");
    Statement insert(database, Insert);
    std::int64_t rows = 0;
    for (simdjson::ondemand::object object : document.get_array()) {
        for (simdjson::ondemand::field field : object) {
            const int parameter = parameterFor(field.unescaped_key());
            if (parameter != 0) {
                bindValue(insert.handle(), parameter, field.value());
            }
        }
        insert.step();
        ++rows;
    }
    database.exec("COMMIT");
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: bench-import-reference DBFILE JSONFILE\n", stderr);
        return 2;
    }
    try {
        Database database(argv[1]);
        const std::int64_t rows = import(database, argv[2]);
        std::printf("rows written: %lld\n", static_cast<long long>(rows));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench-import-reference: %s\n", error.what());
        return 1;
    }
}
