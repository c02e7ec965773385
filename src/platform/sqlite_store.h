#pragma once

#include "platform/serial_worker.h"

#include <QString>
#include <functional>
#include <memory>

namespace SQLite {
class Database;
}

// How every caller continues a store's future (and any other future of core):
//
//     store.operation(...)
//         .then(this, [this](const Result& result) { ...show it... })
//         .onFailed(this, [this](const std::exception& error) { ...failureText(error)... });
//
// `this` is the context object: the continuation runs on its thread, and Qt drops it once the
// object is gone, so a closed screen shows nothing more. Results are taken by const reference;
// large ones (RowSet) are implicitly shared, so taking one costs no copy. Failures travel as
// exceptions derived from std::exception and are worded by failureText() (platform/failure_text.h).
// Nothing waits on a future on the UI thread.
//
// Work that is neither a store's nor the network's (parsing a page or a feed, formatting a file,
// copying one) leaves the UI thread one way only, as a continuation on Qt's global thread pool:
//
//     http.get(url).then(QtFuture::Launch::Async, &parse).then(this, [this](const Parsed&) {...});
//
// A store's own work runs on its worker (run() below), never on the pool. A future's value is
// read only when it finished with one (finishedResult(), platform/future_result.h): a request
// cancelled at quit ends without a value.

// One SQLite file behind one connection on its own worker thread. Every job receives the
// connection, opened on first use; jobs run one at a time in the order they were submitted, so a
// transaction is one job and whatever is issued meanwhile runs after its commit.
class SqliteStore {
public:
    using CreateTables = std::function<void(SQLite::Database&)>;
    // Runs on the worker before a file that does not exist is opened, and may put one at the path
    // (or throw, failing the job, so that no empty file takes the place of the one it could not
    // put there).
    using ProvideFile = std::function<void(const QString& path)>;

    // schemaVersion is the user version the file is brought to; createTables runs for a file whose
    // user version is still 0.
    SqliteStore(QString path, int schemaVersion, CreateTables createTables, ProvideFile provideFile = {});
    // Finishes the queued jobs and closes the connection; a failure there is not thrown.
    ~SqliteStore() noexcept;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    const QString& path() const { return m_path; }

    // Runs job(connection) on the worker; the future carries its result or its exception.
    template <typename Job> auto run(Job job) -> QFuture<std::invoke_result_t<Job, SQLite::Database&>>
    {
        return m_worker.submit([this, job = std::move(job)]() mutable {
            try {
                return job(connection(true));
            } catch (...) {
                rethrowNamingTheFile();
            }
        });
    }

    // Opens the file without creating tables (after the file was replaced); the connection stays.
    QFuture<void> openWithoutCreating();
    // Closes the connection if one is open; the next job opens the file again.
    QFuture<void> close();
    // Closes the connection and runs swap() on the worker, which puts another file at the path.
    QFuture<void> replaceFile(std::function<void()> swap);

private:
    SQLite::Database& connection(bool createTables);
    // Rethrows the exception in flight; a failure of the file itself (read-only, full, unreadable,
    // not a database) then names the file, as SQLite's words alone do not say which one.
    [[noreturn]] void rethrowNamingTheFile() const;

    QString m_path;
    int m_schemaVersion;
    CreateTables m_createTables;
    ProvideFile m_provideFile;
    std::unique_ptr<SQLite::Database> m_connection; // touched on the worker thread only
    SerialWorker m_worker;                          // last: its thread ends before the members above
};
