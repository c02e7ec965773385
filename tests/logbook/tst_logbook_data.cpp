/*
 * Runs the logbook store against a real SQLite file in a test folder and checks what comes back:
 * schema, ids, row order, errors, exports and copies, plus the list model fed from it. Store
 * operations return futures, so a test passes them through settled() before it reads a result, or
 * through failureOf() to get the error text, which is empty on success. A fresh TestContext
 * surrounds each test function and each data row, which is why ids can be asserted from 1. Some
 * tests go behind the store with their own SQLite connection, and then the order of opening and
 * closing matters.
 */
#include "logbook/logbook_data.h"
#include "logbook/logbook_export.h"
#include "logbook/qso_list_model.h"
#include "support/future_wait.h"
#include "support/small_disk.h"
#include "support/test_context.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

namespace {

// Fills the five columns declared NOT NULL and nothing else, so a row inserted from this map has
// NULL in the optional columns. Band and mode are fixed because the tests using it tell records
// apart by callsign, date and time.
QVariantMap row(const QString& callsign, const QString& date, const QString& time)
{
    return {{"callsign", callsign}, {"date", date}, {"time", time}, {"band", "20m"}, {"mode", "SSB"}};
}

QStringList callsigns(const QList<QVariantMap>& rows)
{
    QStringList list;
    for (const QVariantMap& r : rows)
        list << r.value("callsign").toString();
    return list;
}

QStringList callsigns(const QsoRows& rows)
{
    QStringList list;
    for (const qint32 r : rows.order)
        list << qsoFromRow(rows.rows, r).callsign;
    return list;
}

// Reads through the model's role as a view would. With Wording::List the title is the bare
// callsign, so the result can be compared with callsigns(); Wording::View adds mode and band to
// it.
QStringList titles(const QsoListModel& model)
{
    QStringList list;
    for (int r = 0; r < model.rowCount(); ++r)
        list << model.index(r).data(QsoListModel::TitleRole).toString();
    return list;
}

// Sets each text of the record and leaves the id absent, as for a QSO not yet stored. The comment
// holds two letters outside ASCII, so encoding mistakes on the way to the file and back show up as
// a difference.
QSO fullQso()
{
    QSO qso;
    qso.callsign = "PA3XYZ";
    qso.date = "2024-03-05";
    qso.time = "09:00";
    qso.band = "2m";
    qso.mode = "FM";
    qso.frequency = "145.500";
    qso.power = "5W";
    qso.operatorName = "Anna";
    qso.gridSquare = "JO22";
    qso.comment = "Grüße";
    return qso;
}

} // namespace

// Qt Test runs the private slots as tests, except init(), cleanup() and those ending in _data,
// which build the table for the slot of the same name.
class TestLogbookData : public QObject {
    Q_OBJECT

    std::unique_ptr<TestContext> m_context;
    // Asks for the instance on each call instead of keeping a reference, because some tests reset
    // it and configure it again half-way.
    LogbookData& store() { return LogbookData::instance(); }

private slots:
    // Called before each test function and again before each row of a data table, so rows inserted
    // for one data row do not reach the next.
    void init() { m_context = std::make_unique<TestContext>(); }
    // Runs also when a QCOMPARE has failed and returned early from the test, so the context is
    // torn down in that case too.
    void cleanup() { m_context.reset(); }

    // The store opens its file with the first operation, so the two reads both prove the logbook
    // empty and bring the file into being for the checks on disk.
    void freshFileHasTheTableAndUserVersionOne()
    {
        QVERIFY(settled(store().getAllQSO()).result().isEmpty());
        QVERIFY(settled(store().getAllQSOs()).result().isEmpty());
        const QString path = m_context->documentPath("logbook.db");
        QCOMPARE(store().databasePath(), path);
        // The store is let go before the test opens the same file itself. The path was fetched
        // beforehand because store() is not to be used after this until configure() has run again.
        LogbookData::resetInstance();

        SQLite::Database db(path.toStdString());
        QCOMPARE(db.execAndGet("PRAGMA user_version").getInt(), 1);
        QStringList columns;
        // table_info yields one row per column of the table: field 1 is the name, 2 the declared
        // type, 3 the NOT NULL flag and 5 the position in the primary key. The loop folds these
        // into one text, so callsign becomes "callsign TEXT NOT NULL" and id, which has no NOT
        // NULL flag, becomes "id INTEGER KEY".
        SQLite::Statement info(db, "PRAGMA table_info(qsos)");
        while (info.executeStep()) {
            columns << QStringLiteral("%1 %2%3%4")
                           .arg(QString::fromStdString(info.getColumn(1).getString()),
                                QString::fromStdString(info.getColumn(2).getString()),
                                QLatin1String(info.getColumn(3).getInt() ? " NOT NULL" : ""),
                                QLatin1String(info.getColumn(5).getInt() ? " KEY" : ""));
        }
        // The comparison covers names, types, flags and column order together. Changing the table
        // in any of these respects fails here, a reminder that files with user_version 1 already
        // have this layout.
        QCOMPARE(columns, QStringList({"id INTEGER KEY", "callsign TEXT NOT NULL", "date TEXT NOT NULL",
                                       "time TEXT NOT NULL", "band TEXT NOT NULL", "mode TEXT NOT NULL",
                                       "frequency TEXT", "power TEXT", "operator TEXT", "gridSquare TEXT",
                                       "comment TEXT"}));
        // table_info does not tell whether the key is AUTOINCREMENT, so the stored CREATE TABLE
        // text is searched for it. idsAreNeverReused() checks the behaviour that follows from it.
        const QString sql = QString::fromStdString(
            db.execAndGet("SELECT sql FROM sqlite_master WHERE name = 'qsos'").getString());
        QVERIFY2(sql.contains("AUTOINCREMENT"), qPrintable(sql));
        // An INTEGER PRIMARY KEY is the rowid itself and needs no index of its own, so a count of
        // zero means that the table has no index at all.
        QCOMPARE(db.execAndGet("SELECT count(*) FROM sqlite_master WHERE type = 'index'").getInt(), 0);
    }

