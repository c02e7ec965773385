/*
 * Tests the database page and its update and clearing screens from tap to result. A test scripts
 * the fixture server's answers, fills tables through DatabaseHelper, pushes a screen and taps one
 * of its cards. The outcome is then read from three places: the notices in the order shown, the
 * row counts, and the lastUpdateDateTime preference. Downloads and clearing finish on the event
 * loop, so the checks that wait for them poll with the QTRY macros, while checks made straight
 * after a tap rely on the screen having reacted before the tap returned. Routes and holds
 * therefore have to be in place before the tap that needs them.
 */
#include "platform/preferences.h"
#include "radiodb/database_download.h"
#include "radiodb/database_helper.h"
#include "radiodb/radio_schema.h"
#include "radiodb/screens/database_screen.h"
#include "radiodb/screens/databasemaint2_screen.h"
#include "radiodb/screens/databasemaint_screen.h"
#include "support/future_wait.h"
#include "support/link_cards.h"
#include "support/radio_fixtures.h"
#include "support/screen_stack.h"
#include "support/test_context.h"
#include "ui/link_card.h"
#include "ui/navigator.h"
#include "ui/notice_queue.h"
#include "ui/progress_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <SQLiteCpp/Database.h>

namespace {

// Screens pushed above an empty root, as the Settings tab would push them, with every notice
// recorded and taken down at once so that a test sees the whole sequence without waiting.
struct ScreenFixture {
    // Must stay the first member: the two references below are bound to objects it owns, and
    // members are initialised in the order they are declared.
    ScreenStack stack{QSize(480, 800)};
    TestContext& context = stack.context();
    Navigator& navigator = stack.navigator();
    // Holds the texts in the order they were shown and is never emptied during a test, so the
    // expected sizes are running totals over all its taps.
    QStringList notices;

    ScreenFixture()
    {
        // The navigator is the context object, so the connection ends with it and the handler
        // cannot run for a navigator that is gone.
        QObject::connect(&NoticeQueue::of(&navigator), &NoticeQueue::shown, &navigator,
                         [this](const QString& text) {
                             notices << text;
                             // Queued rather than called directly, so the notice is dismissed only
                             // after the shown signal has reached its receivers and the queue is
                             // no longer in the middle of showing it.
                             QMetaObject::invokeMethod(
                                 &navigator, [this] { NoticeQueue::of(&navigator).dismissCurrent(); },
                                 Qt::QueuedConnection);
                         });
    }

    template <typename S> S* push(S* screen) { return stack.push(screen); }

    // Emits the card's signal itself, so the tap needs neither keyboard focus nor an active
    // window. The focus test sends real key events instead.
    static void tap(QWidget* screen, const QString& title, const QString& subtitle = {})
    {
        LinkCard* card = cardTitled(screen, title, subtitle);
        // QVERIFY2 returns from tap() only, not from the calling test. It also keeps a missing
        // card from being dereferenced in the next line.
        QVERIFY2(card, qPrintable(QStringLiteral("no card ") + title));
        emit card->activated();
    }

    // Waits for the count to be ready, so the number can be compared directly without polling.
    qint64 rows(const QString& table)
    {
        return settled(DatabaseHelper::instance().getRowCount(table)).result();
    }

    // Sets the answer for one table's JSON file, for example /repo/main/nxdn.json for nxdn. The
    // maintenance screen fetches from this path, which is apart from the one seed() uses.
    void route(const QString& table, int status, const QByteArray& body)
    {
        context.server().route(QStringLiteral("/repo/main/%1.json").arg(table), status, body);
    }

    // Fills a table by calling the store directly instead of going through a screen. That shows no
    // notice and leaves lastUpdate() empty, which the tests of failed runs depend on.
    void seed(const QString& table, const QByteArray& json)
    {
        context.server().route(QStringLiteral("/seed.json"), 200, json);
        // Waiting for the update matters when a test seeds twice: both calls use /seed.json, so
        // the first must have been read before the second changes the answer.
        settled(DatabaseHelper::instance().updateDatabase(
            table, QUrl(context.server().url(QStringLiteral("seed.json")))));
    }

