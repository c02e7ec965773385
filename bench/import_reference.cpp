// The leanest plain way to load a radioid JSON dump into SQLite, and so the floor the app's importer
// is measured against: the file mapped into memory (no copy), simdjson on-demand over it, strings
// bound as views into the mapping (unescaped only when they hold a backslash), each row inserted as
// soon as it is read with one prepared INSERT OR REPLACE, in one transaction, SQLite defaults
// otherwise. A member missing from an object is bound as NULL.
//
// usage: bench-import-reference DBFILE JSONFILE

#include <array>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <simdjson.h>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The file's pages straight from the page cache, laid over zeroed pages that reach past its end, so
// simdjson's read-ahead beyond the last byte always finds mapped memory.
class MappedJson {
public:
    explicit MappedJson(const char* path)
    {
        const int fd = open(path, O_RDONLY);
        if (fd < 0)
            throw std::runtime_error(std::string("cannot open ") + path);
        struct stat info {};
        fstat(fd, &info);
        m_length = size_t(info.st_size);
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        m_capacity = (m_length + simdjson::SIMDJSON_PADDING + page - 1) / page * page;
        m_base = mmap(nullptr, m_capacity, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        const bool mapped = m_base != MAP_FAILED &&
                            (m_length == 0 ||
                             mmap(m_base, m_length, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd, 0) != MAP_FAILED);
        close(fd);
        if (!mapped)
            throw std::runtime_error(std::string("cannot map ") + path);
    }
    ~MappedJson() { munmap(m_base, m_capacity); }
    MappedJson(const MappedJson&) = delete;
    MappedJson& operator=(const MappedJson&) = delete;

    simdjson::padded_string_view view() const
    {
        return simdjson::padded_string_view(static_cast<const char*>(m_base), m_length, m_capacity);
    }

private:
    void* m_base = nullptr;
    size_t m_length = 0;
    size_t m_capacity = 0;
};

// The raw token between the quotes when it holds no escape (a view into the mapping), otherwise
// the unescaped copy in the parser's buffer; both outlive the row's insert.
void bindText(sqlite3_stmt* statement, int parameter, simdjson::ondemand::value value)
{
    std::string_view token = value.raw_json_token();
    while (token.size() > 1 && token.back() != '"')
        token.remove_suffix(1); // blanks before the next comma
    std::string_view text = token.substr(1, token.size() - 2);
    if (text.find('\\') != std::string_view::npos)
        text = value.get_string();
    sqlite3_bind_text(statement, parameter, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void bindValue(sqlite3_stmt* statement, int parameter, simdjson::ondemand::value value)
{
    switch (value.type()) {
    case simdjson::ondemand::json_type::string:
        bindText(statement, parameter, value);
        break;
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
    const MappedJson json(jsonPath);
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document document = parser.iterate(json.view());

    database.exec(CreateTable);
    database.exec("BEGIN");
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(database.handle(), Insert, -1, &insert, nullptr) != SQLITE_OK)
        database.fail(Insert);
    std::int64_t rows = 0;
    for (simdjson::ondemand::object object : document.get_array()) {
        std::array<bool, Columns.size()> bound{};
        for (simdjson::ondemand::field field : object) {
            simdjson::ondemand::raw_json_string key = field.key();
            for (std::size_t i = 0; i < Columns.size(); ++i) {
                if (key == Columns[i]) {
                    bindValue(insert, int(i) + 1, field.value());
                    bound[i] = true;
                    break;
                }
            }
        }
        // Members missing from this object must not inherit the last row's values.
        for (std::size_t i = 0; i < Columns.size(); ++i) {
            if (!bound[i])
                sqlite3_bind_null(insert, int(i) + 1);
        }
        if (sqlite3_step(insert) != SQLITE_DONE)
            database.fail("insert");
        sqlite3_reset(insert);
        ++rows;
    }
    sqlite3_finalize(insert);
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