    // Builds a version 1 file by hand while no store is configured, then lets the store open it
    // and expects the row to be there still.
    void fileOfVersionOneIsOpenedUnchanged()
    {
        const QString path = m_context->documentPath("logbook.db");
        LogbookData::resetInstance();
        {
            // The inner block closes this connection before the store opens the file, so the two
            // do not hold it at the same time.
            SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            LogbookData::createDB(db);
            db.exec(
                "INSERT INTO qsos (callsign, date, time, band, mode) VALUES ('KEEP', '2024-01-01', '10:00', "
                "'20m', 'CW')");
            // The version is written by the test after createDB() and the insert, so the file says
            // 1 when the store first reads it, whatever createDB() itself does about the version.
            db.exec("PRAGMA user_version = 1");
        }
        LogbookData::configure(m_context->app());
        QCOMPARE(callsigns(settled(store().getAllQSO()).result()), QStringList{"KEEP"});
    }

    // Ids identify a record for good: an id given up by a delete must not turn up on another QSO.
    void idsAreNeverReused()
    {
        QCOMPARE(settled(store().insertQSO(row("A", "2024-01-01", "10:00"))).result(), 1);
        QCOMPARE(settled(store().insertQSO(row("B", "2024-01-01", "11:00"))).result(), 2);
        QCOMPARE(settled(store().deleteQSO(2)).result(), 1);
        // Row 2 was the highest and is gone. A plain INTEGER PRIMARY KEY would hand out the
        // highest existing id plus one, which is 2 again; AUTOINCREMENT remembers 2 and gives 3.
        QCOMPARE(settled(store().insertQSO(row("C", "2024-01-01", "12:00"))).result(), 3);
        settled(store().clearDatabase()).waitForFinished();
        QVERIFY(settled(store().getAllQSOs()).result().isEmpty());
        // Emptying the table must leave SQLite's remembered highest id alone, so the count goes on
        // at 4 and does not restart at 1.
        QCOMPARE(settled(store().insertQSO(row("D", "2024-01-01", "13:00"))).result(), 4);
    }

    // Dates and times are stored as text and compared character by character, which matches the
    // calendar only for forms with leading zeros.
    void newestFirstIsTextOrder_data()
    {
        QTest::addColumn<QList<QVariantMap>>("rows");
        QTest::addColumn<QStringList>("expected");
        // The texts first differ after "2024-", where '1' of "12" is less than '3', so the March
        // record counts as newer than the December one.
        QTest::newRow("dates without leading zeros sort as text")
            << QList<QVariantMap>{row("DEC", "2024-12-6", "10:00"), row("MAR", "2024-3-5", "10:00")}
            << QStringList{"MAR", "DEC"};
        // With two-digit months the same position compares '0' with '1', and December comes out
        // newer.
        QTest::newRow("picker dates sort by date")
            << QList<QVariantMap>{row("MAR", "2024-03-05", "10:00"), row("DEC", "2024-12-06", "10:00")}
            << QStringList{"DEC", "MAR"};
        QTest::newRow("same date, later time first")
            << QList<QVariantMap>{row("EARLY", "2024-12-06", "09:00"), row("LATE", "2024-12-06", "22:00"),
                                  row("NOON", "2024-12-06", "12:00")}
            << QStringList{"LATE", "NOON", "EARLY"};
    }

