/*
 * Tests the radio database store and the importer, download and work-file code around it. Most
 * tests create a TestContext, which binds the shared store to a fresh directory and a local HTTP
 * server, then start operations through store() and wait for their futures with settled() or
 * failureOf(). rawFile() opens the same database on a second connection, to prepare a state the
 * store would not make itself or to look at the result. The tests for a full database and for a
 * shrinking file call the importer directly on a database of their own.
 */
#include "platform/progress_relay.h"
#include "radiodb/database_download.h"
#include "radiodb/database_helper.h"
#include "radiodb/json_table_importer.h"
#include "radiodb/radio_schema.h"
#include "radiodb/work_file.h"
#include "support/future_wait.h"
#include "support/test_context.h"
#include "support/test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>
#include <thread>

namespace {

// There is one store per process and a TestContext decides which directory it works in, so a test
// needs its context before it calls this.
DatabaseHelper& store()
{
    return DatabaseHelper::instance();
}

// Collects one column in row order. Null cells become "<null>", so a comparison can tell them from
// empty text.
QStringList column(const RowSet& rows, const QString& name)
{
    QStringList values;
    const int index = rows.columnIndex(name);
    for (qsizetype row = 0; row < rows.size(); ++row)
        values << (rows.isNull(row, index) ? QStringLiteral("<null>") : rows.value(row, index).toString());
    return values;
}

// Whether a new connection is refused a read at once: so it is while a writer waits for the
// readers to finish, holding the file for itself next.
bool newReadersAreTurnedAway(const QString& databasePath)
{
    // Opening a database takes no lock yet; it is the SELECT that needs one. No busy timeout is
    // set on the probe, so it gets its answer at once.
    try {
        SQLite::Database probe(databasePath.toStdString(), SQLite::OPEN_READONLY);
        probe.execAndGet("SELECT COUNT(*) FROM sqlite_master");
        return false;
    } catch (const SQLite::Exception& error) {
        // Any other error counts as "no", so a missing or damaged file cannot pass for a waiting
        // writer.
        return error.getErrorCode() == SQLITE_BUSY;
    }
}

// Opens the file behind the store's back, as a published or older file would have been made.
SQLite::Database rawFile(const TestContext& context)
{
    // Creates the file when the store has not opened it yet, which lets a test put an older layout
    // in place first.
    return SQLite::Database(context.documentPath(QStringLiteral("radio_database.db")).toStdString(),
                            SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
}

// Reads the number through a connection that closes again at the end of the statement, so it
// cannot hold up the store afterwards.
int userVersion(const TestContext& context)
{
    return rawFile(context).execAndGet("PRAGMA user_version").getInt();
}

// Files in the documents directory besides the database: a table download must leave none.
QStringList leftOverFiles(const TestContext& context)
{
    // Hidden files are not in this list, since QDir::Files alone leaves them out.
    QStringList files = QDir(context.documentsDir()).entryList(QDir::Files);
    files.removeAll(QStringLiteral("radio_database.db"));
    return files;
}

// Fills radioid through the store with the given rows (JSON objects).
void seedRadioId(TestContext& context, const QByteArray& objects)
{
    // The brackets are added here, so callers pass bare objects separated by commas. The route is
    // replaced at each call, and a test can seed more than once.
    context.server().route(QStringLiteral("/seed.json"), 200, "[" + objects + "]");
    // A failing QCOMPARE leaves only this helper: the failure is recorded, but the calling test
    // carries on.
    QCOMPARE(failureOf(store().updateDatabase(QStringLiteral("radioid"),
                                              QUrl(context.server().url(QStringLiteral("seed.json"))))),
             QString());
}

// count radioid rows with ids from firstId, padded so that they take room on disk.
QByteArray manyUsers(int count, int firstId)
{
    QByteArray json = "[";
    for (int i = 0; i < count; ++i) {
        // The comma goes before each object but the first. With manyUsers(5000, 100) the ids run
        // from 100 to 5099 and the callsigns from NEW0 to NEW4999.
        json += (i ? ",{" : "{") + QByteArray("\"CALLSIGN\":\"NEW") + QByteArray::number(i) +
                "\",\"CITY\":\"" + QByteArray(60, 'c') +
                "\",\"RADIO_ID\":" + QByteArray::number(firstId + i) + "}";
    }
    return json + "]";
}

// The condition is pasted into the statement as it is, so pass only fixed text.
qint64 countRows(SQLite::Database& db, const char* where = "")
{
    return db.execAndGet(std::string("SELECT COUNT(*) FROM radioid ") + where).getInt64();
}

// Four users picked for the searches below: two callsigns where one is the start of the other in
// another case, two spellings of one country, a null city, null and empty states, apostrophes and
// letters outside ASCII. DL2XYZ comes third here but has the highest id, which makes the order of
// results visible.
const QByteArray kUsers =
    "{\"CALLSIGN\":\"PD1ABC\",\"CITY\":\"Utrecht\",\"COUNTRY\":\"NETHERLANDS\",\"FIRST_NAME\":\"Jan\",\"LAST_"
    "NAME\":\"de Vries\",\"RADIO_ID\":2041001,\"STATE\":null},\n"
    "{\"CALLSIGN\":\"pd1abcd\",\"CITY\":\"Delft\",\"COUNTRY\":\"Netherlands\",\"FIRST_NAME\":\"Anna\",\"LAST_"
    "NAME\":\"Bakker\",\"RADIO_ID\":2041002,\"STATE\":null},\n"
    "{\"CALLSIGN\":\"DL2XYZ\",\"CITY\":null,\"COUNTRY\":\"Germany\",\"FIRST_NAME\":\"Jürgen\",\"LAST_NAME\":"
    "\"Müller\",\"RADIO_ID\":2621003,\"STATE\":\"Bayern\"},\n"
    "{\"CALLSIGN\":\"G4O'K\",\"CITY\":\"Leeds\",\"COUNTRY\":\"United "
    "Kingdom\",\"FIRST_NAME\":\"Seán\",\"LAST_NAME\":\"O'Neill\",\"RADIO_ID\":2341004,\"STATE\":\"\"}";

} // namespace

// The class has no members: each test creates the directory or context it needs, so the tests can
// run alone or in another order.
class TestDatabaseHelper : public QObject {
    Q_OBJECT

private slots:
    void newFileGetsTablesAndVersion()
    {
        TestContext context;
        // The first count opens the new file, and asking every table of the schema proves that all
        // of them were made and are empty.
        for (const QString& table : RadioSchema::tableNames())
            QCOMPARE(settled(store().getRowCount(table)).result(), 0);
        QCOMPARE(userVersion(context), 1);
        // The published-only table is not made by the app.
        QVERIFY(!failureOf(store().getRowCount(QStringLiteral("repeaterbookmaps"))).isEmpty());
    }

