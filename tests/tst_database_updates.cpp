/*
 * Runs database updates, clearings and whole-file downloads against a local test server, then
 * checks the rows, signals, recorded change time and files left behind. A test first makes a
 * TestContext, seeds the store through one table update, sets the server's routes and then starts
 * the operation. Its future is waited for before results are read. The store is one shared
 * instance, so helpers reach it through store(), while server, preferences and documents directory
 * come from the context. Table failures arrive as outcomes inside a result; download failures
 * arrive as exceptions in the future.
 */
#include "platform/preference_keys.h"
#include "platform/preferences.h"
#include "radiodb/database_download.h"
#include "radiodb/database_downloader.h"
#include "radiodb/database_helper.h"
#include "radiodb/download_errors.h"
#include "radiodb/radio_database_maintenance.h"
#include "radiodb/radio_schema.h"
#include "radiodb/table_updater.h"
#include "support/future_wait.h"
#include "support/radio_fixtures.h"
#include "support/test_context.h"
#include "support/test_files.h"

#include <QDir>
#include <QTest>
#include <SQLiteCpp/Database.h>

namespace {

using Progress = QPair<qint64, qint64>;

// Keys 1 to 3 stay clear of key 99, used by the tests that seed an older row, so a merge cannot
// overwrite that row by chance.
const QByteArray kThreeUsers =
    "[{\"CALLSIGN\":\"PD1AAA\",\"RADIO_ID\":1},{\"CALLSIGN\":\"PD1BBB\",\"RADIO_ID\":2},"
    "{\"CALLSIGN\":\"PD1CCC\",\"RADIO_ID\":3}]";

const QString kDatabaseFileRoute = QStringLiteral("/page/raw/refs/heads/main/radio_database.db");

DatabaseHelper& store()
{
    return DatabaseHelper::instance();
}

qint64 rows(const QString& table)
{
    return settled(store().getRowCount(table)).result();
}

void routeTable(TestContext& context, const QString& table, int status, const QByteArray& body)
{
    // For nxdn this serves /repo/main/nxdn.json. Routing the same table again replaces the earlier
    // answer, which lets a test set up all tables and then change one.
    context.server().route(QStringLiteral("/repo/main/%1.json").arg(table), status, body);
}

void seed(TestContext& context, const QString& table, const QByteArray& json)
{
    // The seed has its own path, so it leaves the table routes alone, but it still counts as one
    // request to the server. It also goes straight to the store, past the maintenance service, so
    // seeding records no change time.
    context.server().route(QStringLiteral("/seed.json"), 200, json);
    QCOMPARE(
        failureOf(store().updateDatabase(table, QUrl(context.server().url(QStringLiteral("seed.json"))))),
        QString());
}

// Files in the documents directory besides the database: a finished run leaves none.
QStringList leftOverFiles(const TestContext& context)
{
    QStringList files = QDir(context.documentsDir()).entryList(QDir::Files);
    files.removeAll(QStringLiteral("radio_database.db"));
    return files;
}

// Everything an updater announces, in order.
struct UpdaterLog {
    QStringList events;
    QList<Progress> progress;