    // Checks one set of rows through the four ways of reading: maps, records, compact rows as a
    // whole, and compact rows in two parts.
    void newestFirstIsTextOrder()
    {
        QFETCH(QList<QVariantMap>, rows);
        QFETCH(QStringList, expected);
        for (const QVariantMap& r : rows)
            settled(store().insertQSO(r)).waitForFinished();
        // The two similar names differ in more than type: getAllQSO() gives maps sorted newest
        // first, getAllQSOs() gives QSO records in storage order.
        QCOMPARE(callsigns(settled(store().getAllQSO()).result()), expected);

        // Storage order is the order of insertion.
        QStringList stored;
        for (const QSO& qso : settled(store().getAllQSOs()).result())
            stored << qso.callsign;
        QCOMPARE(stored, callsigns(rows));

        // The compact rows of the long lists come in the same two orders, whole or split anywhere
        // into the first rows and the rest.
        for (const auto order : {LogbookData::Order::NewestFirst, LogbookData::Order::Stored}) {
            const QStringList whole = order == LogbookData::Order::Stored ? callsigns(rows) : expected;
            QCOMPARE(callsigns(settled(store().rows(order)).result()), whole);
            // The split runs from 0, where the first part is empty, to one past the end, where the
            // rest is empty. With three rows that is 0 to 4, and at 4 the first part still holds
            // three.
            for (int split = 0; split <= whole.size() + 1; ++split) {
                const QStringList first = callsigns(settled(store().firstRows(order, split)).result());
                const QStringList rest = callsigns(settled(store().rows(order, split)).result());
                // Joining the parts must give the whole list exactly. A row read twice or skipped
                // at the seam would show here.
                QCOMPARE(first + rest, whole);
                QCOMPARE(first.size(), std::min(split, int(whole.size())));
            }
        }
    }

    // A, B and C share one date and time and are stored in that order, with an older row in
    // between. Expected is C, B, A: among equal times the higher id comes first.
    void newestFirstPutsTheLaterStoredFirstAmongEqualTimes()
    {
        for (const QVariantMap& r : {row("A", "2024-12-06", "10:00"), row("OLD", "2024-01-01", "10:00"),
                                     row("B", "2024-12-06", "10:00"), row("C", "2024-12-06", "10:00"),
                                     row("NEW", "2025-01-01", "00:00")})
            settled(store().insertQSO(r)).waitForFinished();
        const QStringList expected{"NEW", "C", "B", "A", "OLD"};
        QCOMPARE(callsigns(settled(store().rows(LogbookData::Order::NewestFirst)).result()), expected);
        // The cut at 3 falls inside the group of equal times: the first part ends with B and the
        // rest starts with A. This works only if both reads break ties by the same rule, else a
        // row could appear in both parts or in neither.
        QCOMPARE(callsigns(settled(store().firstRows(LogbookData::Order::NewestFirst, 3)).result()),
                 expected.mid(0, 3));
        QCOMPARE(callsigns(settled(store().rows(LogbookData::Order::NewestFirst, 3)).result()),
                 expected.mid(3));
    }

    // Guards firstRows() against a short cut through the highest ids: here the newest records sit
    // at the start, in the middle and at the very end of the table.
    void theNewestAreFoundWhereverTheyAreStored()
    {
        // Stored newest first, then older ones, then two more of the newest time: the first rows
        // cannot be taken from the end of the logbook alone.
        QList<QVariantMap> rows;
        // Starts at 2024-02-28 and goes back a day per row, so in this stretch the storage order
        // is already newest first.
        for (int i = 0; i < 30; ++i)
            rows << row(QString("D%1").arg(i), QString("2024-02-%1").arg(28 - i, 2, 10, QChar('0')), "12:00");
        rows << row("TIE1", "2024-02-28", "12:00") << row("LATE", "2024-02-28", "12:01");
        // The hour wraps after 24 rows, so OLD0 to OLD5 have the same times as OLD24 to OLD29 and
        // add ties among the old rows too.
        for (int i = 0; i < 30; ++i)
            rows << row(QString("OLD%1").arg(i), "2023-01-01",
                        QString("%1:00").arg(i % 24, 2, 10, QChar('0')));
        rows << row("TIE2", "2024-02-28", "12:00");
        for (const QVariantMap& r : rows)
            settled(store().insertQSO(r)).waitForFinished();

        const QStringList whole = callsigns(settled(store().rows(LogbookData::Order::NewestFirst)).result());
        // LATE is a minute newer than the rest. TIE2, TIE1 and D0 share 2024-02-28 12:00 and come
        // in reverse order of storage, then D1 follows from the day before.
        QCOMPARE(whole.mid(0, 5), QStringList({"LATE", "TIE2", "TIE1", "D0", "D1"}));
        // The top five were checked by name above, so the full read can serve as reference for the
        // first parts. Counts 2 and 3 cut between the tied rows, and 90 asks for more than the 63
        // rows stored.
        for (const int count : {1, 2, 3, 4, 5, 16, 40, 90}) {
            QCOMPARE(callsigns(settled(store().firstRows(LogbookData::Order::NewestFirst, count)).result()),
                     whole.mid(0, count));
        }
    }

