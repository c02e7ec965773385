// The plainest fast way to write the DMR user directory as a contact list: one prepared statement
// stepped to its end, each row appended to a buffer that goes out with fwrite. Same statements, same
// bytes as the app's export (an absent value is an empty field; CSV quoted per RFC 4180; the hotspot
// list tab-separated with its separators blanked out of values; Anytone numbered while stepping in
// id order). The app's `vornalix-cli export` is measured against it.
//
// usage: bench-export-reference DBFILE All|Anytone|Pi-Star OUTFILE

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

enum class Layout { Csv, TabLines };

struct Export {
    const char* name;
    const char* sql;
    const char* header; // nullptr: no header line
    bool numbered;      // a running number before the columns, and the Anytone constants after
    Layout layout;
};

constexpr Export kExports[] = {
    {"All", "SELECT RADIO_ID, CALLSIGN, FIRST_NAME, LAST_NAME, CITY, STATE, COUNTRY FROM radioid",
     "RADIO_ID,CALLSIGN,FIRST_NAME,LAST_NAME,CITY,STATE,COUNTRY", false, Layout::Csv},
    {"Anytone", "SELECT RADIO_ID, CALLSIGN, FIRST_NAME, CITY, STATE, COUNTRY FROM radioid ORDER BY RADIO_ID",
     "No.,Radio ID,Callsign,Name,City,State,Country,Remarks,Call Type,Call Alert", true, Layout::Csv},
    {"Pi-Star", "SELECT RADIO_ID, CALLSIGN, FIRST_NAME FROM radioid", nullptr, false, Layout::TabLines},
};

// A fixed 1 MiB buffer emptied with fwrite whenever the next piece would not fit: the floor's writer.
class Output {
public:
    explicit Output(const char* path)
        : m_file(std::fopen(path, "wb"))
    {
        if (!m_file)
            throw std::runtime_error(std::string("cannot open ") + path);
    }
    ~Output()
    {
        if (m_file)
            std::fclose(m_file);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void append(std::string_view text)
    {
        if (m_used + text.size() > kChunk)
            flush();
        if (text.size() > kChunk) {
            writeOut(text.data(), text.size());
            return;
        }
        if (!text.empty())
            std::memcpy(m_buffer + m_used, text.data(), text.size());
        m_used += text.size();
    }
    void append(char ch)
    {
        if (m_used == kChunk)
            flush();
        m_buffer[m_used++] = ch;
    }

    void close()
    {
        flush();
        if (std::fclose(m_file) != 0)
            throw std::runtime_error("cannot close the output");
        m_file = nullptr;
    }

private:
    static constexpr size_t kChunk = 1 << 20;

    void writeOut(const char* bytes, size_t size)
    {
        if (std::fwrite(bytes, 1, size, m_file) != size)
            throw std::runtime_error("cannot write the output");
    }
    void flush()
    {
        writeOut(m_buffer, m_used);
        m_used = 0;
    }

    std::FILE* m_file;
    char m_buffer[kChunk];
    size_t m_used = 0;
};

// One table lookup per byte: the cheapest scan for a set of bytes.
struct ByteSet {
    bool member[256] = {};
    constexpr explicit ByteSet(std::string_view bytes)
    {
        for (const char ch : bytes)
            member[static_cast<unsigned char>(ch)] = true;
    }
    bool any(std::string_view text) const
    {
        for (const char ch : text) {
            if (member[static_cast<unsigned char>(ch)])
                return true;
        }
        return false;
    }
};

constexpr ByteSet kCsvSpecials(",\"\r\n");

void appendCsv(Output& out, std::string_view value)
{
    if (!kCsvSpecials.any(value)) {
        out.append(value);
        return;
    }
    out.append('"');
    for (const char ch : value) {
        if (ch == '"')
            out.append('"');
        out.append(ch);
    }
    out.append('"');
}

void appendTabField(Output& out, std::string_view value)
{
    for (const char ch : value)
        out.append(ch == '\t' || ch == ',' || ch == '\r' || ch == '\n' ? ' ' : ch);
}

std::string_view columnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, size_t(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

std::int64_t write(sqlite3* db, const Export& job, const char* outPath)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, job.sql, -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    Output out(outPath);
    const int columns = sqlite3_column_count(statement);
    const bool csv = job.layout == Layout::Csv;
    if (job.header)
        out.append(job.header);
    std::int64_t rows = 0;
    int rc;
    char number[24];
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (rows > 0 || job.header)
            out.append(csv ? std::string_view("\r\n") : std::string_view("\n"));
        ++rows;
        if (job.numbered) {
            out.append(std::string_view(
                number, size_t(std::snprintf(number, sizeof number, "%lld,", static_cast<long long>(rows)))));
        }
        for (int column = 0; column < columns; ++column) {
            if (column > 0)
                out.append(csv ? ',' : '\t');
            if (csv)
                appendCsv(out, columnText(statement, column));
            else
                appendTabField(out, columnText(statement, column));
        }
        if (job.numbered)
            out.append(",,Private Call,None");
    }
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    out.close();
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: bench-export-reference DBFILE All|Anytone|Pi-Star OUTFILE\n", stderr);
        return 2;
    }
    const Export* job = nullptr;
    for (const Export& candidate : kExports) {
        if (std::strcmp(candidate.name, argv[2]) == 0)
            job = &candidate;
    }
    if (!job) {
        std::fprintf(stderr, "bench-export-reference: unknown export %s\n", argv[2]);
        return 2;
    }
    sqlite3* db = nullptr;
    try {
        if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        const std::int64_t rows = write(db, *job, argv[3]);
        sqlite3_close(db);
        std::printf("%lld rows written to %s\n", static_cast<long long>(rows), argv[3]);
        return 0;
    } catch (const std::exception& error) {
        sqlite3_close(db);
        std::fprintf(stderr, "bench-export-reference: %s\n", error.what());
        return 1;
    }
}