    void versionZeroFileKeepsItsRows()
    {
        TestContext context;
        {
            // A new SQLite file has user_version 0. The inner block closes this connection before
            // the store opens the file.
            SQLite::Database db = rawFile(context);
            db.exec("CREATE TABLE radioid (CALLSIGN TEXT, CITY TEXT, COUNTRY TEXT, FIRST_NAME TEXT, "
                    "LAST_NAME TEXT, "
                    "RADIO_ID INTEGER PRIMARY KEY, STATE TEXT, EXTRA TEXT)");
            db.exec("INSERT INTO radioid (CALLSIGN, RADIO_ID, EXTRA) VALUES ('PD1ABC', 1, 'kept')");
        }
        // The row is still there after opening, so the existing table was kept.
        QCOMPARE(settled(store().getRowCount(QStringLiteral("radioid"))).result(), 1);
        // A table the file did not have was added beside the old one.
        QCOMPARE(settled(store().getRowCount(QStringLiteral("hackerspaces"))).result(), 0);
        QCOMPARE(userVersion(context), 1);
        const RowSet rows = settled(store().queryAllRows(QStringLiteral("radioid"))).result();
        // EXTRA is no column of the app's own. Had the table been made anew and its rows copied,
        // this value would be gone.
        QCOMPARE(rows.value(0, QStringLiteral("EXTRA")).toString(), QStringLiteral("kept"));
    }

    void laterVersionIsOpenedUnchanged()
    {
        TestContext context;
        // A file with a version above 1 and no tables at all.
        rawFile(context).exec("PRAGMA user_version = 5");
        // No tables are made for such a file, so the count has nothing to read and fails.
        QVERIFY(!failureOf(store().getRowCount(QStringLiteral("radioid"))).isEmpty());
        // The number itself does not stay at 5: it reads 1 once the store has opened the file.
        QCOMPARE(userVersion(context), 1);
    }

    void updateSkipsUnusableElementsAndReportsProgress()
    {
        TestContext context;
        // Only the first and third of the six elements become rows. A member that is no column, an
        // element that is no object, a nested value and text in the integer key each cost their
        // whole element, while lower-case member names are accepted.
        context.server().route(
            QStringLiteral("/repo/main/radioid.json"), 200,
            "[{\"CALLSIGN\":\"PD1ABC\",\"RADIO_ID\":1},\n"
            "                                   "
            "{\"CALLSIGN\":\"PD2ABC\",\"RADIO_ID\":2,\"NICKNAME\":\"x\"},\n"
            "                                   {\"callsign\":\"PD3ABC\",\"radio_id\":3},\n"
            "                                   \"not an object\",\n"
            "                                   "
            "{\"CALLSIGN\":\"PD4ABC\",\"RADIO_ID\":4,\"CITY\":{\"nested\":true}},\n"
            "                                   {\"CALLSIGN\":\"PD5ABC\",\"RADIO_ID\":\"not a number\"}]");
        QList<QPair<qint64, qint64>> reports;
        QObject receiver;
        const ImportSummary summary =
            settled(store().updateDatabase(
                        QStringLiteral("radioid"),
                        QUrl(context.server().url(QStringLiteral("repo/main/radioid.json"))),
                        [&](qint64 done, qint64 total) {
                            reports.append({done, total});
                        },
                        &receiver))
                .result();
        // written counts the rows stored and total counts all elements of the array, including the
        // one that is no object.
        QCOMPARE(summary.written, 2);
        QCOMPARE(summary.total, 6);
        // A report may still be waiting in the event loop when the future is finished, so the test
        // lets the loop run.
        QTRY_VERIFY(!reports.isEmpty());
        // The progress ends at the 2 rows written out of 6 elements, not at 6 of 6.
        QCOMPARE(reports.last(), (QPair<qint64, qint64>(2, 6)));
        // Each report must be higher than the one before: no repeats and no steps back.
        for (qsizetype i = 1; i < reports.size(); ++i)
            QVERIFY(reports[i].first > reports[i - 1].first);
        const RowSet rows = settled(store().queryAllRows(QStringLiteral("radioid"))).result();
        QCOMPARE(column(rows, QStringLiteral("CALLSIGN")), (QStringList{"PD1ABC", "PD3ABC"}));
    }

    void updateReplacesRowsWithTheSameKey()
    {
        TestContext context;
        // Both objects have the key 7, so the second has to take the place of the first within a
        // single import.
        seedRadioId(
            context,
            "{\"CALLSIGN\":\"OLD\",\"RADIO_ID\":7,\"CITY\":\"Gouda\"},{\"CALLSIGN\":\"NEW\",\"RADIO_ID\":7}");
        const RowSet rows = settled(store().queryAllRows(QStringLiteral("radioid"))).result();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.value(0, QStringLiteral("CALLSIGN")).toString(), QStringLiteral("NEW"));
        // The later object names no city, and Gouda is not carried over: the whole row is
        // replaced, not just the members given.
        QVERIFY(rows.isNull(0, rows.columnIndex(QStringLiteral("CITY"))));
    }

    void updateNeverTurnsMemberNamesIntoSql()
    {
        TestContext context;
        // The second object's member name would end the column list and drop the table if it were
        // pasted into a statement. The third name is RADIO_ID with a quote after it, which is not
        // the column RADIO_ID.
        seedRadioId(
            context,
            "{\"CALLSIGN\":\"PD1ABC\",\"RADIO_ID\":1},\n"
            "            {\"CALLSIGN\\\") VALUES ('x'); DROP TABLE radioid; --\":\"y\",\"RADIO_ID\":2},\n"
            "            {\"RADIO_ID\\\"\":3}");
        // Only the first object is stored. That the count succeeds also shows the table still
        // exists.
        QCOMPARE(settled(store().getRowCount(QStringLiteral("radioid"))).result(), 1);
    }