    // The connections capture this log's address, so it must not be copied or moved and must live
    // as long as the updater can still signal.
    explicit UpdaterLog(TableUpdater& updater)
    {
        QObject::connect(&updater, &TableUpdater::tableStarted, &updater,
                         [this](const QString& table) { events << QStringLiteral("start ") + table; });
        QObject::connect(&updater, &TableUpdater::progress, &updater, [this](qint64 done, qint64 total) {
            progress.append({done, total});
        });
        QObject::connect(
            &updater, &TableUpdater::tableFinished, &updater, [this](const TableOutcome& outcome) {
                events << (outcome.succeeded() ? QStringLiteral("updated ") : QStringLiteral("failed ")) +
                              outcome.table;
            });
    }
};

std::optional<QString> lastChange(TestContext& context)
{
    // An empty optional means that no change has been recorded since the context was made.
    return context.preferences().getString(PreferenceKeys::lastUpdateDateTime());
}

// One change of the maintenance service, set up to succeed or to fail, and its future.
QFuture<void> change(TestContext& context, RadioDatabaseMaintenance& maintenance, const QString& kind,
                     bool succeeds, const QTemporaryDir& published)
{
    const QString table = QStringLiteral("nxdn");
    if (kind.startsWith(QLatin1String("update"))) {
        // All tables are routed even when one is updated, so the same setup serves both kinds. A
        // failing run gets 404 for each of them, leaving no table that could succeed and record a
        // time.
        for (const QString& name : DatabaseDownload::updateAllOrder())
            routeTable(context, name, succeeds ? 200 : 404, succeeds ? oneRowOf(name) : "Not Found");
        QFuture<TableUpdateResult> run =
            kind == QLatin1String("update all") ? maintenance.updateAll() : maintenance.updateTable(table);
        // The continuation drops the result to give all kinds one future type. A failed table is
        // therefore invisible in the returned future, and callers must look at the signals or the
        // recorded time instead.
        return run.then(QtFuture::Launch::Sync, [](const TableUpdateResult&) {});
    }
    // The table is dropped through a second, temporary connection that closes at the end of the
    // statement, before the clearing begins.
    if (kind.startsWith(QLatin1String("clear"))) {
        // A table gone from the file fails the clearing, all of it for the whole database.
        if (!succeeds)
            SQLite::Database(store().databasePath().toStdString(), SQLite::OPEN_READWRITE)
                .exec("DROP TABLE nxdn");
        return kind == QLatin1String("clear all") ? maintenance.clearAll() : maintenance.clearTable(table);
    }
    // The caller owns the published directory, so the served file outlives this function and is
    // still there while the returned future runs. The failing variant answers 200 with HTML, so
    // the file's content has to cause the failure.
    if (succeeds)
        context.server().routeFile(kDatabaseFileRoute, publishedDatabase(published.path()));
    else
        context.server().route(kDatabaseFileRoute, 200, "<html>busy</html>", "text/html");
    return maintenance.downloadDatabase();
}

} // namespace

