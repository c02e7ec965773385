/*
 * Passes updates, clears and downloads of the radio database on to the updater, the store and the
 * downloader, and stores a new last-change time when one succeeds. The time is recorded by three
 * routes: the tableFinished handler for a table the updater reports, the result's flag for
 * updateAll, and recorded() for clears and the full download. Signals of the two workers are
 * passed on as this object's own.
 */
#include "radiodb/radio_database_maintenance.h"

#include "platform/app_context.h"
#include "radiodb/database_helper.h"
#include "radiodb/last_update.h"

#include <QCoreApplication>

RadioDatabaseMaintenance::RadioDatabaseMaintenance(AppContext& context, DatabaseHelper& store,
                                                   QObject* parent)
    : QObject(parent)
    , m_preferences(context.preferences())
    , m_store(store)
    , m_updater(new TableUpdater(store, context.config(), this))
    , m_downloader(new DatabaseDownloader(context, store, this))
{
    connect(m_updater, &TableUpdater::tableStarted, this, &RadioDatabaseMaintenance::tableStarted);
    connect(m_updater, &TableUpdater::progress, this, &RadioDatabaseMaintenance::progress);
    // Recorded before the signal goes on, so a directly connected listener that reads the stored
    // time already finds the new one.
    connect(m_updater, &TableUpdater::tableFinished, this, [this](const TableOutcome& outcome) {
        if (outcome.succeeded())
            recordChange();
        emit tableFinished(outcome);
    });
    connect(m_downloader, &DatabaseDownloader::stageStarted, this,
            &RadioDatabaseMaintenance::downloadStageStarted);
}

QFuture<TableUpdateResult> RadioDatabaseMaintenance::updateTable(const QString& table)
{
    return m_updater->updateTable(table);
}

QFuture<TableUpdateResult> RadioDatabaseMaintenance::updateTableFrom(const QString& table, const QUrl& source,
                                                                     ImportMode mode)
{
    return m_updater->updateTableFrom(table, source, mode);
}

QFuture<TableUpdateResult> RadioDatabaseMaintenance::updateAll()
{
    // With this object as context the step runs on its thread, and not at all once it is
    // destroyed, so capturing this is sound.
    return m_updater->updateAll().then(this, [this](const TableUpdateResult& result) {
        if (result.recordUpdateTime)
            recordChange();
        return result;
    });
}

QFuture<void> RadioDatabaseMaintenance::clearTable(const QString& table)
{
    return recorded(m_store.clearTable(table));
}

QFuture<void> RadioDatabaseMaintenance::clearAll()
{
    return recorded(m_store.clearDatabase());
}

QFuture<void> RadioDatabaseMaintenance::downloadDatabase()
{
    return recorded(m_downloader->run());
}

QUrl RadioDatabaseMaintenance::databaseSourceUrl() const
{
    return m_downloader->sourceUrl();
}

QFuture<void> RadioDatabaseMaintenance::recorded(QFuture<void> change)
{
    // On the UI thread, where the preferences live: the store finishes its jobs on its worker.
    // The application, not this service, carries the record: the page that asked for the change
    // may close before the store has made it, and the store makes it all the same.
    Preferences& preferences = m_preferences;
    // Captures the preferences rather than this, as the service may be gone by then; the
    // preferences must outlive the pending change. A failed change skips the step, keeps the old
    // time and passes its error to the returned future.
    return change.then(QCoreApplication::instance(), [&preferences] { recordDatabaseChange(preferences); });
}

void RadioDatabaseMaintenance::recordChange()
{
    recordDatabaseChange(m_preferences);
}
