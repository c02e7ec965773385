#include "platform/sqlite_store.h"

#include <QDir>
#include <QFileInfo>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

namespace {
constexpr int kBusyTimeoutMs = 60000;

bool concernsTheFile(int errorCode)
{
    switch (errorCode & 0xff) {
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
        return true;
    default:
        return false;
    }
}

int userVersion(SQLite::Database& db)
{
    return db.execAndGet("PRAGMA user_version").getInt();
}
} // namespace

SqliteStore::SqliteStore(QString path, int schemaVersion, CreateTables createTables, ProvideFile provideFile)
    : m_path(std::move(path))
    , m_schemaVersion(schemaVersion)
    , m_createTables(std::move(createTables))
    , m_provideFile(std::move(provideFile))
{
}

SqliteStore::~SqliteStore() noexcept = default;

void SqliteStore::rethrowNamingTheFile() const
{
    try {
        throw;
    } catch (const SQLite::Exception& error) {
        if (!concernsTheFile(error.getErrorCode()))
            throw;
        throw SQLite::Exception(QDir::toNativeSeparators(m_path).toStdString() + ": " + error.what(),
                                error.getErrorCode());
    }
}

QFuture<void> SqliteStore::openWithoutCreating()
{
    return m_worker.submit([this] { connection(false); });
}

QFuture<void> SqliteStore::close()
{
    return m_worker.submit([this] { m_connection.reset(); });
}

QFuture<void> SqliteStore::replaceFile(std::function<void()> swap)
{
    return m_worker.submit([this, swap = std::move(swap)] {
        m_connection.reset();
        swap();
    });
}

SQLite::Database& SqliteStore::connection(bool createTables)
{
    if (m_connection)
        return *m_connection;

    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (m_provideFile && !QFileInfo::exists(m_path))
        m_provideFile(m_path);
    // Another connection (a search of the other store, a second process) may hold the file for a
    // moment: wait for it instead of failing with "database is locked". A table update holds its
    // write lock for a few seconds at most, so a minute is ample and still ends a dead lock.
    // No mutex of its own: only the worker thread ever uses the connection, and locking it for
    // every bind, step and column read costs a tenth of a bulk import or export.
    auto db = std::make_unique<SQLite::Database>(
        m_path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX,
        kBusyTimeoutMs);
    if (userVersion(*db) != m_schemaVersion) {
        // Exclusive, and read again inside: a second process opening the same new file must not
        // create the tables twice or see a half-made schema.
        SQLite::Transaction transaction(*db, SQLite::TransactionBehavior::EXCLUSIVE);
        if (userVersion(*db) == 0 && createTables && m_createTables)
            m_createTables(*db);
        db->exec("PRAGMA user_version = " + std::to_string(m_schemaVersion));
        transaction.commit();
    }
    m_connection = std::move(db);
    return *m_connection;
}