class TestDatabaseUpdates : public QObject {
    Q_OBJECT

private slots:
    void everyChangeRecordsItsTimeOnlyWhenItSucceeds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("succeeds");
        // Five kinds, each succeeding and failing, make ten rows.
        for (const char* kind : {"update one", "update all", "clear one", "clear all", "download"}) {
            QTest::addRow("%s", kind) << kind << true;
            QTest::addRow("%s, failed", kind) << kind << false;
        }
    }

    void everyChangeRecordsItsTimeOnlyWhenItSucceeds()
    {
        QFETCH(QString, kind);
        QFETCH(bool, succeeds);
        TestContext context;
        seed(context, QStringLiteral("nxdn"), kThreeUsers);
        RadioDatabaseMaintenance maintenance(context.app(), store());
        // A table's change is recorded before the screens hear that it ended.
        QList<bool> recordedWhenTableEnded;
        // The handler reads the preferences at the moment of the signal. A look after the run
        // could not tell whether the time was recorded before or after it.
        connect(&maintenance, &RadioDatabaseMaintenance::tableFinished, &maintenance,
                [&] { recordedWhenTableEnded << lastChange(context).has_value(); });

        const QTemporaryDir published;
        const QString failure = failureOf(change(context, maintenance, kind, succeeds, published));
        QCOMPARE(lastChange(context).has_value(), succeeds);
        // Updates report a failed table through the signal, not the future, so the first signal is
        // judged. For "update all" this also shows that the time is already there when the first
        // table ends, not just after the last. Clearings and downloads do put their failure in the
        // future.
        if (kind.startsWith(QLatin1String("update")))
            QCOMPARE(recordedWhenTableEnded.first(), succeeds);
        else
            QCOMPARE(failure.isEmpty(), succeeds);
    }

    // A page that clears the database may be closed at once; the store clears all the same, and
    // the change must be recorded all the same.
    void aChangeIsRecordedWhenItsPageClosesFirst_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("clear one") << "clear one";
        QTest::newRow("clear all") << "clear all";
    }
    void aChangeIsRecordedWhenItsPageClosesFirst()
    {
        QFETCH(QString, kind);
        TestContext context;
        seed(context, QStringLiteral("nxdn"), kThreeUsers);
        auto* maintenance = new RadioDatabaseMaintenance(context.app(), store());
        const QTemporaryDir published;
        const QFuture<void> cleared = change(context, *maintenance, kind, true, published);
        // The service is deleted while its future is still held and has not been waited for, as
        // when a page closes during the clearing.
        delete maintenance;
        // Waiting for a later job of the store lets the clearing end without relying on the future
        // from the deleted service.
        settledAfterEarlierJobs(store().getRowCount(QStringLiteral("nxdn")));
        QCOMPARE(rows(QStringLiteral("nxdn")), 0);
        // The recording may follow the clearing by a turn of the event loop, so this polls instead
        // of checking once.
        QTRY_VERIFY(lastChange(context).has_value());
    }

    void oneTableReplacesItsRowsAndReportsProgressToTheEnd()
    {
        TestContext context;
        seed(context, QStringLiteral("radioid"), "[{\"CALLSIGN\":\"OLD\",\"RADIO_ID\":99}]");
        routeTable(context, QStringLiteral("radioid"), 200, kThreeUsers);
        TableUpdater updater(store(), context.app().config());
        UpdaterLog log(updater);

        const TableUpdateResult result = settled(updater.updateTable(QStringLiteral("radioid"))).result();
        QCOMPARE(log.events, (QStringList{"start radioid", "updated radioid"}));
        QCOMPARE(result.outcomes.size(), 1);
        // Three rows were read and three written; the seeded OLD row counts in neither number.
        QCOMPARE(result.outcomes[0].summary.written, 3);
        QCOMPARE(result.outcomes[0].summary.total, 3);
        QCOMPARE(result.failedTables(), QStringList());
        // A single-table result leaves this flag unset even on success, whereas updateAll sets it
        // once at least one table has succeeded.
        QVERIFY(!result.recordUpdateTime);
        QVERIFY(!log.progress.isEmpty());
        QCOMPARE(log.progress.last(), Progress(3, 3));
        // Three rows, not four, show that row 99 was replaced rather than kept beside the new
        // ones.
        QCOMPARE(rows(QStringLiteral("radioid")), 3);
    }

    void updateAllGoesOnAfterAFailedTable()
    {
        TestContext context;
        for (const QString& table : DatabaseDownload::updateAllOrder())
            routeTable(context, table, 200, oneRowOf(table));
        // These two routes override the one-row answers above: rptrs fails in the middle of the
        // run, and radioid brings three rows so that its progress can be told from the others.
        routeTable(context, QStringLiteral("rptrs"), 500, "oops");
        routeTable(context, QStringLiteral("radioid"), 200, kThreeUsers);
        TableUpdater updater(store(), context.app().config());
        UpdaterLog log(updater);

        const TableUpdateResult result = settled(updater.updateAll()).result();
        // Start and end alternate in the expected list, so a table must end before the next one
        // starts, and the tables after rptrs must still run.
        QStringList expected;
        for (const QString& table : DatabaseDownload::updateAllOrder())
            expected << QStringLiteral("start ") + table
                     << (table == QLatin1String("rptrs") ? QStringLiteral("failed ")
                                                         : QStringLiteral("updated ")) +
                            table;
        QCOMPARE(log.events, expected);
        QCOMPARE(result.outcomes.size(), 7);
        QCOMPARE(result.failedTables(), QStringList{"rptrs"});
        // Outcomes keep the update order, and rptrs is fifth in it, hence index 4. Reordering the
        // tables means changing this index.
        QCOMPARE(result.outcomes[4].failure, QStringLiteral("Failed to load data"));
        QVERIFY(result.recordUpdateTime);
        QCOMPARE(rows(QStringLiteral("radioid")), 3);
        // Only radioid has three rows, so this pair must come from it, somewhere before the end.
        QVERIFY(log.progress.contains(Progress(3, 3)));
        // The last table, hackerspaces, brings one row.
        QCOMPARE(log.progress.last(), Progress(1, 1));
        // Six successes and one failure are neither extreme, so both questions must answer no.
        QVERIFY(!result.allSucceeded());
        QVERIFY(!result.noneSucceeded());
    }

    void updateAllWithEveryTableFailedIsNoChange()
    {
        TestContext context;
        for (const QString& table : DatabaseDownload::updateAllOrder())
            routeTable(context, table, 404, "Not Found");
        TableUpdater updater(store(), context.app().config());
        const TableUpdateResult result = settled(updater.updateAll()).result();
        QCOMPARE(result.failedTables(), DatabaseDownload::updateAllOrder());
        QVERIFY(result.noneSucceeded());
        // With no table changed there is no time to record, unlike the run above where one failure
        // among seven still counted as a change.
        QVERIFY(!result.recordUpdateTime);
    }

    void failedTableKeepsItsRows_data()
    {
        QTest::addColumn<bool>("dropConnection");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("failure");
        QTest::newRow("not found") << false << 404 << "Failed to load data";
        // The status is unused when the connection is cut. The empty text means that some message
        // must be reported, without fixing its wording.
        QTest::newRow("connection cut") << true << 0 << "";
    }

    void failedTableKeepsItsRows()
    {
        QFETCH(bool, dropConnection);
        QFETCH(int, status);
        QFETCH(QString, failure);
        TestContext context;
        seed(context, QStringLiteral("nxdn"), kThreeUsers);
        // The 404 answer carries a valid, empty JSON list, so the status alone has to stop the
        // update before it replaces the three rows with none.
        if (dropConnection)
            context.server().routeDrop(QStringLiteral("/repo/main/nxdn.json"));
        else
            routeTable(context, QStringLiteral("nxdn"), status, "[]");
        TableUpdater updater(store(), context.app().config());
        UpdaterLog log(updater);

        const TableUpdateResult result = settled(updater.updateTable(QStringLiteral("nxdn"))).result();
        QCOMPARE(log.events, (QStringList{"start nxdn", "failed nxdn"}));
        QCOMPARE(result.failedTables(), QStringList{"nxdn"});
        const QString reported = result.outcomes[0].failure;
        QVERIFY(!reported.isEmpty());
        if (!failure.isEmpty())
            QCOMPARE(reported, failure);
        QCOMPARE(rows(QStringLiteral("nxdn")), 3);
        QCOMPARE(leftOverFiles(context), QStringList());
    }

    void mergingFromALocalFileKeepsTheOtherRows()
    {
        TestContext context;
        seed(context, QStringLiteral("radioid"), "[{\"CALLSIGN\":\"OLD\",\"RADIO_ID\":99}]");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("radioid.json"));
        QVERIFY(writeFile(path, kThreeUsers));
        TableUpdater updater(store(), context.app().config());

        const TableUpdateResult result =
            settled(updater.updateTableFrom(QStringLiteral("radioid"), QUrl::fromLocalFile(path),
                                            ImportMode::Merge))
                .result();
        QCOMPARE(result.failedTables(), QStringList());
        // The old row 99 and the new rows 1, 2 and 3 make four; a replacing import would leave
        // three.
        QCOMPARE(rows(QStringLiteral("radioid")), 4);
        // Only the seed was fetched.
        QCOMPARE(context.server().requests().size(), 1);
    }

    void downloadInstallsTheFileAndReopensTheStore()
    {
        TestContext context;
        seed(context, QStringLiteral("radioid"), kThreeUsers);
        QTemporaryDir published;
        context.server().routeFile(kDatabaseFileRoute, publishedDatabase(published.path()));
        DatabaseDownloader downloader(context.app(), store());
        QList<DatabaseDownloader::Stage> stages;
        connect(&downloader, &DatabaseDownloader::stageStarted, &downloader,
                [&](DatabaseDownloader::Stage stage) { stages << stage; });

        QCOMPARE(failureOf(downloader.run()), QString());
        QCOMPARE(stages, (QList<DatabaseDownloader::Stage>{DatabaseDownloader::Stage::Downloading,
                                                           DatabaseDownloader::Stage::Installing}));
        // The pattern % matches any callsign, so the search returns the whole table. Finding just
        // PD0NEW shows that the store now reads the installed file and not the three seeded users.
        const RowSet found =
            settled(store().searchRadioID(QStringLiteral("callsign"), QStringLiteral("%"))).result();
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.value(0, QStringLiteral("CALLSIGN")).toString(), QStringLiteral("PD0NEW"));
        QCOMPARE(leftOverFiles(context), QStringList());
    }

    void secondDownloadIsTurnedAwayWhileOneRuns()
    {
        TestContext context;
        seed(context, QStringLiteral("radioid"), kThreeUsers);
        QTemporaryDir published;
        context.server().routeFile(kDatabaseFileRoute, publishedDatabase(published.path()));
        // Holding the route keeps the first download unfinished for as long as the test needs,
        // with no dependence on timing.
        context.server().hold(kDatabaseFileRoute);
        DatabaseDownloader first(context.app(), store());
        DatabaseDownloader second(context.app(), store());
        int secondStages = 0;
        connect(&second, &DatabaseDownloader::stageStarted, &second, [&] { ++secondStages; });

        const QFuture<void> running = first.run();
        // The request has to reach the server before the second run starts; only then is the first
        // one surely under way.
        QTRY_COMPARE(context.server().requestsFor(kDatabaseFileRoute).size(), 1);
        bool busy = false;
        try {
            // Waiting on a failed future rethrows its exception here, which lets the catch clause
            // check the type and not just the message.
            settled(second.run()).waitForFinished();
        } catch (const DownloadBusyError&) {
            busy = true;
        }
        QVERIFY(busy);
        // The second run is turned away before its downloading stage is announced, so its listener
        // hears nothing.
        QCOMPARE(secondStages, 0);

        context.server().release(kDatabaseFileRoute);
        QCOMPARE(failureOf(running), QString());
        QCOMPARE(rows(QStringLiteral("radioid")), 1);
        QCOMPARE(leftOverFiles(context), QStringList());
        // The lock ended with the run.
        QCOMPARE(failureOf(second.run()), QString());
        // One request belongs to the first run and one to the last; the refused attempt never
        // reached the server.
        QCOMPARE(context.server().requestsFor(kDatabaseFileRoute).size(), 2);
    }

    void refusedFileIsToldApart()
    {
        TestContext context;
        seed(context, QStringLiteral("radioid"), kThreeUsers);
        // The answer has status 200, so the transfer succeeds and the content check must refuse
        // it. The separate exception type lets callers tell this from a network failure.
        context.server().route(kDatabaseFileRoute, 200, "<html>busy</html>", "text/html");
        DatabaseDownloader downloader(context.app(), store());
        bool refused = false;
        try {
            settled(downloader.run()).waitForFinished();
        } catch (const DatabaseRefusedError&) {
            refused = true;
        }
        QVERIFY(refused);
        QCOMPARE(rows(QStringLiteral("radioid")), 3);
    }

    void failedDownloadKeepsTheLiveFile_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("dropConnection");
        QTest::addColumn<bool>("reachedInstall");
        QTest::addColumn<QString>("failure");
        QTest::newRow("not found") << 404 << QByteArray("Not Found") << false << false << "404";
        QTest::newRow("connection cut") << 200 << QByteArray() << true << false << "";
        // This row alone gets past the transfer, since its status is 200, and is refused in the
        // installing stage.
        QTest::newRow("error page with 200") << 200 << QByteArray("<html>Too many requests</html>") << false
                                             << true << "not an SQLite database";
    }

    void failedDownloadKeepsTheLiveFile()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, dropConnection);
        QFETCH(bool, reachedInstall);
        QFETCH(QString, failure);
        TestContext context;
        seed(context, QStringLiteral("radioid"), kThreeUsers);
        if (dropConnection)
            context.server().routeDrop(kDatabaseFileRoute);
        else
            context.server().route(kDatabaseFileRoute, status, body, "application/octet-stream");
        DatabaseDownloader downloader(context.app(), store());
        int stages = 0;
        connect(&downloader, &DatabaseDownloader::stageStarted, &downloader, [&] { ++stages; });

        const QString reported = failureOf(downloader.run());
        QVERIFY(!reported.isEmpty());
        // An empty expected text is contained in any string, so for the cut connection the check
        // above, that something was reported, does the work.
        QVERIFY2(reported.contains(failure), qPrintable(reported));
        // Downloading is announced in each case, which makes one stage; a transfer that completes
        // adds Installing and makes two.
        QCOMPARE(stages, reachedInstall ? 2 : 1);
        // The count goes through the store, so it shows both that the old file is intact and that
        // the store can still read it after the failure.
        QCOMPARE(rows(QStringLiteral("radioid")), 3);
        QCOMPARE(leftOverFiles(context), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestDatabaseUpdates)
#include "tst_database_updates.moc"
