#pragma once

#include "logbook/adif_import.h"
#include "logbook/qso_model.h"
#include "platform/row_set.h"
#include "platform/sqlite_store.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <vector>

class AppContext;
struct ProgressCounter;

// Rows read for a long list: the compact rows and the order the list shows them in.
struct QsoRows {
    RowSet rows;
    // Indexes into rows, in list order; rows may hold more than the list takes from them.
    std::vector<qint32> order;
};

namespace SQLite {
class Database;
}

// The one gateway to logbook.db. Every operation runs on the store's worker thread, in the order
// issued; its future carries the result or the SQLite failure unchanged. The store neither
// validates nor reformats: values are written exactly as the caller hands them over.
class LogbookData {
public:
    // How the screens list the logbook: as stored, or newest first by the stored texts (the
    // later stored first among the same date and time).
    enum class Order { Stored, NewestFirst };

    static constexpr char kFileName[] = "logbook.db";
    static constexpr int kSchemaVersion = 1;
    // The second sample contact; the first one is the maker's callsign.
    static constexpr char kSecondSampleCallsign[] = "DK2VNX";
    // The largest ADI file an import reads: some forty times the log of a lifetime of contests, and
    // small enough that the duplicate keys of its QSOs fit 32-bit offsets.
    static constexpr std::size_t kLargestAdifFile = std::size_t(1) << 30;

    LogbookData(const QString& documentsDir, QString makerCallsign);

    // The shared store, bound to the documents directory of the context given to configure().
    static LogbookData& instance();
    static void configure(const AppContext& context);
    // Ends the shared store (its worker finishes the queued jobs first); tests start afresh this way.
    static void resetInstance();

    QString databasePath() const { return m_store.path(); }

    // Inserts one row with the map's keys as columns; an absent "id" lets SQLite assign it.
    // Answers the new row's id. A key that is not a column of the table fails the insert.
    QFuture<qint64> insertQSO(const QVariantMap& row);
    // The two whole-logbook reads differ in more than their last letter:
    // getAllQSO answers every row as a column map, newest first by the stored texts
    // ("date DESC, time DESC"), the order the view and the exports show;
    // getAllQSOs answers every row as a QSO record, in storage order (in practice ascending id),
    // the order of the list for editing.
    QFuture<QList<QVariantMap>> getAllQSO();
    QFuture<QList<QSO>> getAllQSOs();
    // The rows of a long list in the compact form it keeps, with the columns in the order of
    // QSO::keys(); qsoFromRow() makes a record of one of them. firstRows() answers the first
    // count rows in list order, found without sorting the logbook, so that a list shows its
    // first screenful at once; rows() every row in list order after the first skip ones.
    QFuture<QsoRows> firstRows(Order order, int count);
    QFuture<QsoRows> rows(Order order, int skip = 0);
    // Sets the map's keys on the row with this id; answers the number of rows changed.
    QFuture<int> updateQSO(qint64 id, const QVariantMap& values);
    // Answers the number of rows deleted.
    QFuture<int> deleteQSO(qint64 id);
    // Deletes every row; the table and its identity counter stay, so ids are never reused.
    QFuture<void> clearDatabase();

    // Adds the QSOs of the ADI file at the path as one job and one transaction: all of them but
    // the duplicates, or none (see importAdif() in logbook/adif_import.h). Progress counts the
    // file's bytes. A file that cannot be read, or holds no QSO record at all, fails the job with
    // the reason.
    QFuture<AdifImportSummary> importAdifFile(const QString& path, const AdifImportOptions& options,
                                              std::shared_ptr<ProgressCounter> progress = {});

    // Writes a consistent copy of the logbook to the path, replacing an earlier copy, and answers
    // the path. As a job of the store it never catches another job's transaction half done.
    QFuture<QString> writeCopy(const QString& path);

    // The two sample contacts, in the order they are inserted.
    QList<QSO> sampleQSOs() const;
    // Inserts the samples one after the other (no transaction: a sample already inserted stays
    // when the next one fails); answers their new ids.
    QFuture<QList<qint64>> insertSampleData();

    // The table, created once for a new file.
    static void createDB(SQLite::Database& db);

private:
    QString m_makerCallsign;
    SqliteStore m_store;
};

// The record of one row read by LogbookData::firstRows() or rows().
QSO qsoFromRow(const RowSet& rows, qsizetype row);

// The two sample contacts for a maker's callsign.
QList<QSO> sampleQSOs(const QString& makerCallsign);
