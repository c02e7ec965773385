#pragma once

#include "radiodb/json_table_importer.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

class AppConfig;
class DatabaseHelper;

// What became of one table of a run.
struct TableOutcome {
    QString table;
    ImportSummary summary;
    QString failure; // empty when the table was updated

    bool succeeded() const { return failure.isEmpty(); }
};

// What became of a run: one outcome per table, in the order the tables were updated.
struct TableUpdateResult {
    QList<TableOutcome> outcomes;
    // The end of the run is itself a change to record: "update all" records one when at least
    // one table was updated, besides the change each updated table records.
    bool recordUpdateTime = false;

    QStringList failedTables() const;
    bool allSucceeded() const;
    bool noneSucceeded() const;
};

// Brings tables of the radio database up to date from JSON table files, one table or all seven
// in the fixed order, one after another. Announces each table as it starts and ends and passes on
// its progress; a failed table never stops a run. Lives on the UI thread; when it is destroyed
// the run stops after the table under way (whose import runs to its end in the store).
class TableUpdater : public QObject {
    Q_OBJECT
public:
    TableUpdater(DatabaseHelper& store, const AppConfig& config, QObject* parent = nullptr);

    // One table from its file in the data repository; its rows are replaced by the file's.
    QFuture<TableUpdateResult> updateTable(const QString& table);
    // One table from the file at source (an http(s) or a file: address).
    QFuture<TableUpdateResult> updateTableFrom(const QString& table, const QUrl& source, ImportMode mode);
    // The seven tables from the data repository, in DatabaseDownload::updateAllOrder().
    QFuture<TableUpdateResult> updateAll();

signals:
    void tableStarted(const QString& table);
    // Rows written of the table under way: coalesced, and always the final numbers.
    void progress(qint64 done, qint64 total);
    void tableFinished(const TableOutcome& outcome);

private:
    struct Source {
        QString table;
        QUrl url;
        ImportMode mode;
    };
    struct Run;

    QFuture<TableUpdateResult> start(QList<Source> sources, bool recordsRun);
    void updateNext(const std::shared_ptr<Run>& run);
    void finishTable(const std::shared_ptr<Run>& run, TableOutcome outcome);
    QFuture<ImportSummary> import(const Source& source);
    Source repositorySource(const QString& table) const;

    DatabaseHelper& m_store;
    const AppConfig& m_config;
};