    // Empty until a run started from a screen records its time, so a test can tell a recorded run
    // from a failed one without knowing the time itself.
    std::optional<QString> lastUpdate()
    {
        return context.preferences().getString(QStringLiteral("lastUpdateDateTime"));
    }
};

// The three RADIO_ID values differ, so all three rows are stored. A later count of 3 means the
// rows were kept, while the published database brings a radioid table with 1 row.
const QByteArray kThreeUsers =
    "[{\"CALLSIGN\":\"PD1AAA\",\"RADIO_ID\":1},{\"CALLSIGN\":\"PD1BBB\",\"RADIO_ID\":2},"
    "{\"CALLSIGN\":\"PD1CCC\",\"RADIO_ID\":3}]";

// Full path the download screen requests on the fixture server. It has to match exactly, since the
// tests also count the requests by it.
const QString kDatabaseFileRoute = QStringLiteral("/page/raw/refs/heads/main/radio_database.db");

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the table of
// rows for the test it is named after. Each test builds its own ScreenFixture, so notices, routes
// and screens do not carry over.
class TestDatabaseScreens : public QObject {
    Q_OBJECT

private slots:
    void replacementShowsItsStepsAndIsSearchedNext()
    {
        ScreenFixture f;
        f.seed(QStringLiteral("radioid"), kThreeUsers);
        f.context.server().routeFile(kDatabaseFileRoute, publishedDatabase(f.context.documentsDir()));

        auto* screen = f.push(new DatabaseScreen(f.context.app(), f.navigator));
        // Removes the wait between the steps, so the whole sequence fits easily within the time
        // QTRY_COMPARE keeps polling.
        screen->setPauseMs(0);
        f.tap(screen, QStringLiteral("Update Database"));
        const QStringList expected{"Downloading new Database", "Saving new Database", "Replace old Database",
                                   "New Database installed successful!", "Database successfully updated."};
        QTRY_COMPARE(f.notices, expected);
        QVERIFY(f.lastUpdate().has_value());
        // The search goes through the same DatabaseHelper instance that held the seeded rows. PD%
        // would match all three of those, so a single hit, PD0NEW, shows that the instance now
        // reads the new file.
        const RowSet found = settled(DatabaseHelper::instance().searchRadioID(QStringLiteral("callsign"),
                                                                              QStringLiteral("PD%")))
                                 .result();
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.value(0, QStringLiteral("CALLSIGN")).toString(), QStringLiteral("PD0NEW"));
        // Polled because the downloaded file may be removed a little after the last notice.
        QTRY_COMPARE(downloadFiles(f.context.documentsDir()), QStringList());
    }

    void secondTapDuringADownloadIsTurnedAway()
    {
        ScreenFixture f;
        f.seed(QStringLiteral("radioid"), kThreeUsers);
        f.context.server().routeFile(kDatabaseFileRoute, publishedDatabase(f.context.documentsDir()));
        // Keeps the first download unanswered, so the second tap is certain to fall while it is
        // still running.
        f.context.server().hold(kDatabaseFileRoute);
        auto* screen = f.push(new DatabaseScreen(f.context.app(), f.navigator));
        screen->setPauseMs(0);
        f.tap(screen, QStringLiteral("Update Database"));
        // Waits until the server has seen the first request. The same count is checked again after
        // the second tap, to show that the tap sent nothing.
        QTRY_COMPARE(f.context.server().requestsFor(kDatabaseFileRoute).size(), 1);
        f.tap(screen, QStringLiteral("Update Database"));
        // The extra parentheses are needed because the preprocessor would take the comma inside
        // the braces as separating macro arguments.
        QTRY_COMPARE(f.notices,
                     (QStringList{"Downloading new Database", "A database download is already running."}));
        QCOMPARE(f.context.server().requestsFor(kDatabaseFileRoute).size(), 1);

        f.context.server().release(kDatabaseFileRoute);
        // Two notices are there already, and the released run adds its remaining four: saving,
        // replacing, installed and updated, which makes 6.
        QTRY_COMPARE(f.notices.size(), 6);
        QCOMPARE(f.notices.last(), QStringLiteral("Database successfully updated."));
        QCOMPARE(f.rows(QStringLiteral("radioid")), 1);
        QTRY_COMPARE(downloadFiles(f.context.documentsDir()), QStringList());
        // The lock went with the run: the next tap downloads again.
        f.tap(screen, QStringLiteral("Update Database"));
        // A complete run shows five notices, so 6 + 5 = 11. The request count of 2 below covers
        // the first run and this one, with nothing from the refused tap.
        QTRY_COMPARE(f.notices.size(), 11);
        QCOMPARE(f.context.server().requestsFor(kDatabaseFileRoute).size(), 2);
        QCOMPARE(f.notices.last(), QStringLiteral("Database successfully updated."));
    }

