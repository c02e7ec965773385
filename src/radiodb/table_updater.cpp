#include "radiodb/table_updater.h"

#include "platform/failure_text.h"
#include "radiodb/database_download.h"
#include "radiodb/database_helper.h"

#include <QPromise>
#include <algorithm>

QStringList TableUpdateResult::failedTables() const
{
    QStringList failed;
    for (const TableOutcome& outcome : outcomes) {
        if (!outcome.succeeded())
            failed << outcome.table;
    }
    return failed;
}

bool TableUpdateResult::allSucceeded() const
{
    return std::all_of(outcomes.cbegin(), outcomes.cend(),
                       [](const TableOutcome& outcome) { return outcome.succeeded(); });
}

bool TableUpdateResult::noneSucceeded() const
{
    return std::none_of(outcomes.cbegin(), outcomes.cend(),
                        [](const TableOutcome& outcome) { return outcome.succeeded(); });
}

// A run's own state: the continuations share it, so nothing of the updater is reached once the
// updater has gone (Qt then drops the continuations, and the unfinished promise cancels).
struct TableUpdater::Run {
    QList<Source> sources;
    // Whether the run as a whole is a change to record once a table of it has been updated.
    bool recordsRun = false;
    TableUpdateResult result;
    QPromise<TableUpdateResult> promise;
};

TableUpdater::TableUpdater(DatabaseHelper& store, const AppConfig& config, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_config(config)
{
}

QFuture<TableUpdateResult> TableUpdater::updateTable(const QString& table)
{
    return start({repositorySource(table)}, false);
}

QFuture<TableUpdateResult> TableUpdater::updateTableFrom(const QString& table, const QUrl& source,
                                                         ImportMode mode)
{
    return start({Source{table, source, mode}}, false);
}

QFuture<TableUpdateResult> TableUpdater::updateAll()
{
    QList<Source> sources;
    for (const QString& table : DatabaseDownload::updateAllOrder())
        sources << repositorySource(table);
    return start(std::move(sources), true);
}

TableUpdater::Source TableUpdater::repositorySource(const QString& table) const
{
    // The old rows go in the same transaction as the new ones arrive: a failed update leaves the
    // table as it was.
    return {table, DatabaseDownload::tableFileUrl(m_config, table), ImportMode::ReplaceTable};
}

QFuture<TableUpdateResult> TableUpdater::start(QList<Source> sources, bool recordsRun)
{
    auto run = std::make_shared<Run>();
    run->sources = std::move(sources);
    run->recordsRun = recordsRun;
    run->promise.start();
    QFuture<TableUpdateResult> future = run->promise.future();
    updateNext(run);
    return future;
}

void TableUpdater::updateNext(const std::shared_ptr<Run>& run)
{
    const qsizetype index = run->result.outcomes.size();
    if (index == run->sources.size()) {
        // A run in which every table failed changed nothing: its time would claim fresh data.
        run->result.recordUpdateTime = run->recordsRun && !run->result.noneSucceeded();
        run->promise.addResult(run->result);
        run->promise.finish();
        return;
    }
    const Source& source = run->sources[index];
    emit tableStarted(source.table);
    import(source)
        .then(this,
              [this, run, table = source.table](const ImportSummary& summary) {
                  finishTable(run, TableOutcome{table, summary, {}});
})
        .onFailed(this, [this, run, table = source.table](const std::exception& error) {
    finishTable(run, TableOutcome{table, {}, failureText(error)});
        });
}

void TableUpdater::finishTable(const std::shared_ptr<Run>& run, TableOutcome outcome)
{
    run->result.outcomes.append(outcome);
    emit tableFinished(outcome);
    updateNext(run);
}

QFuture<ImportSummary> TableUpdater::import(const Source& source)
{
    auto onProgress = [this](qint64 done, qint64 total) { emit progress(done, total); };
    if (source.url.isLocalFile())
        return m_store.updateDatabaseFromFile(source.table, source.url.toLocalFile(), onProgress, this,
                                              source.mode);
    return m_store.updateDatabase(source.table, source.url, onProgress, this, source.mode);
}