    // Checks that the model fills in two steps and that the result is the same as one sorted read
    // of the store.
    void listModelLoadsTheFirstRowsThenTheRest()
    {
        // More rows than a load reads first, in one transaction beside the store.
        settled(store().getAllQSOs()).waitForFinished();
        // Twice kFirstRows plus 7 leaves a rest larger than the first part, so the count of
        // insertions below also shows that this rest arrives in one piece.
        const int count = QsoListModel::kFirstRows * 2 + 7;
        {
            // Opened without OPEN_CREATE, so the file and its table have to exist already; the
            // read of the store just before saw to that.
            SQLite::Database db(store().databasePath().toStdString(), SQLite::OPEN_READWRITE);
            SQLite::Transaction transaction(db);
            SQLite::Statement insert(
                db, "INSERT INTO qsos (callsign, date, time, band, mode) VALUES (?, ?, ?, '20m', 'CW')");
            for (int i = 0; i < count; ++i) {
                insert.bind(1, QString("R%1").arg(i).toStdString());
                // Days out of order, so that newest first is not the order stored.
                insert.bind(2, QString("2024-%1-01").arg(1 + (i * 7) % 12, 2, 10, QChar('0')).toStdString());
                // Minutes counted up from 00:00 give each row a time of its own, for example 01:15
                // for i = 75. With no equal times, the expected order does not depend on how ties
                // are broken.
                insert.bind(3, QString("%1:%2")
                                   .arg(i / 60, 2, 10, QChar('0'))
                                   .arg(i % 60, 2, 10, QChar('0'))
                                   .toStdString());
                insert.exec();
                // A prepared statement must be reset after it has run before SQLite accepts new
                // bindings for it, so the next turn of the loop depends on this call.
                insert.reset();
            }
            // Without the commit the Transaction would roll the rows back at the end of the block.
            transaction.commit();
        }
        QStringList expected;
        for (const QVariantMap& r : settled(store().getAllQSO()).result())
            expected << r.value("callsign").toString();

        QsoListModel model(QsoListModel::Wording::List);
        // The spies are connected before load() so that no signal can be missed. The results
        // arrive later through the event loop, which QTRY_VERIFY keeps running while it waits.
        QSignalSpy loaded(&model, &QsoListModel::loaded);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.load(store(), LogbookData::Order::NewestFirst);
        QTRY_VERIFY(model.isComplete());
        QCOMPARE(loaded.size(), 1);
        // A single rowsInserted, starting at row kFirstRows, means that the first rows were put in
        // place without such a signal and the rest was appended behind them. Argument 1 of the
        // signal is the first inserted row.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), QsoListModel::kFirstRows);
        // Same date and time never repeat here, so the store's own sort is the reference.
        QCOMPARE(titles(model), expected);

        // A second load replaces the list; the first one's rows, still on their way, go unheard.
        model.load(store(), LogbookData::Order::Stored);
        // Called again at once, while the load in storage order is still under way. The final
        // titles must be in newest-first order with no row of the other load among them.
        model.load(store(), LogbookData::Order::NewestFirst);
        QTRY_VERIFY(model.isComplete());
        QCOMPARE(titles(model), expected);
    }

    // A folder placed where the database file belongs makes opening fail. It can be made here
    // because the store has not touched the path yet.
    void listModelReportsAFailedLoad()
    {
        QVERIFY(QDir().mkpath(m_context->documentPath("logbook.db")));
        QsoListModel model(QsoListModel::Wording::View);
        QSignalSpy failed(&model, &QsoListModel::loadFailed);
        model.load(store(), LogbookData::Order::NewestFirst);
        // The failure arrives by signal after load() has returned, so the test waits for it. The
        // model stays incomplete, which lets a caller tell a failed load from an empty logbook.
        QTRY_VERIFY(!failed.isEmpty());
        QVERIFY(!failed.first().at(0).toString().isEmpty());
        QVERIFY(!model.isComplete());
    }

    // Stores a full record, one with the optional texts absent and one with them empty, then
    // rebuilds the records from the compact form and compares them with those read directly.
    void compactRowsHoldTheSameRecords()
    {
        QSO bare = fullQso();
        bare.callsign = "BARE";
        bare.frequency = bare.power = bare.operatorName = bare.gridSquare = bare.comment = std::nullopt;
        QSO empty = fullQso();
        empty.callsign = "EMPTY";
        // QString("") is empty but not null. The record has to come back with a present, empty
        // text, in contrast to the std::nullopt of the one before.
        empty.frequency = empty.power = empty.operatorName = empty.gridSquare = empty.comment = QString("");
        for (const QSO& qso : {fullQso(), bare, empty})
            settled(store().insertQSO(qso.toMap())).waitForFinished();

        // Storage order makes the positions known: 0 is the full record, 1 the bare one and 2 the
        // one with empty texts.
        const QsoRows rows = settled(store().rows(LogbookData::Order::Stored)).result();
        QList<QSO> records;
        for (const qint32 r : rows.order)
            records << qsoFromRow(rows.rows, r);
        QCOMPARE(records, settled(store().getAllQSOs()).result());
        // Absent and empty stay apart, and texts beyond ASCII come back whole.
        QCOMPARE(records.at(1).comment, std::nullopt);
        QCOMPARE(records.at(2).comment, std::optional<QString>(""));
        QCOMPARE(records.at(0).comment, std::optional<QString>("Grüße"));
    }

