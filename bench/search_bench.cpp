// The app's search as the search tab runs it: through DatabaseHelper on its worker, the rows
// handed back to the main thread in a continuation.
//
//   bench-search DOCUMENTS_DIR REPEATS DIRECTORY COLUMN TERM
//
// Searches once to warm up (the store opens its file then), then REPEATS times; prints the median
// seconds from the call to the rows in hand, and the row count.
#include "platform/http_client.h"
#include "radiodb/database_helper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Run {
    double seconds = 0;
    qsizetype rows = 0;
};

Run search(DatabaseHelper& store, const QString& directory, const QString& column, const QString& term)
{
    QEventLoop loop;
    bool finished = false;
    Run run;
    QElapsedTimer timer;
    timer.start();
    store.searchDirectory(directory, column, term)
        .then(&loop,
              [&](const RowSet& rows) {
                  run.seconds = double(timer.nsecsElapsed()) / 1e9;
                  run.rows = rows.size();
                  finished = true;
                  loop.quit();
              })
        .onFailed(&loop, [](const std::exception& error) {
            std::fprintf(stderr, "search failed: %s\n", error.what());
            std::exit(1);
        });
    // A search that finished before the continuation was attached has already run it.
    if (!finished)
        loop.exec();
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: bench-search DOCUMENTS_DIR REPEATS DIRECTORY COLUMN TERM\n");
        return 2;
    }
    HttpClient http;
    DatabaseHelper store(args[1], http);
    const int repeats = std::max(1, args[2].toInt());
    search(store, args[3], args[4], args[5]);
    std::vector<double> times;
    qsizetype rows = 0;
    for (int i = 0; i < repeats; ++i) {
        const Run run = search(store, args[3], args[4], args[5]);
        times.push_back(run.seconds);
        rows = run.rows;
    }
    std::sort(times.begin(), times.end());
    std::printf("%.6f %lld\n", times[times.size() / 2], static_cast<long long>(rows));
    return 0;
}