    void failedDownloadKeepsTheOldDatabase_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("dropConnection");
        QTest::addColumn<QStringList>("notices");
        // A transfer that fails stops after the first notice, before anything is saved. An answer
        // with status 200 goes on to the replacing step, and there the file is found not to be a
        // database.
        const QStringList downloadOnly{"Downloading new Database"};
        const QStringList refused{"Downloading new Database", "Saving new Database", "Replace old Database",
                                  "The downloaded file is not a valid database; the current one is kept."};
        QTest::newRow("not found") << 404 << QByteArray("Not Found") << false << downloadOnly;
        // The status and body of this row go unused: dropConnection makes the test set up
        // routeDrop() instead of an ordinary answer.
        QTest::newRow("connection cut") << 200 << QByteArray() << true << downloadOnly;
        QTest::newRow("error page with 200")
            << 200 << QByteArray("<html>Too many requests</html>") << false << refused;
    }

    void failedDownloadKeepsTheOldDatabase()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, dropConnection);
        QFETCH(QStringList, notices);
        ScreenFixture f;
        f.seed(QStringLiteral("radioid"), kThreeUsers);
        if (dropConnection)
            f.context.server().routeDrop(kDatabaseFileRoute);
        else
            f.context.server().route(kDatabaseFileRoute, status, body, "application/octet-stream");

        auto* screen = f.push(new DatabaseScreen(f.context.app(), f.navigator));
        screen->setPauseMs(0);
        f.tap(screen, QStringLiteral("Update Database"));
        // For the rows that expect only the downloading notice, this can match while the request
        // is still under way. That is why the notices are compared once more at the end, after the
        // other checks have let time pass.
        QTRY_COMPARE(f.notices, notices);
        QTRY_COMPARE(downloadFiles(f.context.documentsDir()), QStringList());
        QCOMPARE(f.rows(QStringLiteral("radioid")), 3);
        // Seeding does not record a time, so any value here would come from the failed run.
        QVERIFY(!f.lastUpdate().has_value());
        QCOMPARE(f.notices, notices);
    }

    void networkTest_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("notice");
        QTest::newRow("page answers") << 200 << true << "Network test successful!";
        QTest::newRow("server error") << 503 << true << "Network test failed: 503";
        // Only the start of the text is expected, because the error description that follows it
        // comes from the network layer.
        QTest::newRow("no connection") << 0 << false << "Network test failed: ";
    }

    void networkTest()
    {
        QFETCH(int, status);
        QFETCH(bool, reachable);
        QFETCH(QString, notice);
        ScreenFixture f;
        f.context.server().route(QStringLiteral("/page"), status, "<html>repository</html>", "text/html");
        // The page address is part of the configuration an AppContext is built with, so this test
        // makes its own context instead of using the fixture's. It shares the fixture's documents
        // directory and preferences file.
        AppConfig config = TestContext::configFor(f.context.server());
        if (!reachable)
            config.dataRepoPage = FixtureServer::unreachableUrl(QStringLiteral("page"));
        AppContext app(config, f.context.documentsDir(),
                       std::make_unique<Preferences>(f.context.preferencesFile()),
                       std::make_unique<FakeUrlLauncher>());
        auto* screen = f.push(new DatabaseScreen(app, f.navigator));
        f.tap(screen, QStringLiteral("Test Network Connection"));
        QTRY_COMPARE(f.notices.size(), 1);
        QVERIFY2(f.notices.first().startsWith(notice), qPrintable(f.notices.first()));
        // With no HTTP status to report, the notice must still say something after the prefix, so
        // it has to be longer than the expected text.
        if (!reachable)
            QVERIFY(f.notices.first().size() > notice.size());
    }

    void maintenanceCardsListTheTablesInOrder_data()
    {
        QTest::addColumn<bool>("clearing");
        QTest::addColumn<QStringList>("cards");
        // The update cards for single tables all have this subtitle, so only their titles tell
        // them apart.
        const QString update = QStringLiteral("Download latest data from github and update local table.");
        QTest::newRow("update") << false
                                << QStringList{
                                       "Update all local Tables | Download latest data from github and "
                                       "update all tables.",
                                       "Update RadioID Table | " + update,
                                       "Update Hamvoip Table | " + update,
                                       "Update Dapnet Table | " + update,
                                       "Update Repeaters Table | " + update,
                                       "Update NXDN Table | " + update,
                                       "Update MAPS Table | " + update,
                                       "Update Hackerspaces Table | " + update};
        // The titles are compared with case: this screen writes Maps where the update screen
        // writes MAPS, and the two lists have to keep that difference.
        QTest::newRow("clear") << true
                               << QStringList{
                                      "Clear all Tables | Clear all local tables.",
                                      "Clear RadioID Table | Clear the local RadioID table.",
                                      "Clear Hamvoip Table | Clear the local Hamvoip table.",
                                      "Clear Dapnet Table | Clear the local Dapnet table.",
                                      "Clear Repeaters Table | Clear the local Repeaters table.",
                                      "Clear NXDN Table | Clear the local NXDN table.",
                                      "Clear Maps Table | Clear the local Maps table.",
                                      "Clear Hackerspaces Table | Clear the local Hackerspaces table."};
    }

    void maintenanceCardsListTheTablesInOrder()
    {
        QFETCH(bool, clearing);
        QFETCH(QStringList, cards);
        ScreenFixture f;
        // The two branches have different pointer types, and the conditional operator needs a
        // common one. Casting one branch to QWidget* is enough, as the other then converts by
        // itself.
        QWidget* screen = clearing ? static_cast<QWidget*>(f.push(new DatabaseMaint2Screen(f.context.app())))
                                   : f.push(new DatabaseMaintScreen(f.context.app(), f.navigator));
        QStringList texts;
        // findChildren() returns the cards in the order of the object tree, so the comparison
        // checks their order as well as their texts.
        for (LinkCard* card : screen->findChildren<LinkCard*>())
            texts << card->title() + " | " + card->subtitle();
        QCOMPARE(texts, cards);
    }

    void tableUpdateReplacesRowsAndKeepsTheLastNumbers()
    {
        ScreenFixture f;
        f.seed(QStringLiteral("radioid"), "[{\"CALLSIGN\":\"OLD\",\"RADIO_ID\":99}]");
        // The file has four entries: one carries an extra NICK key, and two share RADIO_ID 3. Two
        // rows are expected in the table afterwards.
        f.route(QStringLiteral("radioid"), 200,
                "[{\"CALLSIGN\":\"PD1AAA\",\"RADIO_ID\":1},{\"CALLSIGN\":\"PD1BBB\",\"RADIO_ID\":2,\"NICK\":"
                "\"x\"},"
                "{\"CALLSIGN\":\"PD1CCC\",\"RADIO_ID\":3},{\"CALLSIGN\":\"PD1CCD\",\"RADIO_ID\":3}]");
        auto* screen = f.push(new DatabaseMaintScreen(f.context.app(), f.navigator));
        f.tap(screen, QStringLiteral("Update RadioID Table"));
        QTRY_COMPARE(f.notices, QStringList{"radioid database updated!"});
        QCOMPARE(f.rows(QStringLiteral("radioid")), 2);
        QVERIFY(f.lastUpdate().has_value());
        // The first dialog has to be gone before the next tap, or the checks below could be
        // reading the old one.
        QTRY_VERIFY(!screen->progressDialog());

        // The next update's dialog opens with the numbers the last one ended with.
        f.context.server().hold(QStringLiteral("/repo/main/radioid.json"));
        f.tap(screen, QStringLiteral("Update RadioID Table"));
        // Checked without polling, since the dialog opens within the tap. The held download keeps
        // new progress from replacing the numbers it opened with.
        QVERIFY(screen->progressDialog());
        QCOMPARE(screen->progressDialog()->message(), QStringLiteral("Updating radioid database..."));
        // The total of 4 is the number of entries in the file, not the 2 rows that were stored.
        QCOMPARE(screen->progressDialog()->countText(), QStringLiteral("3 / 4"));
        f.context.server().release(QStringLiteral("/repo/main/radioid.json"));
        // Lets the second run finish before the fixture and its server are destroyed.
        QTRY_COMPARE(f.notices.size(), 2);
    }

    void failedTableUpdateKeepsTheRows_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The body is a valid empty array, so it is the status alone that has to make the update
        // fail.
        QTest::newRow("not found") << 404 << QByteArray("[]");
        QTest::newRow("object") << 200 << QByteArray("{}");
        // One complete entry comes before the break. Had the update stored what it could read, the
        // count would no longer be 3.
        QTest::newRow("cut off") << 200 << QByteArray("[{\"CALLSIGN\":\"X\",\"RADIO_ID\":5},");
    }

    void failedTableUpdateKeepsTheRows()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        ScreenFixture f;
        f.seed(QStringLiteral("nxdn"), kThreeUsers);
        f.route(QStringLiteral("nxdn"), status, body);
        auto* screen = f.push(new DatabaseMaintScreen(f.context.app(), f.navigator));
        f.tap(screen, QStringLiteral("Update NXDN Table"));
        QTRY_COMPARE(f.notices, QStringList{"Failed to update nxdn database"});
        // The old rows may only give way once the new file has proved usable, so all three seeded
        // rows are still there.
        QCOMPARE(f.rows(QStringLiteral("nxdn")), 3);
        QVERIFY(!f.lastUpdate().has_value());
    }

    void updateAllGoesOnAfterAFailedTable()
    {
        ScreenFixture f;
        for (const char* table : {"dapnet", "hamvoip", "radioidmaps", "nxdn", "radioid", "hackerspaces"})
            f.route(QLatin1String(table), 200, oneRowOf(QLatin1String(table)));
        f.route(QStringLiteral("rptrs"), 500, "oops");
        // Replaces the one-row answer set in the loop above. The count of 3 at the end shows that
        // radioid, which comes after the failing rptrs, was really updated.
        f.route(QStringLiteral("radioid"), 200, kThreeUsers);
        auto* screen = f.push(new DatabaseMaintScreen(f.context.app(), f.navigator));
        f.tap(screen, QStringLiteral("Update all local Tables"));
        // One notice for each table in update order, then the closing one. A single failure
        // changes neither the closing text nor the recording of the time.
        const QStringList expected{"dapnet database updated!",        "hamvoip database updated!",
                                   "radioidmaps database updated!",   "nxdn database updated!",
                                   "Failed to update rptrs database", "radioid database updated!",
                                   "hackerspaces database updated!",  "All data updated!"};
        QTRY_COMPARE(f.notices, expected);
        QCOMPARE(f.rows(QStringLiteral("radioid")), 3);
        QTRY_VERIFY(!screen->progressDialog());
        QVERIFY(f.lastUpdate().has_value());
    }

    void updateAllWithEveryTableFailedRecordsNothing()
    {
        ScreenFixture f;
        // Egg 9 would be due but for the failed run.
        for (int egg = 1; egg <= 8; ++egg)
            f.context.app().preferences().setBool(QStringLiteral("easterEgg%1Found").arg(egg), true);
        // Takes the tables from the list the update itself uses, so a table added there fails here
        // too. The expected number of notices would then have to grow with it.
        for (const QString& table : DatabaseDownload::updateAllOrder())
            f.route(table, 500, "oops");
        auto* screen = f.push(new DatabaseMaintScreen(f.context.app(), f.navigator));
        // Taken after the screen is pushed, so an equal depth at the end means the run opened no
        // further screen, such as one for a found egg.
        const int depth = f.navigator.depth();
        f.tap(screen, QStringLiteral("Update all local Tables"));
        // Seven tables fail with a notice each, and the closing notice makes 8.
        QTRY_COMPARE(f.notices.size(), 8);
        QCOMPARE(f.notices.last(), QStringLiteral("Failed to update all data"));
        QTRY_VERIFY(!screen->progressDialog());
        QVERIFY(!f.lastUpdate().has_value());
        QCOMPARE(f.navigator.depth(), depth);
    }

    void clearingOneTable()
    {
        ScreenFixture f;
        f.seed(QStringLiteral("radioidmaps"), "[{\"locator\":\"1\"}]");
        // A row in a second table, to show that clearing one table leaves the others alone.
        f.seed(QStringLiteral("rptrs"), "[{\"id\":1}]");
        auto* screen = f.push(new DatabaseMaint2Screen(f.context.app()));
        f.context.server().hold(QStringLiteral("/never"));
        f.tap(screen, QStringLiteral("Clear Maps Table"));
        // Read straight after the tap, before the event loop runs again, so the dialog is still at
        // its starting state of 0 out of 1.
        QVERIFY(screen->clearingDialog());
        QCOMPARE(screen->clearingDialog()->message(), QStringLiteral("Clearing radioidmaps database..."));
        QCOMPARE(screen->clearingDialog()->countText(), QStringLiteral("0 / 1"));
        QCOMPARE(screen->clearingDialog()->barValue(), 0);
        QTRY_COMPARE(f.notices, QStringList{"radioidmaps database cleared!"});
        QCOMPARE(f.rows(QStringLiteral("radioidmaps")), 0);
        QCOMPARE(f.rows(QStringLiteral("rptrs")), 1);
        QVERIFY(f.lastUpdate().has_value());
    }

    void clearingAllTablesLeavesPublishedTables()
    {
        ScreenFixture f;
        f.seed(QStringLiteral("radioid"), kThreeUsers);
        // A second connection adds a table that the clearing screen has no card for. It is a
        // temporary, so it closes at the end of the statement and holds no lock when the clearing
        // starts. OPEN_READWRITE does not create a file, so the seeding has to come first.
        SQLite::Database(f.context.documentPath(QStringLiteral("radio_database.db")).toStdString(),
                         SQLite::OPEN_READWRITE)
            .exec("CREATE TABLE repeaterbookmaps (callsign TEXT); INSERT INTO repeaterbookmaps VALUES "
                  "('W1AW')");
        auto* screen = f.push(new DatabaseMaint2Screen(f.context.app()));
        f.tap(screen, QStringLiteral("Clear all Tables"));
        QTRY_COMPARE(f.notices, QStringList{"All databases cleared!"});
        QCOMPARE(f.rows(QStringLiteral("radioid")), 0);
        QCOMPARE(f.rows(QStringLiteral("repeaterbookmaps")), 1);
    }

    // Return on the database page's card opens the clearing screen; a second Return, meant for
    // nothing there, must not empty the tables. The cards are still reached by Tab.
    void theClearingScreenOpensWithNoCardToPress()
    {
        ScreenFixture f;
        f.seed(QStringLiteral("radioid"), kThreeUsers);
        auto* page = f.push(new DatabaseScreen(f.context.app(), f.navigator));
        // Key events and focus depend on an active window, so the window is activated and waited
        // for before the card gets the focus.
        f.navigator.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.navigator));
        LinkCard* opener = cardTitled(page, QStringLiteral("Database Maintenance"),
                                      QStringLiteral("Clear Database Tables."));
        QVERIFY(opener);
        opener->setFocus(Qt::TabFocusReason);
        QTest::keyClick(opener, Qt::Key_Return);
        auto* clearing = qobject_cast<DatabaseMaint2Screen*>(f.navigator.top());
        QVERIFY(clearing);
        // The window has the keys where the screen put them, once the screen below has gone.
        f.navigator.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.navigator));

        QWidget* focused = QApplication::focusWidget();
        // A null focus widget fails here, since isAncestorOf() returns false for it, and so never
        // reaches the objectName() call in the next check.
        QVERIFY(focused == clearing || clearing->isAncestorOf(focused));
        QVERIFY2(!qobject_cast<LinkCard*>(focused), qPrintable(focused->objectName()));
        QTest::keyClick(focused, Qt::Key_Return);
        // Asks for the focus widget again, in case the first Return moved the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!clearing->clearingDialog());
        QCOMPARE(f.rows(QStringLiteral("radioid")), 3);
        QCOMPARE(f.notices, QStringList());

        LinkCard* clearAll = cardTitled(clearing, QStringLiteral("Clear all Tables"));
        // The limit of ten steps ends the loop if Tab never reaches the card, and the comparison
        // after it then reports the failure.
        for (int step = 0; step < 10 && QApplication::focusWidget() != clearAll; ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), clearAll);
        QTest::keyClick(clearAll, Qt::Key_Return);
        QTRY_COMPARE(f.notices, QStringList{"All databases cleared!"});
        QCOMPARE(f.rows(QStringLiteral("radioid")), 0);
    }

    void clearingFailsWholeWhenATableIsMissing()
    {
        ScreenFixture f;
        f.seed(QStringLiteral("radioid"), kThreeUsers);
        // Dropping one table makes the clearing of all tables fail part of the way. radioid must
        // still have its 3 rows afterwards, so the tables are cleared together or not at all.
        SQLite::Database(f.context.documentPath(QStringLiteral("radio_database.db")).toStdString(),
                         SQLite::OPEN_READWRITE)
            .exec("DROP TABLE hackerspaces");
        auto* screen = f.push(new DatabaseMaint2Screen(f.context.app()));
        f.tap(screen, QStringLiteral("Clear all Tables"));
        QTRY_COMPARE(f.notices, QStringList{"Failed to clear all databases"});
        QCOMPARE(f.rows(QStringLiteral("radioid")), 3);
        QVERIFY(!f.lastUpdate().has_value());

        // Clearing only the missing table is reported as a failure too, under that table's own
        // name.
        f.tap(screen, QStringLiteral("Clear Hackerspaces Table"));
        QTRY_COMPARE(f.notices.last(), QStringLiteral("Failed to clear hackerspaces database"));
    }
};

// Provides main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestDatabaseScreens)
#include "tst_database_screens.moc"