    // One set of rows goes into two models that differ in wording alone. View puts mode and band
    // in the title and the time in the subtitle; List keeps the title to the callsign and names
    // the band in the subtitle.
    void listModelWordsTheCardsOfEitherList()
    {
        settled(store().insertSampleData()).waitForFinished();
        const QsoRows rows = settled(store().rows(LogbookData::Order::Stored)).result();
        QsoListModel view(QsoListModel::Wording::View);
        QsoListModel list(QsoListModel::Wording::List);
        view.setRows(rows);
        list.setRows(rows);
        const QModelIndex first = view.index(0);
        QCOMPARE(first.data(QsoListModel::TitleRole).toString(), QString("PD9VNX (SSB - 20m)"));
        QCOMPARE(first.data(QsoListModel::SubtitleRole).toString(), QString("2024-12-06 at 14:00"));
        QCOMPARE(first.data(QsoListModel::CommentRole).toString(), QString("Sample QSO 1"));
        QCOMPARE(list.index(0).data(QsoListModel::TitleRole).toString(), QString("PD9VNX"));
        QCOMPARE(list.index(0).data(QsoListModel::SubtitleRole).toString(),
                 QString("Date: 2024-12-06, Band: 20m"));
        // QsoRole hands out the whole record, not display text, so it has to equal the one read
        // from the store, whatever the wording.
        QCOMPARE(list.index(1).data(QsoListModel::QsoRole).value<QSO>(),
                 settled(store().getAllQSOs()).result().at(1));
        // There are two samples, so row 2 is past the end; the model gives an invalid index for it
        // and the data is an invalid QVariant.
        QVERIFY(!view.index(2).data(QsoListModel::TitleRole).isValid());
    }