    void updateKeepsValueTypes()
    {
        TestContext context;
        context.server().route(
            QStringLiteral("/maps.json"), 200,
            "[{\"locator\":\"204123\",\"lat\":52.0907,\"lng\":5.1214,\"color_code\":1,\"map\":true}]");
        QCOMPARE(failureOf(store().updateDatabase(QStringLiteral("radioidmaps"),
                                                  QUrl(context.server().url(QStringLiteral("maps.json"))))),
                 QString());
        const RowSet rows = settled(store().queryAllRows(QStringLiteral("radioidmaps"))).result();
        QCOMPARE(rows.type(0, rows.columnIndex(QStringLiteral("lat"))), RowSet::Type::Real);
        QCOMPARE(rows.value(0, QStringLiteral("lat")).toDouble(), 52.0907);
        QCOMPARE(rows.type(0, rows.columnIndex(QStringLiteral("color_code"))), RowSet::Type::Integer);
        // SQLite has no boolean type of its own; a JSON true reads back as 1.
        QCOMPARE(rows.value(0, QStringLiteral("map")).toLongLong(), 1);
        QCOMPARE(rows.value(0, QStringLiteral("locator")).toString(), QStringLiteral("204123"));
    }

    void updateDecodesTheDeclaredCharset()
    {
        TestContext context;
        // The byte fc is ü in ISO 8859-1 but not valid UTF-8 on its own, so the name comes out
        // right only if the charset in the content type is followed.
        context.server().route(
            QStringLiteral("/latin1.json"), 200,
            QByteArray("[{\"CALLSIGN\":\"DL1AAA\",\"FIRST_NAME\":\"J\xfcrgen\",\"RADIO_ID\":1}]"),
            "application/json; charset=iso-8859-1");
        QCOMPARE(failureOf(store().updateDatabase(QStringLiteral("radioid"),
                                                  QUrl(context.server().url(QStringLiteral("latin1.json"))))),
                 QString());
        const RowSet rows = settled(store().queryAllRows(QStringLiteral("radioid"))).result();
        QCOMPARE(rows.value(0, QStringLiteral("FIRST_NAME")).toString(), QStringLiteral("Jürgen"));
        // The downloaded table went through a file of its own, which must be gone after the
        // import.
        QCOMPARE(leftOverFiles(context), QStringList());
    }

    void updatesRunningAtOnceEachImportTheirOwnFile()
    {
        TestContext context;
        context.server().route(
            QStringLiteral("/users.json"), 200,
            "[{\"CALLSIGN\":\"PD1ABC\",\"RADIO_ID\":1},{\"CALLSIGN\":\"PD2ABC\",\"RADIO_ID\":2},"
            "{\"CALLSIGN\":\"PD3ABC\",\"RADIO_ID\":3}]");
        context.server().route(
            QStringLiteral("/nxdn.json"), 200,
            "[{\"CALLSIGN\":\"DL1ABC\",\"RADIO_ID\":7},{\"CALLSIGN\":\"DL2ABC\",\"RADIO_ID\":8}]");
        // Both bodies arrive while both downloads are open.
        context.server().hold(QStringLiteral("/users.json"));
        // Both answers are held back before either update starts, so neither download can finish
        // early.
        context.server().hold(QStringLiteral("/nxdn.json"));
        QFuture<ImportSummary> users = store().updateDatabase(
            QStringLiteral("radioid"), QUrl(context.server().url(QStringLiteral("users.json"))));
        QFuture<ImportSummary> nxdn = store().updateDatabase(
            QStringLiteral("nxdn"), QUrl(context.server().url(QStringLiteral("nxdn.json"))));
        // Two requests at the server mean that both downloads are under way. Releasing sooner
        // could let them run one after the other.
        QTRY_COMPARE(context.server().requests().size(), 2);
        // Released in the opposite order to the start, so the update that began last gets its body
        // first.
        context.server().release(QStringLiteral("/nxdn.json"));
        context.server().release(QStringLiteral("/users.json"));
        // The files differ in length, 3 rows and 2, so an update that read the other's file would
        // show in its count.
        QCOMPARE(settled(users).result().written, 3);
        QCOMPARE(settled(nxdn).result().written, 2);
        QCOMPARE(settled(store().getRowCount(QStringLiteral("radioid"))).result(), 3);
        QCOMPARE(settled(store().getRowCount(QStringLiteral("nxdn"))).result(), 2);
        QCOMPARE(leftOverFiles(context), QStringList());
    }

