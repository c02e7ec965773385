#pragma once

#include "radiodb/database_downloader.h"
#include "radiodb/table_updater.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QUrl>

class AppContext;
class DatabaseHelper;
class Preferences;

// Every change that the app makes to the radio database: tables brought up to date, tables
// cleared, the whole file replaced by the data repository's. Each change that succeeds is
// recorded as the database's last change (recordDatabaseChange) before its future finishes and
// before its tableFinished, so that callers only show the outcome. Lives on the UI thread. A
// clearing or a download that the store has begun is recorded even when this service is
// destroyed before it ends (its page closed); a table update is recorded only while it lasts.
class RadioDatabaseMaintenance : public QObject {
    Q_OBJECT
public:
    RadioDatabaseMaintenance(AppContext& context, DatabaseHelper& store, QObject* parent = nullptr);

    // One table from its file in the data repository; its rows are replaced by the file's.
    QFuture<TableUpdateResult> updateTable(const QString& table);
    // One table from the file at source (an http(s) or a file: address).
    QFuture<TableUpdateResult> updateTableFrom(const QString& table, const QUrl& source, ImportMode mode);
    // The app's tables in the order of "update all"; a failed table never stops the run, and the
    // end of a run that updated any table is one more change.
    QFuture<TableUpdateResult> updateAll();

    QFuture<void> clearTable(const QString& table);
    // The app's tables in one transaction: all or nothing.
    QFuture<void> clearAll();

    // Replaces the whole file by the data repository's once that has passed the check; fails as
    // DatabaseDownloader::run does.
    QFuture<void> downloadDatabase();
    QUrl databaseSourceUrl() const;

signals:
    void tableStarted(const QString& table);
    // Rows written of the table under way: coalesced, and always the final numbers.
    void progress(qint64 done, qint64 total);
    void tableFinished(const TableOutcome& outcome);
    void downloadStageStarted(DatabaseDownloader::Stage stage);

private:
    // The future of a change that is recorded once it has succeeded.
    QFuture<void> recorded(QFuture<void> change);
    void recordChange();

    Preferences& m_preferences;
    DatabaseHelper& m_store;
    TableUpdater* m_updater;
    DatabaseDownloader* m_downloader;
};
