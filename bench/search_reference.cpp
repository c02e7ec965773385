// The plain way to run a search: one prepared statement, the pattern bound to every parameter,
// each row stepped and each column read. The app's in-process search is timed against it.
//
//   bench-search-reference DATABASE REPEATS SQL PATTERN
//
// Runs the statement once to warm up, then REPEATS times; prints the median seconds from prepare
// to the last row, and the row count.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>
#include <vector>

namespace {

struct Run {
    double seconds = 0;
    long rows = 0;
};

Run search(sqlite3* db, const char* sql, const char* pattern)
{
    const auto start = std::chrono::steady_clock::now();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "prepare: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    for (int i = 1; i <= sqlite3_bind_parameter_count(statement); ++i)
        sqlite3_bind_text(statement, i, pattern, -1, SQLITE_STATIC);
    const int columns = sqlite3_column_count(statement);
    Run run;
    // Every value is read as the app reads it, so neither side skips work.
    std::size_t sink = 0;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER:
                sink += std::size_t(sqlite3_column_int64(statement, c));
                break;
            case SQLITE_FLOAT:
                sink += std::size_t(sqlite3_column_double(statement, c));
                break;
            case SQLITE_NULL:
                break;
            default:
                sink += std::size_t(sqlite3_column_bytes(statement, c)) +
                        std::size_t(sqlite3_column_text(statement, c)[0]);
            }
        }
        ++run.rows;
    }
    if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "step: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    sqlite3_finalize(statement);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (sink == 1)
        std::puts("");
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s DATABASE REPEATS SQL PATTERN\n", argv[0]);
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "open: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    const int repeats = std::max(1, std::atoi(argv[2]));
    search(db, argv[3], argv[4]);
    std::vector<double> times;
    long rows = 0;
    for (int i = 0; i < repeats; ++i) {
        const Run run = search(db, argv[3], argv[4]);
        times.push_back(run.seconds);
        rows = run.rows;
    }
    std::sort(times.begin(), times.end());
    std::printf("%.6f %ld\n", times[times.size() / 2], rows);
    sqlite3_close(db);
    return 0;
}