    void updateFailuresWriteNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("object instead of array")
            << 200 << QByteArray("{}") << QStringLiteral("not a JSON array");
        // The body is a valid array, so the failure has to come from the status alone.
        QTest::newRow("not found") << 404 << QByteArray("[]") << QStringLiteral("Failed to load data");
        QTest::newRow("server error") << 500 << QByteArray("[]") << QStringLiteral("Failed to load data");
        // The first object is complete and could be stored. The file breaks off in the second, and
        // then the first must not stay either.
        QTest::newRow("cut off") << 200
                                 << QByteArray("[{\"CALLSIGN\":\"PD9ZZZ\",\"RADIO_ID\":9},{\"CALLSIGN\":\"PD")
                                 << QStringLiteral("not valid JSON");
        // Asks only for the word JSON, without fixing which of the messages about it is given.
        QTest::newRow("html page") << 200 << QByteArray("<html>rate limited</html>")
                                   << QStringLiteral("JSON");
    }

    void updateFailuresWriteNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        TestContext context;
        // One row is stored beforehand, so "nothing written" means exactly one row afterwards:
        // more would be a partial import and fewer a loss.
        seedRadioId(context, "{\"CALLSIGN\":\"PD1ABC\",\"RADIO_ID\":1}");
        context.server().route(QStringLiteral("/bad.json"), status, body);
        const QString failure = failureOf(store().updateDatabase(
            QStringLiteral("radioid"), QUrl(context.server().url(QStringLiteral("bad.json")))));
        QVERIFY2(failure.contains(message), qPrintable(failure));
        QCOMPARE(settled(store().getRowCount(QStringLiteral("radioid"))).result(), 1);
        // A failed import has to remove its downloaded file just as a successful one does.
        QCOMPARE(leftOverFiles(context), QStringList());
    }

    void updateFailsWhenServerIsUnreachable()
    {
        TestContext context;
        // Here no HTTP answer arrives at all, unlike the status codes above, and the future must
        // still end with a failure.
        QVERIFY(!failureOf(
                     store().updateDatabase(QStringLiteral("radioid"), QUrl(FixtureServer::unreachableUrl())))
                     .isEmpty());
    }

    void searchIssuedDuringAnUpdateSeesItsRows()
    {
        TestContext context;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("radioid.json"));
        QByteArray json = "[";
        // 5000 rows make it very unlikely that the update is done before the search is issued.
        for (int id = 1; id <= 5000; ++id)
            json += (id > 1 ? "," : "") + QByteArray("{\"CALLSIGN\":\"PD") + QByteArray::number(id) +
                    "\",\"RADIO_ID\":" + QByteArray::number(id) + "}";
        QVERIFY(writeFile(file, json + "]"));

        QFuture<ImportSummary> update = store().updateDatabaseFromFile(QStringLiteral("radioid"), file);
        // Issued without waiting for the update. The percent sign is the wildcard of SQL's LIKE,
        // used here in place of the asterisk.
        QFuture<RowSet> search = store().searchRadioID(QStringLiteral("callsign"), QStringLiteral("PD%"));
        // All 5000 rows are seen: neither the empty table from before the update nor a part of it.
        QCOMPARE(settled(search).result().size(), 5000);
        // The search's answer implies that the update is over, because operations take effect in
        // the order they were issued.
        QVERIFY(update.isFinished());
    }

    void clearDatabaseIsAllOrNothing()
    {
        TestContext context;
        seedRadioId(context, kUsers);
        QCOMPARE(failureOf(store().clearDatabase()), QString());
        QCOMPARE(settled(store().getRowCount(QStringLiteral("radioid"))).result(), 0);

        seedRadioId(context, kUsers);
        // With one table missing, clearing all of them has to fail somewhere along the way.
        rawFile(context).exec("DROP TABLE radioidmaps");
        QVERIFY(!failureOf(store().clearDatabase()).isEmpty());
        // The four users are still there, so whatever was deleted before the failure was undone
        // with it.
        QCOMPARE(settled(store().getRowCount(QStringLiteral("radioid"))).result(), 4);
    }

    void clearTableEmptiesOnlyThatTable()
    {
        TestContext context;
        seedRadioId(context, kUsers);
        // The same callsign is put in a second table, so clearing by content instead of by table
        // would show.
        context.server().route(QStringLiteral("/nxdn.json"), 200,
                               "[{\"CALLSIGN\":\"PD1ABC\",\"RADIO_ID\":12345}]");
        settled(store().updateDatabase(QStringLiteral("nxdn"),
                                       QUrl(context.server().url(QStringLiteral("nxdn.json")))));
        QCOMPARE(failureOf(store().clearTable(QStringLiteral("radioid"))), QString());
        QCOMPARE(settled(store().getRowCount(QStringLiteral("radioid"))).result(), 0);
        QCOMPARE(settled(store().getRowCount(QStringLiteral("nxdn"))).result(), 1);
        // sqlite_master exists in every SQLite file but is not one of the app's tables, and its
        // name is refused.
        QVERIFY(!failureOf(store().clearTable(QStringLiteral("sqlite_master"))).isEmpty());
    }

    void searchOneTable_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QStringList>("callsigns");
        // The asterisk stands for any text, and letters match in either case.
        QTest::newRow("prefix any case") << "callsign"
                                         << "PD1*" << QStringList{"PD1ABC", "pd1abcd"};
        // Without a wildcard the term must equal the whole value, so pd1abcd is not found, though
        // it starts the same way.
        QTest::newRow("whole value only") << "callsign"
                                          << "pd1abc" << QStringList{"PD1ABC"};
        QTest::newRow("trimmed term") << "callsign"
                                      << "  PD1ABC  " << QStringList{"PD1ABC"};
        QTest::newRow("apostrophe") << "callsign"
                                    << "G4O'K" << QStringList{"G4O'K"};
        // The underscore keeps its LIKE meaning of exactly one character: PD1AB_ fits the six
        // letters of PD1ABC but not the seven of pd1abcd.
        QTest::newRow("underscore is one character") << "callsign"
                                                     << "PD1AB_" << QStringList{"PD1ABC"};
        QTest::newRow("by id") << "radio_id"
                               << "2621003" << QStringList{"DL2XYZ"};
        // After trimming nothing is left of the term, and it then matches only the state stored as
        // empty text. The two null states are not matched.
        QTest::newRow("spaces only match empty") << "state"
                                                 << "   " << QStringList{"G4O'K"};
        // The result is ordered by radio id, not as seeded: G4O'K with 2341004 comes before DL2XYZ
        // with 2621003.
        QTest::newRow("everything") << "country"
                                    << "*" << QStringList{"PD1ABC", "pd1abcd", "G4O'K", "DL2XYZ"};
    }

    void searchOneTable()
    {
        QFETCH(QString, column);
        QFETCH(QString, term);
        QFETCH(QStringList, callsigns);
        TestContext context;
        seedRadioId(context, kUsers);
        const RowSet rows =
            settled(store().searchDirectory(QStringLiteral("radioid"), column, term)).result();
        // The leading colons are needed because the fetched variable named column hides the helper
        // function here.
        QCOMPARE(::column(rows, QStringLiteral("CALLSIGN")), callsigns);
        QCOMPARE(rows.columnCount(), 7);
    }

    void searchRefusesColumnsOutsideTheLists()
    {
        TestContext context;
        // A column name cannot be bound as a value, so it has to come from a fixed list. Pasted as
        // it is, this one would match every row.
        QVERIFY(!failureOf(store().searchRadioID(QStringLiteral("1=1 OR callsign"), QStringLiteral("x")))
                     .isEmpty());
        QVERIFY(
            !failureOf(store().searchDAPNET(QStringLiteral("first_name"), QStringLiteral("x"))).isEmpty());
        // The search across tables has its own list of columns: city exists in radioid but is not
        // offered there.
        QVERIFY(!failureOf(store().searchDatabase(QStringLiteral("city"), QStringLiteral("x"))).isEmpty());
        // The counterpart: an offered column on an empty table gives an empty result, not a
        // failure.
        QCOMPARE(failureOf(store().searchHamVoIP(QStringLiteral("extension"), QStringLiteral("x"))),
                 QString());
    }

    void searchAllTables()
    {
        TestContext context;
        seedRadioId(context, kUsers);
        // The first repeater's own callsign does not contain the term, so it can be found only
        // through its trustee.
        context.server().route(QStringLiteral("/rptrs.json"), 200,
                               "[{\"id\":1,\"callsign\":\"PI3UTR\",\"trustee\":\"pd1abc\"},{\"id\":2,"
                               "\"callsign\":\"PD1XXX\",\"trustee\":\"DL9ZZZ\"}]");
        settled(store().updateDatabase(QStringLiteral("rptrs"),
                                       QUrl(context.server().url(QStringLiteral("rptrs.json")))));
        context.server().route(QStringLiteral("/hs.json"), 200, "[{\"id\":1,\"name\":\"PD1 space\"}]");
        settled(store().updateDatabase(QStringLiteral("hackerspaces"),
                                       QUrl(context.server().url(QStringLiteral("hs.json")))));
        // A table name with a quote in it comes from the file and must not break the statement.
        rawFile(context).exec(
            "CREATE TABLE \"it's\" (callsign TEXT); INSERT INTO \"it's\" VALUES ('xpd1abcx')");

        // The term has no wildcard, yet it finds xpd1abcx: across tables it may stand anywhere in
        // the value, in any case, unlike in the search of one table.
        const RowSet rows =
            settled(store().searchDirectory(QStringLiteral("lazy"), QStringLiteral("callsign"),
                                            QStringLiteral("Pd1Ab")))
                .result();
        QCOMPARE(rows.columns(), (QStringList{"TableName", "callsign", "trustee"}));
        // Joins table and callsign into one text per row, so one comparison checks the rows and
        // their order. A repeater is listed under its own callsign, not the trustee that matched.
        QStringList found;
        for (qsizetype row = 0; row < rows.size(); ++row)
            found << rows.value(row, 0).toString() + QLatin1Char(':') + rows.value(row, 1).toString();
        // Repeaters match on their trustee, not their callsign; hackerspaces never match.
        QCOMPARE(found, (QStringList{"radioid:PD1ABC", "radioid:pd1abcd", "rptrs:PI3UTR", "it's:xpd1abcx"}));
    }

    void searchAllTablesWithSpacesOnlyListsEveryCallsign()
    {
        TestContext context;
        seedRadioId(context, kUsers);
        const RowSet rows =
            settled(store().searchDirectory(QStringLiteral("lazy"), QStringLiteral("callsign"),
                                            QStringLiteral("   ")))
                .result();
        // Blank text lists everything here, while in a search of one table it finds only empty
        // values.
        QCOMPARE(rows.size(), 4);
    }

    void searchAllTablesAnswersEmptyOnFailure()
    {
        TestContext context;
        seedRadioId(context, kUsers);
        // SQLite refuses a compound statement of more than 500 SELECTs: the search then has no rows.
        {
            // Adds 500 tables with a callsign column. Together with the app's own, one SELECT per
            // table goes past the limit.
            SQLite::Database db = rawFile(context);
            for (int i = 0; i < 500; ++i)
                db.exec("CREATE TABLE extra" + std::to_string(i) + " (callsign TEXT)");
        }
        const QFuture<RowSet> search =
            store().searchDatabase(QStringLiteral("callsign"), QStringLiteral("PD"));
        // The future ends normally, so a caller of this search cannot tell the failure from a
        // search that found nothing.
        QCOMPARE(failureOf(search), QString());
        QCOMPARE(search.result().size(), 0);
    }

    void countryCountsGroupStoredValues()
    {
        TestContext context;
        seedRadioId(context, kUsers);
        const RowSet rows = settled(store().getCountryCounts()).result();
        QCOMPARE(rows.columns(), (QStringList{"COUNTRY", "user_count"}));
        QMap<QString, qint64> counts;
        for (qsizetype row = 0; row < rows.size(); ++row)
            counts.insert(rows.value(row, 0).toString(), rows.integer(row, 1));
        // Countries are grouped by the exact stored text: NETHERLANDS and Netherlands are separate
        // groups of one user each.
        QCOMPARE(counts.value(QStringLiteral("NETHERLANDS")), 1);
        QCOMPARE(counts.value(QStringLiteral("Netherlands")), 1);
        // Four users with four different country texts make four groups.
        QCOMPARE(counts.size(), 4);
    }

    void exportReadsHaveTheirColumns()
    {
        TestContext context;
        // Seeded in the order 300, 100, 200, so sorted output cannot come from the order of
        // insertion.
        seedRadioId(context, "{\"CALLSIGN\":\"C300\",\"RADIO_ID\":300},{\"CALLSIGN\":\"C100\",\"RADIO_ID\":"
                             "100,\"CITY\":\"Ede\"},{\"CALLSIGN\":\"C200\",\"RADIO_ID\":200}");
        const RowSet all = settled(store().getRadioIdDataALL()).result();
        // The names and their order are compared, since they decide the layout of the exported
        // list.
        QCOMPARE(all.columns(), (QStringList{"RADIO_ID", "CALLSIGN", "FIRST_NAME", "LAST_NAME", "CITY",
                                             "STATE", "COUNTRY"}));
        const RowSet pistar = settled(store().getRadioIdDataPistar()).result();
        QCOMPARE(pistar.columns(), (QStringList{"RADIO_ID", "CALLSIGN", "FIRST_NAME"}));

        const RowSet anytone = settled(store().getRadioIdDataAnytone()).result();
        QCOMPARE(anytone.columns(), (QStringList{"No.", "Radio ID", "Callsign", "Name", "City", "State",
                                                 "Country", "Remarks", "Call Type", "Call Alert"}));
        QCOMPARE(anytone.size(), 3);
        for (qsizetype row = 0; row < 3; ++row) {
            // The first column numbers the rows from 1 in the order of the ids: 1 with 100, 2 with
            // 200, 3 with 300.
            QCOMPARE(anytone.integer(row, 0), row + 1);
            QCOMPARE(anytone.integer(row, 1), (row + 1) * 100);
            // The last three columns are not in radioid: the query fills them with the same text
            // in every row.
            QCOMPARE(anytone.value(row, 7).toString(), QString());
            QCOMPARE(anytone.value(row, 8).toString(), QStringLiteral("Private Call"));
            QCOMPARE(anytone.value(row, 9).toString(), QStringLiteral("None"));
        }
        QCOMPARE(anytone.value(0, 4).toString(), QStringLiteral("Ede"));
        // User 200 was given no city, and it stays null instead of becoming empty text.
        QVERIFY(anytone.isNull(1, 4));
    }

    void replacingUpdateKeepsRowsWhenTheFileFails_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not found") << 404 << QByteArray("[]");
        QTest::newRow("not an array") << 200 << QByteArray("{}");
        // The first object is whole, so an import that stored rows as it read them would already
        // have replaced something.
        QTest::newRow("cut off") << 200 << QByteArray("[{\"CALLSIGN\":\"X\",\"RADIO_ID\":9},{\"CALL");
        // Broken only in an element that no row keeps: still no JSON, so nothing is replaced.
        QTest::newRow("broken skipped element")
            << 200
            << QByteArray(
                   "[{\"RADIO_ID\":1,\"CALLSIGN\":\"A\"},{\"X\":tru},{\"RADIO_ID\":2,\"CALLSIGN\":\"B\"}]");
        QTest::newRow("broken nested value")
            << 200 << QByteArray("[{\"RADIO_ID\":1,\"CALLSIGN\":\"A\",\"CITY\":{\"a\":[1,nul]}}]");
        // The array itself is complete and usable; what follows it makes the file invalid as a
        // whole.
        QTest::newRow("text after the array") << 200 << QByteArray("[{\"RADIO_ID\":1,\"CALLSIGN\":\"A\"}] [");
        // Nested past any real file: refused as no JSON, wherever the nesting is.
        const QByteArray deep = QByteArray(2000, '[') + QByteArray(2000, ']');
        // The same nesting of 2000 arrays is tried in three places: in a member that is no column,
        // in a column's value and as an element of its own.
        QTest::newRow("deep skipped member")
            << 200 << "[{\"RADIO_ID\":1,\"CALLSIGN\":\"A\",\"X\":" + deep + "}]";
        QTest::newRow("deep value") << 200 << "[{\"RADIO_ID\":1,\"CALLSIGN\":\"A\",\"CITY\":" + deep + "}]";
        QTest::newRow("deep element") << 200 << "[{\"RADIO_ID\":1,\"CALLSIGN\":\"A\"}," + deep + "]";
        // Valid files that would leave the table empty.
        QTest::newRow("empty array") << 200 << QByteArray("[]");
        QTest::newRow("no objects") << 200 << QByteArray("[1,\"x\",null,true]");
        // The object lies two arrays deeper than an element should, and it is not dug out.
        QTest::newRow("nested arrays") << 200 << QByteArray("[[[{\"RADIO_ID\":1}]]]");
        QTest::newRow("only unknown members") << 200 << QByteArray("[{\"NICK\":\"a\"},{\"NICK\":\"b\"}]");
    }

    void replacingUpdateKeepsRowsWhenTheFileFails()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        TestContext context;
        seedRadioId(context, kUsers);
        context.server().route(QStringLiteral("/bad.json"), status, body);
        // The default mode merges. ReplaceTable has to be asked for, and it is the mode in which a
        // bad file could cost the old rows.
        QVERIFY(!failureOf(store().updateDatabase(QStringLiteral("radioid"),
                                                  QUrl(context.server().url(QStringLiteral("bad.json"))), {},
                                                  nullptr, ImportMode::ReplaceTable))
                     .isEmpty());
        // All four users remain: the old rows may go only together with the arrival of usable new
        // ones.
        QCOMPARE(settled(store().getRowCount(QStringLiteral("radioid"))).result(), 4);
    }

    // Another connection reading the file (a second process, a search) makes a writer wait for it,
    // not fail with "database is locked".
    void writerWaitsForAReader()
    {
        TestContext context;
        seedRadioId(context, kUsers);
        SQLite::Database reader(store().databasePath().toStdString(), SQLite::OPEN_READONLY);
        // BEGIN alone takes no lock in SQLite. The SELECT that follows takes the shared lock, and
        // the open transaction keeps it until COMMIT.
        reader.exec("BEGIN");
        QCOMPARE(reader.execAndGet("SELECT COUNT(*) FROM radioid").getInt(), 4);

        QFuture<void> cleared = store().clearTable(QStringLiteral("radioid"));
        // A writer waiting for the reader holds its claim on the file, which turns new readers
        // away; one that had given up would have let go of it.
        QTRY_VERIFY(newReadersAreTurnedAway(store().databasePath()));
        // The writer has neither failed nor finished: it is waiting.
        QVERIFY(!cleared.isFinished());
        // Ends the read transaction and gives up its lock, so the waiting writer can go on.
        reader.exec("COMMIT");
        QCOMPARE(failureOf(cleared), QString());
        QCOMPARE(settled(store().getRowCount(QStringLiteral("radioid"))).result(), 0);
    }

    void repeatedMemberTakesTheLastValue()
    {
        TestContext context;
        // The name CALLSIGN appears twice in one object. The later value has to win without the
        // column being written twice in the statement.
        context.server().route(QStringLiteral("/twice.json"), 200,
                               "[{\"RADIO_ID\":5,\"CALLSIGN\":\"OLD\",\"CALLSIGN\":\"NEW\"}]");
        const ImportSummary summary =
            settled(store().updateDatabase(QStringLiteral("radioid"),
                                           QUrl(context.server().url(QStringLiteral("twice.json"))), {},
                                           nullptr, ImportMode::ReplaceTable))
                .result();
        QCOMPARE(summary.written, 1);
        const RowSet rows = settled(store().queryAllRows(QStringLiteral("radioid"))).result();
        QCOMPARE(column(rows, QStringLiteral("CALLSIGN")), QStringList{"NEW"});
    }

    // Rows a contact list could not use are skipped and counted; a text's NUL characters are
    // removed. A good row beside each shows the file as a whole still goes in.
    void rowsThatCannotBeStoredAreSkippedAndCounted_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QStringList>("callsigns");
        QTest::addColumn<QString>("counted");
        // Given null for an integer primary key, SQLite would choose an id of its own, and the
        // user would be stored under an invented number.
        QTest::newRow("null integer key") << "radioid" << QByteArray("{\"CALLSIGN\":\"X\",\"RADIO_ID\":null}")
                                          << QStringList{"OK"} << "1 row without a key skipped";
        QTest::newRow("missing integer key") << "radioid" << QByteArray("{\"CALLSIGN\":\"X\"}")
                                             << QStringList{"OK"} << "1 row without a key skipped";
        // The key of this table is text. SQLite by default accepts null in a text primary key, so
        // the table alone is no reliable guard.
        QTest::newRow("null text key") << "hamvoip" << QByteArray("{\"Callsign\":\"X\",\"Extension\":null}")
                                       << QStringList{"OK"} << "1 row without a key skipped";
        // The largest double is about 1.8e308, so 1e999 has no finite value. The row is lost
        // although the number is not in its key.
        QTest::newRow("number too large for a double")
            << "radioid" << QByteArray("{\"CALLSIGN\":\"X\",\"RADIO_ID\":5,\"CITY\":1e999}")
            << QStringList{"OK"} << "1 row with a number out of range skipped";
        // This is 2^63, one more than the largest signed 64-bit integer. It would still fit an
        // unsigned one, unlike the number in the next row.
        QTest::newRow("integer past 2^63")
            << "radioid" << QByteArray("{\"CALLSIGN\":\"X\",\"RADIO_ID\":9223372036854775808}")
            << QStringList{"OK"} << "1 row with a number out of range skipped";
        QTest::newRow("integer past 2^64")
            << "radioid" << QByteArray("{\"CALLSIGN\":\"X\",\"RADIO_ID\":99999999999999999999999}")
            << QStringList{"OK"} << "1 row with a number out of range skipped";
        // 5.5 is a number in range, so it reaches the table. There SQLite refuses it, as an
        // integer primary key takes whole numbers only, and it is counted under another reason.
        QTest::newRow("real where the key is an integer")
            << "radioid" << QByteArray("{\"CALLSIGN\":\"X\",\"RADIO_ID\":5.5}") << QStringList{"OK"}
            << "1 row refused by the table";
        // The only case here whose row is kept: the character between A and B is removed, and the
        // change is reported instead of a skipped row.
        QTest::newRow("NUL inside a text")
            << "radioid" << QByteArray("{\"CALLSIGN\":\"A\\u0000B\",\"RADIO_ID\":5}")
            << QStringList{"OK", "AB"} << "NUL characters removed from 1 row";
    }

    void rowsThatCannotBeStoredAreSkippedAndCounted()
    {
        QFETCH(QString, table);
        QFETCH(QByteArray, row);
        QFETCH(QStringList, callsigns);
        QFETCH(QString, counted);
        TestContext context;
        // hamvoip needs a good row of its own, because its column names differ and its key is
        // text.
        const QByteArray good = table == QLatin1String("hamvoip")
                                    ? "{\"Callsign\":\"OK\",\"Extension\":\"1\"}"
                                    : "{\"CALLSIGN\":\"OK\",\"RADIO_ID\":1}";
        context.server().route(QStringLiteral("/rows.json"), 200, "[" + good + "," + row + "]");
        const ImportSummary summary =
            settled(store().updateDatabase(table, QUrl(context.server().url(QStringLiteral("rows.json")))))
                .result();
        QCOMPARE(summary.total, 2);
        // The expected callsigns also give the expected count: 1 when the odd row is skipped, 2
        // when it is stored.
        QCOMPARE(summary.written, callsigns.size());
        QCOMPARE(summary.skippedText(), counted);
        const RowSet rows = settled(store().queryAllRows(table)).result();
        const QString callsign =
            table == QLatin1String("hamvoip") ? QStringLiteral("Callsign") : QStringLiteral("CALLSIGN");
        QCOMPARE(column(rows, callsign), callsigns);
    }

    // Editors on some systems start a UTF-8 file with a byte-order mark.
    void fileStartingWithAByteOrderMarkIsRead()
    {
        TestContext context;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("bom.json"));
        // The three bytes EF BB BF are the mark in UTF-8. They come before the opening bracket and
        // are not part of the JSON.
        QVERIFY(writeFile(path, "\xEF\xBB\xBF[{\"CALLSIGN\":\"PD1BOM\",\"RADIO_ID\":1}]"));
        QCOMPARE(settled(store().updateDatabaseFromFile(QStringLiteral("radioid"), path)).result().written,
                 1);
    }

    // A database that runs out of room halfway (SQLITE_FULL, after which SQLite may have rolled
    // the transaction back) ends the import: no later row may commit on its own beside the old.
    void aFullDatabaseEndsTheImportWithTheTableAsItWas_data()
    {
        QTest::addColumn<ImportMode>("mode");
        QTest::newRow("merge") << ImportMode::Merge;
        QTest::newRow("replace") << ImportMode::ReplaceTable;
    }

    void aFullDatabaseEndsTheImportWithTheTableAsItWas()
    {
        QFETCH(ImportMode, mode);
        QTemporaryDir folder;
        // The test keeps this connection for itself, because the page limit set below holds only
        // for the connection that sets it.
        SQLite::Database db(folder.filePath(QStringLiteral("full.db")).toStdString(),
                            SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        RadioSchema::createTables(db);
        db.exec("INSERT INTO radioid (CALLSIGN, RADIO_ID) VALUES ('OLD1', 1), ('OLD2', 2)");
        const int pages = db.execAndGet("PRAGMA page_count").getInt();
        // Leaves room for 8 more pages, about 32 KB at SQLite's usual 4096 bytes each. The 5000
        // cities alone take 300,000 bytes, so the limit is reached partway through.
        db.exec("PRAGMA max_page_count = " + std::to_string(pages + 8));
        QByteArray json = manyUsers(5000, 100);
        ProgressCounter progress;
        try {
            JsonTableImporter::importJson(db, QStringLiteral("radioid"), json, progress, mode);
            QFAIL("the import went on past the full database");
        } catch (const ImportError& error) {
            // The message must name the file as well as the reason.
            QVERIFY2(QByteArray(error.what()).contains("full.db: database or disk is full"), error.what());
        }
        // Counted on the same connection, so rows of a transaction left open would be seen too.
        QCOMPARE(countRows(db), 2);
        // The two rows that remain are the old ones. In replace mode this means that emptying the
        // table was undone as well.
        QCOMPARE(countRows(db, "WHERE CALLSIGN LIKE 'OLD%'"), 2);
    }

    // A file the app did not write may be cut short by another program while it is imported; that
    // must end as the file's bytes say, never in SIGBUS from a mapping past the new end.
    void aFileTruncatedDuringTheImportCannotCrashIt()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("shrinking.json"));
        // 200000 rows keep the import busy long enough for the file to be cut while it runs.
        QVERIFY(writeFile(path, manyUsers(200000, 1)));
        SQLite::Database db(folder.filePath(QStringLiteral("radio.db")).toStdString(),
                            SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        RadioSchema::createTables(db);
        ProgressCounter progress;
        ImportSummary summary;
        // The import runs on its own thread so that this one can watch the progress and cut the
        // file. db and summary are shared by reference and are left alone here until the join.
        std::thread import([&] {
            summary = JsonTableImporter::importFile(db, QStringLiteral("radioid"), path, progress,
                                                    ImportMode::ReplaceTable, FileOrigin::Outside);
        });
        // Progress above zero means that rows are already being handled, so the cut falls inside
        // the import and not before it.
        QVERIFY(QTest::qWaitFor([&] { return progress.done.load() > 0; }, 60000));
        QVERIFY(QFile::resize(path, 0));
        import.join();
        // Every row arrives although the file was emptied on the way: the content must have been
        // taken into memory before the first progress was reported.
        QCOMPARE(summary.written, 200000);
    }

    void replacingUpdateDropsRowsMissingFromTheFile()
    {
        TestContext context;
        seedRadioId(context, kUsers);
        // The key 1 is not among the seeded users, so nothing is overwritten by key. The old rows
        // can only go because the table is replaced.
        context.server().route(QStringLiteral("/new.json"), 200,
                               "[{\"CALLSIGN\":\"PD0NEW\",\"RADIO_ID\":1}]");
        const ImportSummary summary =
            settled(store().updateDatabase(QStringLiteral("radioid"),
                                           QUrl(context.server().url(QStringLiteral("new.json"))), {},
                                           nullptr, ImportMode::ReplaceTable))
                .result();
        QCOMPARE(summary.written, 1);
        const RowSet rows = settled(store().queryAllRows(QStringLiteral("radioid"))).result();
        QCOMPARE(::column(rows, QStringLiteral("CALLSIGN")), QStringList{"PD0NEW"});
    }

    void installedFileIsReadByTheNextOperation()
    {
        TestContext context;
        seedRadioId(context, kUsers);
        const QString download = context.documentPath(QStringLiteral("temp_radio_database.db"));
        {
            // The inner block closes the connection, so the file is complete and unlocked before
            // the store installs it.
            SQLite::Database replacement(download.toStdString(),
                                         SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            RadioSchema::createTables(replacement);
            replacement.exec("INSERT INTO radioid (CALLSIGN, RADIO_ID) VALUES ('PD0NEW', 1)");
        }
        // A journal left by the old file must not be replayed into the new one.
        const QString stale = context.documentPath(QStringLiteral("radio_database.db-journal"));
        QVERIFY(writeFile(stale, "stale"));

        QCOMPARE(failureOf(store().installDatabaseFile(download)), QString());
        // The file has been taken over: it no longer exists under its download name.
        QVERIFY(!QFile::exists(download));
        QVERIFY(!QFile::exists(stale));
        QCOMPARE(failureOf(store().initDB()), QString());
        const RowSet rows =
            settled(store().searchRadioID(QStringLiteral("callsign"), QStringLiteral("%"))).result();
        // The four seeded users are gone, so the store reads the new file and not a connection
        // still open on the old one.
        QCOMPARE(::column(rows, QStringLiteral("CALLSIGN")), QStringList{"PD0NEW"});
    }

    void unusableDownloadLeavesTheLiveFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("error page") << QByteArray("<html><body>Rate limit exceeded</body></html>")
                                    << "not an SQLite";
        QTest::newRow("empty") << QByteArray() << "not an SQLite";
        // The first 16 bytes are the signature that opens every SQLite file, with its closing NUL,
        // and the 84 after them fill up the 100 bytes of the header. A check of the signature
        // alone would accept it.
        QTest::newRow("header only") << QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\0') << "";
    }

    void unusableDownloadLeavesTheLiveFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        TestContext context;
        seedRadioId(context, kUsers);
        const QString download = context.documentPath(QStringLiteral("temp_radio_database.db"));
        QVERIFY(writeFile(download, content));

        const QString failure = failureOf(store().installDatabaseFile(download));
        QVERIFY(!failure.isEmpty());
        QVERIFY2(failure.contains(reason), qPrintable(failure));
        // The refused file is deleted too, so it cannot be taken for a usable download later.
        QVERIFY(!QFile::exists(download));
        // The live database still answers with its four users after the failed installation.
        QCOMPARE(settled(store().getRowCount(QStringLiteral("radioid"))).result(), 4);
    }

    void databaseWithoutRadioIdIsRefused()
    {
        TestContext context;
        const QString download = context.documentPath(QStringLiteral("temp_radio_database.db"));
        {
            // A sound SQLite file that belongs to something else: the check must look for the
            // table, not just for a readable database.
            SQLite::Database other(download.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            other.exec("CREATE TABLE qsos (id INTEGER PRIMARY KEY)");
        }
        QVERIFY(failureOf(store().installDatabaseFile(download)).contains(QStringLiteral("radioid")));
    }

    void cleanUpTakesOnlyFilesOfEndedRuns_data()
    {
        QTest::addColumn<QString>("name");
        // When this is true, the name column holds only the start of a file name, and WorkFile
        // adds the rest.
        QTest::addColumn<bool>("heldByALiveRun");
        QTest::addColumn<bool>("removed");
        QTest::newRow("old fixed download name") << "temp_radio_database.db" << false << true;
        QTest::newRow("download of a killed run") << "temp_radio_database_k1.db" << false << true;
        QTest::newRow("table file of a killed run") << "table_download_k2.json" << false << true;
        QTest::newRow("download under way") << "temp_radio_database_" << true << false;
        QTest::newRow("table file under way") << "table_download_" << true << false;
        QTest::newRow("the database itself") << "radio_database.db" << false << false;
        // The known name stands at the end, not the beginning, so the file is left alone.
        QTest::newRow("another file") << "notes_temp_radio_database.db" << false << false;
    }

    void cleanUpTakesOnlyFilesOfEndedRuns()
    {
        QFETCH(QString, name);
        QFETCH(bool, heldByALiveRun);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        std::unique_ptr<WorkFile> live;
        QString path = dir.filePath(name);
        if (heldByALiveRun) {
            // Creates the file as a running download would and holds it while live exists. The
            // real path is known only afterwards.
            live = WorkFile::create(dir.path(), name, QStringLiteral(".part"));
            QVERIFY(live);
            path = live->path();
        } else {
            QVERIFY(writeFile(path));
        }
        WorkFile::removeAbandoned(dir.path(), DatabaseDownload::temporaryFilePrefixes());
        QCOMPARE(!QFile::exists(path), removed);
        // A lock file stands beside the work file exactly while a run holds it. The clean-up must
        // neither take that one nor leave one of its own.
        QCOMPARE(QFile::exists(path + QStringLiteral(".lock")), heldByALiveRun);
        live.reset();
        // After the release at most the one plain file that was to be kept may remain. Hidden
        // files are counted too, so a lock under a hidden name would be noticed.
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() <= 1);
    }

    void closeAndReopenReadsTheReplacedFile()
    {
        TestContext context;
        seedRadioId(context, kUsers);
        // Waits for the close to finish: the file may be removed and replaced only after the store
        // has let go of it.
        settled(store().closeDB());
        const QString path = context.documentPath(QStringLiteral("radio_database.db"));
        QVERIFY(QFile::remove(path));
        {
            SQLite::Database replacement(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            // The replacement has a single table with two columns, fewer than the app would make,
            // so tables added later would be noticed.
            replacement.exec("CREATE TABLE radioid (CALLSIGN TEXT, RADIO_ID INTEGER PRIMARY KEY)");
            replacement.exec("INSERT INTO radioid VALUES ('ONLY', 1)");
        }
        QCOMPARE(failureOf(store().initDB()), QString());
        // One row instead of four shows that the reopened store reads the new file.
        QCOMPARE(settled(store().getRowCount(QStringLiteral("radioid"))).result(), 1);
        // initDB opened without making tables: the replaced file keeps only what it brought.
        QVERIFY(!failureOf(store().getRowCount(QStringLiteral("nxdn"))).isEmpty());
    }
};

// Runs without a display, but with the event loop that the fixture server and the progress reports
// depend on.
QTEST_GUILESS_MAIN(TestDatabaseHelper)
#include "tst_database_helper.moc"