    // The list under test holds 22:00, 12:00 and 09:00 of 2024-12-06 at rows 0, 1 and 2; the
    // expected row is where the new record stands after insertion.
    void listModelInsertsANewQsoInItsNewestFirstPlace_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("expectedRow");
        QTest::newRow("newer than all") << "2024-12-06"
                                        << "23:00" << 0;
        QTest::newRow("a later day at midnight") << "2024-12-07"
                                                 << "00:00" << 0;
        // An equal time goes in front of the existing one, the same rule as in the store, where
        // the later stored of two equal times comes first. A reload would then show the row in the
        // same place.
        QTest::newRow("same as the middle one goes before it") << "2024-12-06"
                                                               << "12:00" << 1;
        QTest::newRow("between two") << "2024-12-06"
                                     << "10:00" << 2;
        // Row 3 equals the old row count, so this case appends at the end.
        QTest::newRow("older than all") << "2024-12-05"
                                        << "23:59" << 3;
    }

    // The new record goes into the model alone and not into the store, so its place comes from
    // comparing it with the rows already listed.
    void listModelInsertsANewQsoInItsNewestFirstPlace()
    {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(int, expectedRow);
        for (const QVariantMap& r : {row("LATE", "2024-12-06", "22:00"), row("NOON", "2024-12-06", "12:00"),
                                     row("EARLY", "2024-12-06", "09:00")})
            settled(store().insertQSO(r)).waitForFinished();
        QsoListModel model(QsoListModel::Wording::List);
        model.setRows(settled(store().rows(LogbookData::Order::NewestFirst)).result());
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

        QSO added = QSO::fromMap(row("NEW", date, time));
        // The map carries no id, so one is set by hand. The stored rows have ids 1 to 3, and 42
        // collides with none of them.
        added.id = 42;
        QCOMPARE(model.insertNewestFirst(added), expectedRow);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), expectedRow);
        // One rowsInserted and no reset: the rows already shown are left in place, and a view need
        // not rebuild itself.
        QCOMPARE(resets.size(), 0);
        QStringList expected{"LATE", "NOON", "EARLY"};
        expected.insert(expectedRow, "NEW");
        QCOMPARE(titles(model), expected);
        QCOMPARE(model.rowOfId(42), expectedRow);
        QCOMPARE(model.qso(expectedRow), added);
    }

    // Walks one list through edits and removals, looking rows up by id after each change, because
    // a row number is valid only until something before it is removed.
    void listModelReplacesAndRemovesOneRow()
    {
        for (const QVariantMap& r : {row("A", "2024-01-01", "10:00"), row("B", "2024-01-01", "11:00"),
                                     row("C", "2024-01-01", "12:00")})
            settled(store().insertQSO(r)).waitForFinished();
        QsoListModel model(QsoListModel::Wording::List);
        model.setRows(settled(store().rows(LogbookData::Order::Stored)).result());
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

        // Ids start at 1 and rows at 0, so id 2 is in row 1. An id not in the list gives -1, which
        // remove() accepts below without effect.
        QCOMPARE(model.rowOfId(2), 1);
        QCOMPARE(model.rowOfId(99), -1);
        QSO edited = model.qso(1);
        edited.callsign = "B/P";
        edited.comment = "";
        // The edit contains an empty comment and a longer callsign, and the record read back must
        // equal it exactly. A single dataChanged for row 1 is expected.
        model.replace(1, edited);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(model.qso(1), edited);
        QCOMPARE(titles(model), QStringList({"A", "B/P", "C"}));
        // An edited row is found by its id like any other, and can change again.
        QCOMPARE(model.rowOfId(2), 1);
        edited.callsign = "B/M";
        model.replace(model.rowOfId(2), edited);
        QCOMPARE(titles(model), QStringList({"A", "B/M", "C"}));

        model.remove(model.rowOfId(1));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(titles(model), QStringList({"B/M", "C"}));
        // With id 1 gone from row 0, id 3 has moved up from row 2 to row 1, and the lookup must
        // follow.
        QCOMPARE(model.rowOfId(3), 1);
        // Rows out of range change nothing.
        model.remove(-1);
        // Two rows are left, so 5 lies past the end, as -1 lies before the start.
        model.replace(5, edited);
        QCOMPARE(titles(model), QStringList({"B/M", "C"}));
        QCOMPARE(removed.size(), 1);
    }

    // Callers may issue operations back to back and rely on each seeing the effect of those before
    // it.
    void operationsRunInTheOrderIssued()
    {
        // Issued without waiting: the read is queued behind both writes.
        auto first = store().insertQSO(row("A", "2024-01-01", "10:00"));
        auto second = store().insertQSO(row("B", "2024-01-01", "11:00"));
        // The update names id 1 although the insert that creates it may not have run yet. It
        // changes one row only because the operations run in turn.
        auto changed = store().updateQSO(1, {{"callsign", "A2"}});
        auto rows = store().getAllQSO();
        // Waiting for the last future is enough, since the earlier operations come first in the
        // queue. B leads because 11:00 is newer than the 10:00 of the updated row.
        QCOMPARE(callsigns(settled(rows).result()), QStringList({"B", "A2"}));
        QCOMPARE(first.result(), 1);
        QCOMPARE(second.result(), 2);
        QCOMPARE(changed.result(), 1);
    }

    // Both operations report the number of rows they changed. An id that matches nothing gives 0
    // and is not an error.
    void updateAndDelete()
    {
        const qint64 id = settled(store().insertQSO(fullQso().toMap())).result();
        QCOMPARE(settled(store().updateQSO(id + 7, {{"comment", "x"}})).result(), 0);
        QCOMPARE(settled(store().deleteQSO(id + 7)).result(), 0);

        // Writes the given keys only. An empty string is stored as an empty text, an invalid
        // QVariant as NULL, and the callsign, which is not in the map, keeps its value.
        QCOMPARE(settled(store().updateQSO(id, {{"comment", ""}, {"power", QVariant()}})).result(), 1);
        const QSO updated = settled(store().getAllQSOs()).result().value(0);
        QCOMPARE(updated.comment, std::optional<QString>(""));
        QCOMPARE(updated.power, std::nullopt);
        QCOMPARE(updated.callsign, QString("PA3XYZ"));

        QCOMPARE(settled(store().deleteQSO(id)).result(), 1);
        QVERIFY(settled(store().getAllQSOs()).result().isEmpty());
    }

    // The expected texts are SQLite's own messages without any addition, so a caller sees which
    // column was refused.
    void failuresReachTheCallerAndWriteNothing_data()
    {
        QTest::addColumn<QVariantMap>("map");
        QTest::addColumn<QString>("error");
        QVariantMap noMode = row("A", "2024-01-01", "10:00");
        noMode.remove("mode");
        QTest::newRow("required key missing") << noMode << "NOT NULL constraint failed: qsos.mode";
        QVariantMap nullCallsign = row("A", "2024-01-01", "10:00");
        nullCallsign.insert("callsign", QVariant());
        QTest::newRow("required key null") << nullCallsign << "NOT NULL constraint failed: qsos.callsign";
        QVariantMap unknown = row("A", "2024-01-01", "10:00");
        // The key comes back whole as a column name in the message, so it reached SQLite as one
        // identifier and its semicolon did not end the statement.
        unknown.insert("qth; DROP TABLE qsos", "x");
        QTest::newRow("unknown column") << unknown << "table qsos has no column named qth; DROP TABLE qsos";
        // With no columns given, the first NOT NULL column of the table is the one reported.
        QTest::newRow("empty map") << QVariantMap() << "NOT NULL constraint failed: qsos.callsign";
    }

    void failuresReachTheCallerAndWriteNothing()
    {
        QFETCH(QVariantMap, map);
        QFETCH(QString, error);
        QCOMPARE(failureOf(store().insertQSO(map)), error);
        QVERIFY(settled(store().getAllQSO()).result().isEmpty());
        // There is no row 1, yet the update fails instead of giving 0: an unknown column is
        // refused when the statement is prepared, before any row is looked for.
        QVERIFY(!failureOf(store().updateQSO(1, {{"nope", "x"}})).isEmpty());
    }

    void anOpeningFailureIsRetriedByTheNextOperation()
    {
        // A folder where the file should be: SQLite cannot open it.
        const QString path = m_context->documentPath("logbook.db");
        QVERIFY(QDir().mkpath(path));
        QVERIFY(!failureOf(store().getAllQSO()).isEmpty());
        // With the folder gone, the same store can open its file. The insert succeeds without a
        // reset, so the earlier failure was not remembered.
        QVERIFY(QDir(path).removeRecursively());
        QCOMPARE(settled(store().insertQSO(row("A", "2024-01-01", "10:00"))).result(), 1);
    }

    // Inserts a map without the optional keys and follows the NULLs back: they must become
    // std::nullopt, not empty texts.
    void nullOptionalsComeBackAbsent()
    {
        settled(store().insertQSO(row("A", "2024-01-01", "10:00"))).waitForFinished();
        const QList<QVariantMap> rows = settled(store().getAllQSO()).result();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("id").toLongLong(), 1);
        const QSO qso = QSO::fromMap(rows[0]);
        QCOMPARE(qso.id, std::optional<qint64>(1));
        QCOMPARE(qso.callsign, QString("A"));
        QCOMPARE(qso.band, QString("20m"));
        QCOMPARE(qso.frequency, std::nullopt);
        QCOMPARE(qso.power, std::nullopt);
        QCOMPARE(qso.operatorName, std::nullopt);
        QCOMPARE(qso.gridSquare, std::nullopt);
        QCOMPARE(qso.comment, std::nullopt);
    }

    // Converts a record to a map and back, first in memory and then through the store, where the
    // id is the one thing that may change.
    void mapRoundTrip()
    {
        const QSO qso = fullQso();
        const QVariantMap map = qso.toMap();
        // Ten texts and the id. The id key is present even for a record without one, and its value
        // is then an invalid QVariant.
        QCOMPARE(map.keys().size(), 11);
        for (const QString& key : QSO::keys())
            QVERIFY2(map.contains(key), qPrintable(key));
        QVERIFY(!map.value("id").isValid());
        // The key is "operator", as the database column is called, while the C++ member is
        // operatorName, since operator is a reserved word.
        QCOMPARE(map.value("operator").toString(), QString("Anna"));
        QCOMPARE(QSO::fromMap(map), qso);

        // Through the store: the same record with its new identity.
        const qint64 id = settled(store().insertQSO(map)).result();
        // The map handed to insertQSO() held an invalid id, and the store assigned one. Adding it
        // to the copy makes both kinds of read comparable with the input.
        QSO stored = qso;
        stored.id = id;
        QCOMPARE(QSO::fromMap(settled(store().getAllQSO()).result().value(0)), stored);
        QCOMPARE(settled(store().getAllQSOs()).result().value(0), stored);

        // An empty optional text stays empty and is not absent.
        QSO empty = qso;
        empty.comment = QString("");
        QCOMPARE(QSO::fromMap(empty.toMap()).comment, std::optional<QString>(""));
        // Missing keys: required texts empty, optional ones absent, no identity.
        const QSO bare = QSO::fromMap({});
        QCOMPARE(bare.id, std::nullopt);
        QCOMPARE(bare.callsign, QString());
        QCOMPARE(bare.comment, std::nullopt);
    }

    // insertSampleData() does not check whether the samples are there already, so a second call
    // adds another pair with new ids.
    void samplesAreInsertedInOrderEveryTime()
    {
        const QList<QSO> samples = store().sampleQSOs();
        QCOMPARE(samples.size(), 2);
        // The first sample takes its callsign from the configuration. The check that follows makes
        // sure that two empty strings have not been found equal.
        QCOMPARE(samples[0].callsign, m_context->app().config().makerCallsign);
        QVERIFY(!samples[0].callsign.isEmpty());
        QCOMPARE(samples[1].callsign, QString(LogbookData::kSecondSampleCallsign));
        QCOMPARE(samples[0].toMap().value("comment").toString(), QString("Sample QSO 1"));
        QCOMPARE(samples[1].toMap().value("gridSquare").toString(), QString("JN51"));

        QCOMPARE(settled(store().insertSampleData()).result(), (QList<qint64>{1, 2}));
        QCOMPARE(settled(store().insertSampleData()).result(), (QList<qint64>{3, 4}));
        const QList<QSO> stored = settled(store().getAllQSOs()).result();
        QCOMPARE(stored.size(), 4);
        // Rows 0 and 2 repeat the first sample, 1 and 3 the second, with ids 1 to 4 in storage
        // order.
        for (int i = 0; i < 4; ++i) {
            QSO expected = samples[i % 2];
            expected.id = i + 1;
            QCOMPARE(stored[i], expected);
        }
        // Newest first: the later time of the same day comes first.
        QCOMPARE(callsigns(settled(store().getAllQSO()).result()).first(), samples[1].callsign);
    }

    // The future of a successful export holds the path that was written; a failed one carries the
    // reason.
    void exportWritesTheFileOrReportsWhy()
    {
        settled(store().insertSampleData()).waitForFinished();
        const QString path = m_context->documentPath("logbook_export.csv");
        QCOMPARE(settled(exportLogbook(store(), LogbookExportFormat::Csv, path)).result(), path);
        const QByteArray csv = readFile(path);
        QVERIFY(csv.startsWith("Callsign,Date,Time"));
        // One line for the header and one for each of the two samples, the last of them ended by a
        // line feed as well.
        QCOMPARE(csv.count('\n'), 3);
        // The newest first, as the view shows them.
        QVERIFY(csv.split('\n')[1].startsWith(LogbookData::kSecondSampleCallsign));

        // A folder in the way of the target: the write fails with a reason.
        const QString blocked = m_context->documentPath("blocked.adi");
        QVERIFY(QDir().mkpath(blocked));
        QVERIFY(!failureOf(exportLogbook(store(), LogbookExportFormat::Adif, blocked)).isEmpty());
        // The folder in the way must survive the failed export and not be replaced by a file.
        QVERIFY(QFileInfo(blocked).isDir());
    }

    // Makes a copy of two rows, empties the logbook, copies again to the same path and expects the
    // second copy to be empty.
    void copyHoldsTheRowsAndReplacesAnEarlierOne()
    {
        settled(store().insertSampleData()).waitForFinished();
        const QString copy = m_context->documentPath("copies/logbook.db");
        QCOMPARE(settled(store().writeCopy(copy)).result(), copy);
        {
            // A second LogbookData is given the folder of the copy and looks for its database
            // there, so the copy needs the file name logbook.db. The block ends its use before the
            // next writeCopy() replaces the file.
            LogbookData copied(QFileInfo(copy).absolutePath(), "PD9VNX");
            QCOMPARE(settled(copied.getAllQSOs()).result().size(), 2);
        }
        settled(store().clearDatabase()).waitForFinished();
        QCOMPARE(failureOf(store().writeCopy(copy)), QString());
        LogbookData copied(QFileInfo(copy).absolutePath(), "PD9VNX");
        QVERIFY(settled(copied.getAllQSOs()).result().isEmpty());
    }

    // A copy that fails half-way (here: a full disk) leaves the earlier copy whole.
    void aFailedCopyKeepsTheEarlierOne()
    {
        settled(store().insertSampleData()).waitForFinished();
        // 256 KiB has room for one copy and is filled by at most 64 blocks of 4096 bytes. The test
        // is skipped where the small disk cannot be mounted.
        const SmallDisk disk(m_context->documentPath("small"), 256 * 1024);
        if (!disk.mounted())
            QSKIP("mounting a small tmpfs needs root");
        const QString copy = m_context->documentPath("small/logbook.db");
        QCOMPARE(settled(store().writeCopy(copy)).result(), copy);
        const QByteArray earlier = readFile(copy);
        QFile filler(m_context->documentPath("small/filler"));
        // Unbuffered, so that a full disk shows at once as a short write. With a buffer, write()
        // could go on reporting success for data that had not reached the disk.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        // With no space left the new copy cannot be written. The earlier file must then be
        // unchanged byte for byte, so the copy may not be written over it directly.
        QVERIFY(!failureOf(store().writeCopy(copy)).isEmpty());
        QCOMPARE(readFile(copy), earlier);
        // The listing is sorted by name and shows the filler and the earlier copy alone, so the
        // failed attempt left no partial file behind.
        QCOMPARE(QDir(m_context->documentPath("small")).entryList(QDir::Files),
                 (QStringList{"filler", "logbook.db"}));
    }
};

// Needs no window system, but does need the event loop of a core application, through which the
// model's results arrive.
QTEST_GUILESS_MAIN(TestLogbookData)
#include "tst_logbook_data.moc"
