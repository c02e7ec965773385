// The leanest plain way to load an ADI file into the logbook's table, and so the floor the app's
// import is measured against: the file mapped into memory (no copy), one pass of a byte scanner
// over it (memchr to each '<', the length read as digits, the value taken as a view), the logbook's
// stored forms made in place (date "YYYY-MM-DD", time "HH:MM", band in lower case, TX_PWR with a
// "W"), each record inserted at its <EOR> with one prepared INSERT, in one transaction, SQLite
// defaults otherwise. A field that is missing is bound as NULL. The app's duplicate rule is checked
// the plain way, as the app must check it: a key of callsign in capitals, date, the minute, band in
// lower case and mode, in a std::unordered_set; the file holds no duplicates, so both sides insert
// the same rows.
//
// usage: bench-adif-import-reference DBFILE ADIFILE

#include <array>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace {

constexpr const char* CreateTable =
    "CREATE TABLE qsos (id INTEGER PRIMARY KEY AUTOINCREMENT, callsign TEXT NOT NULL, "
    "date TEXT NOT NULL, time TEXT NOT NULL, band TEXT NOT NULL, mode TEXT NOT NULL, "
    "frequency TEXT, power TEXT, operator TEXT, gridSquare TEXT, comment TEXT)";

constexpr const char* Insert =
    "INSERT INTO qsos (callsign, date, time, band, mode, frequency, power, operator, "
    "gridSquare, comment) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// The fields read, in the order of the statement's parameters; MODE then SUBMODE share one place.
enum Slot { Call, Date, Time, Band, Mode, Freq, Power, Operator, Grid, Comment, Submode, Slots };

constexpr std::array<std::string_view, Slots> Names{"CALL",       "QSO_DATE", "TIME_ON", "BAND",
                                                    "MODE",       "FREQ",     "TX_PWR",  "OPERATOR",
                                                    "GRIDSQUARE", "COMMENT",  "SUBMODE"};

bool sameName(std::string_view name, std::string_view upper)
{
    if (name.size() != upper.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != upper[i])
            return false;
    }
    return true;
}

void check(sqlite3* db, int code, const char* what)
{
    if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

class MappedFile {
public:
    explicit MappedFile(const char* path)
    {
        const int fd = open(path, O_RDONLY);
        if (fd < 0)
            throw std::runtime_error(std::string("cannot open ") + path);
        struct stat info {};
        fstat(fd, &info);
        m_size = size_t(info.st_size);
        m_base = m_size ? mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, fd, 0) : nullptr;
        close(fd);
        if (m_base == MAP_FAILED)
            throw std::runtime_error(std::string("cannot map ") + path);
    }
    ~MappedFile()
    {
        if (m_base)
            munmap(m_base, m_size);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view bytes() const { return {static_cast<const char*>(m_base), m_size}; }

private:
    void* m_base = nullptr;
    size_t m_size = 0;
};

long import(sqlite3* db, std::string_view file)
{
    check(db, sqlite3_exec(db, CreateTable, nullptr, nullptr, nullptr), "create");
    check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), "begin");
    sqlite3_stmt* insert = nullptr;
    check(db, sqlite3_prepare_v2(db, Insert, -1, &insert, nullptr), "prepare");

    std::array<std::string_view, Slots> values{};
    std::string date, time, band, power, key;
    std::unordered_set<std::string> keys;
    long rows = 0;
    const char* data = file.data();
    size_t at = 0;
    while (const void* found = std::memchr(data + at, '<', file.size() - at)) {
        size_t open = size_t(static_cast<const char*>(found) - data);
        size_t name = open + 1, end = name;
        while (end < file.size() && data[end] != ':' && data[end] != '>')
            ++end;
        const std::string_view tag(data + name, end - name);
        if (end < file.size() && data[end] == '>') {
            at = end + 1;
            if (!sameName(tag, "EOR"))
                continue;
            date.assign(values[Date].substr(0, 4))
                .append("-")
                .append(values[Date].substr(4, 2))
                .append("-")
                .append(values[Date].substr(6, 2));
            time.assign(values[Time].substr(0, 2)).append(":").append(values[Time].substr(2, 2));
            band.assign(values[Band]);
            for (char& c : band)
                c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            power.assign(values[Power]).append("W");
            const std::string_view mode = values[Submode].empty() ? values[Mode] : values[Submode];
            key.assign(values[Call]);
            for (char& c : key)
                c = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            key.append(1, '\0').append(date).append(time).append(band).append(1, '\0').append(mode);
            if (!keys.insert(key).second) {
                values = {};
                continue;
            }
            const std::string_view bound[] = {values[Call],
                                              date,
                                              time,
                                              band,
                                              mode,
                                              values[Freq],
                                              values[Power].empty() ? std::string_view() : power,
                                              values[Operator],
                                              values[Grid],
                                              values[Comment]};
            for (int i = 0; i < 10; ++i) {
                if (bound[i].empty())
                    sqlite3_bind_null(insert, i + 1);
                else
                    sqlite3_bind_text(insert, i + 1, bound[i].data(), int(bound[i].size()), SQLITE_STATIC);
            }
            check(db, sqlite3_step(insert), "insert");
            sqlite3_reset(insert);
            values = {};
            ++rows;
            continue;
        }
        size_t length = 0;
        size_t digit = end + 1;
        while (digit < file.size() && data[digit] >= '0' && data[digit] <= '9')
            length = length * 10 + size_t(data[digit++] - '0');
        while (digit < file.size() && data[digit] != '>')
            ++digit;
        const size_t start = digit + 1;
        if (start + length > file.size())
            throw std::runtime_error("a length runs past the end of the file");
        for (int slot = 0; slot < Slots; ++slot) {
            if (sameName(tag, Names[size_t(slot)])) {
                values[size_t(slot)] = std::string_view(data + start, length);
                break;
            }
        }
        at = start + length;
    }
    sqlite3_finalize(insert);
    check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), "commit");
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DBFILE ADIFILE\n", argv[0]);
        return 2;
    }
    sqlite3* db = nullptr;
    try {
        const MappedFile file(argv[2]);
        if (sqlite3_open(argv[1], &db) != SQLITE_OK)
            throw std::runtime_error("cannot open the database");
        const long rows = import(db, file.bytes());
        std::printf("imported %ld QSOs\n", rows);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        sqlite3_close(db);
        return 1;
    }
    sqlite3_close(db);
    return 0;
}
