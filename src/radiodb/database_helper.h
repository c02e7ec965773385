#pragma once

#include "platform/row_set.h"
#include "radiodb/json_table_importer.h"

#include <QFuture>
#include <QString>
#include <QUrl>
#include <memory>

class AppContext;
class HttpClient;
class QObject;
class RowSink;
class SqliteStore;
enum class ContactListSource;
struct ExportFilter;
struct ExportSelection;

// The one gateway to radio_database.db. Every operation is asynchronous: it runs on the store's
// worker thread, in the order issued, and its future completes on whoever continues it.
// Failures travel in the future as exceptions; screens decide what to show.
class DatabaseHelper {
public:
    static constexpr char kFileName[] = "radio_database.db";

    // packagedDatabase, when given, is installed whenever the file is missing (see
    // DatabaseSetup::provideDatabase); without it a missing file becomes an empty database.
    DatabaseHelper(const QString& documentsDir, HttpClient& http, const QString& packagedDatabase = {});
    ~DatabaseHelper();
    DatabaseHelper(const DatabaseHelper&) = delete;
    DatabaseHelper& operator=(const DatabaseHelper&) = delete;

    // The shared store, bound to the documents directory of the context given to configure().
    static DatabaseHelper& instance();
    static void configure(const AppContext& context, const QString& packagedDatabase = {});
    // Ends the shared store (its worker finishes the queued jobs first); tests start afresh this way.
    static void resetInstance();

    QString databasePath() const;

    // The store itself, for reads that another subsystem words in SQL of its own and steps on the
    // worker, in turn with every other operation (the channel lists' nearby selection).
    SqliteStore& sqliteStore() { return m_store; }

    // Closes the connection before the file is replaced; the next operation reopens the file.
    QFuture<void> closeDB();
    // Opens the (replaced) file without creating tables.
    QFuture<void> initDB();

    QFuture<void> clearTable(const QString& table);
    // Empties the seven tables in one transaction: all or nothing.
    QFuture<void> clearDatabase();

    // Fetches a JSON table file and writes its rows into the table (one transaction). The body is
    // streamed to a temporary file of its own in the documents directory, imported from there on
    // the worker and removed, however the update ends. Progress reaches onProgress on the UI
    // thread, coalesced, while progressContext (if given) lives.
    QFuture<ImportSummary> updateDatabase(const QString& table, const QUrl& url,
                                          ProgressCallback onProgress = {},
                                          QObject* progressContext = nullptr,
                                          ImportMode mode = ImportMode::Merge);
    // The same from a local file, read on the worker.
    QFuture<ImportSummary> updateDatabaseFromFile(const QString& table, const QString& path,
                                                  ProgressCallback onProgress = {},
                                                  QObject* progressContext = nullptr,
                                                  ImportMode mode = ImportMode::Merge);

    // Puts a downloaded database file in place of the live one: the file must be a readable
    // radio database, else it is removed, the live file stays in use and the future fails with
    // DatabaseRefusedError. The connection is closed
    // and the file moved over the live one in one rename; the live file is never deleted first.
    // The next operation (or initDB) opens the new file.
    QFuture<void> installDatabaseFile(const QString& downloadedPath);

    QFuture<qint64> getRowCount(const QString& table);
    QFuture<RowSet> queryAllRows(const QString& table);

    // One-table searches: column from the directory's fixed list, pattern bound as a LIKE pattern.
    QFuture<RowSet> searchRadioID(const QString& column, const QString& pattern);
    QFuture<RowSet> searchHamVoIP(const QString& column, const QString& pattern);
    QFuture<RowSet> searchDAPNET(const QString& column, const QString& pattern);
    QFuture<RowSet> searchRPTRS(const QString& column, const QString& pattern);
    QFuture<RowSet> searchNXDN(const QString& column, const QString& pattern);
    // Every table of the file at once: rows of TableName, callsign and trustee whose value
    // contains the term (trimmed, each "*" standing for any text); empty on failure.
    QFuture<RowSet> searchDatabase(const QString& column, const QString& term);
    // The search of a directory (a table's catalogue key, or "lazy" for all tables) for a term as
    // it was typed: trimmed, each "*" standing for any text; in one table it matches whole values.
    QFuture<RowSet> searchDirectory(const QString& directory, const QString& column, const QString& term);

    QFuture<RowSet> getCountryCounts();
    QFuture<RowSet> getRadioIdDataALL();
    QFuture<RowSet> getRadioIdDataPistar();
    QFuture<RowSet> getRadioIdDataAnytone();
    // The users of the contact list that the filter selects, stepped on the worker straight into
    // sink (used only there until the future finishes); see ContactListReads::stream.
    QFuture<qsizetype> streamContactList(ContactListSource source, std::shared_ptr<RowSink> sink,
                                         ExportFilter filter);
    // The users the filter selects, counted by the same clauses as the contact lists, with the
    // bytes of their values.
    QFuture<ExportSelection> countRadioIdSelection(ExportFilter filter);

private:
    QFuture<RowSet> searchTable(const QString& directory, const QString& column, const QString& pattern);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    // The store that m_impl owns, reached directly by the queries.
    SqliteStore& m_store;
};
