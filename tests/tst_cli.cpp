/*
 * Runs the built command-line program as a separate process and checks its exit code, standard
 * output and standard error. Runs go through cli(), which writes a settings file pointing at an
 * HTTP server inside the test process and puts a data directory in front of the arguments. The
 * tests share that server and one temporary directory, so a route set by one test can still be in
 * place for a later one. Tests that need a known database name a data directory of their own; the
 * others share the default one.
 */
#include "radiodb/radio_schema.h"
#include "support/cli_runner.h"
#include "support/fixture_server.h"
#include "support/radio_fixtures.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A radio database with every table of the app and the given DMR users.
void writeDatabase(const QString& path, const QStringList& callsigns)
{
    // The connection closes when the function returns, so the file is complete before a test
    // serves it or offers it as the packaged database.
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    RadioSchema::createTables(db);
    int id = 0;
    for (const QString& callsign : callsigns) {
        SQLite::Statement insert(db, "INSERT INTO radioid (CALLSIGN, RADIO_ID) VALUES (?, ?)");
        insert.bind(1, callsign.toStdString());
        // Ids count from 1 in list order: PA0PKG, PA1PKG become 1 and 2. The download test expects
        // the 1 in its output.
        insert.bind(2, ++id);
        insert.exec();
    }
}

} // namespace

// Members are initialised in the order they are declared. m_assetsDir is built from m_dir, so
// m_dir has to stay above it.
class TestCli : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    FixtureServer m_server;
    // No packaged database unless a test provides one: a fresh data directory starts empty.
    QString m_assetsDir = m_dir.filePath(QStringLiteral("no-assets"));

    // The server runs in this process, so the CLI is waited for without blocking the event loop.
    CliRun cli(const QStringList& arguments, const QString& dataDir = {})
    {
        // The same settings file is written again for each run, so it always carries the addresses
        // of the running server.
        const QString config = m_dir.filePath(QStringLiteral("fixture.ini"));
        // The path endings tie runs to routes: "repo/" gives /repo/main/radioid.json and "page"
        // gives /page/raw/refs/heads/main/radio_database.db. A failed write ends the program
        // through qFatal, because QVERIFY returns without a value and cannot be used in a function
        // that returns a CliRun.
        if (!writeFile(config,
                       "[vornalix]\ndataRepoRawBase=" + m_server.url(QStringLiteral("repo/")).toUtf8() +
                           "\ndataRepoPage=" + m_server.url(QStringLiteral("page")).toUtf8() + "\n"))
            qFatal("cannot write %s", qPrintable(config));
        // The fixed options come before the test's own arguments, so a test may give an option
        // such as --config a second time. An empty dataDir means the shared "data" directory.
        return runCli(QStringLiteral(VORNALIX_CLI_PATH),
                      QStringList{QStringLiteral("--data-dir"),
                                  dataDir.isEmpty() ? m_dir.filePath(QStringLiteral("data")) : dataDir,
                                  QStringLiteral("--config"), config} +
                          arguments,
                      {}, {{QStringLiteral("VORNALIX_ASSETS_DIR"), m_assetsDir}});
    }

private slots:
    void initTestCase()
    {
        // Two PD callsigns and one DL callsign let a prefix search find some rows but not all. The
        // values carry a comma, an apostrophe, a null, members left out and a letter outside
        // ASCII, which the search output must bring back intact.
        m_server.route(QStringLiteral("/main/radioid.json"), 200,
                       "[{\"CALLSIGN\":\"PD1ABC\",\"CITY\":\"Utrecht\",\"COUNTRY\":\"Netherlands\",\"FIRST_"
                       "NAME\":\"Jan, Jr.\",\"LAST_NAME\":\"O'Brien\",\"RADIO_ID\":2041001,\"STATE\":null},\n"
                       "                           "
                       "{\"CALLSIGN\":\"PD2XYZ\",\"RADIO_ID\":2041002,\"FIRST_NAME\":\"Zoë\"},\n"
                       "                           {\"CALLSIGN\":\"DL1AAA\",\"RADIO_ID\":2621001}]");
    }

    void updateThenSearchOverHttp()
    {
        const CliRun update = cli({QStringLiteral("update"), QStringLiteral("radioid"),
                                   m_server.url(QStringLiteral("main/radioid.json"))});
        QCOMPARE(update.exitCode, 0);
        QCOMPARE(update.out.trimmed(), QByteArray("rows written: 3 of 3"));

        // The asterisk is the program's wildcard: PD* takes PD1ABC and PD2XYZ and leaves out
        // DL1AAA.
        const CliRun search = cli({QStringLiteral("search"), QStringLiteral("radioid"),
                                   QStringLiteral("callsign"), QStringLiteral("PD*")});
        QCOMPARE(search.exitCode, 0);
        const QList<QByteArray> lines = search.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        // Compares the whole line, so the order of the columns, the unquoted number and the plain
        // null are all part of what is promised.
        QCOMPARE(lines[0],
                 QByteArray("{\"CALLSIGN\":\"PD1ABC\",\"CITY\":\"Utrecht\",\"COUNTRY\":\"Netherlands\","
                            "\"FIRST_NAME\":\"Jan, "
                            "Jr.\",\"LAST_NAME\":\"O'Brien\",\"RADIO_ID\":2041001,\"STATE\":null}"));
        QVERIFY(lines[1].contains("\"Zo\xc3\xab\""));

        const CliRun count = cli({QStringLiteral("count"), QStringLiteral("radioid")});
        QCOMPARE(count.out.trimmed(), QByteArray("3"));

        // The table name "lazy" searches across tables. Here "dl1" finds DL1AAA without a wildcard
        // and in the other case, and trustee is null because radioid has no such column.
        const CliRun all = cli({QStringLiteral("search"), QStringLiteral("lazy"), QStringLiteral("callsign"),
                                QStringLiteral("dl1")});
        QCOMPARE(all.out.trimmed(),
                 QByteArray("{\"TableName\":\"radioid\",\"callsign\":\"DL1AAA\",\"trustee\":null}"));

        // Also leaves the shared data directory without rows for the tests that follow.
        QCOMPARE(cli({QStringLiteral("clear"), QStringLiteral("all")}).exitCode, 0);
        QCOMPARE(cli({QStringLiteral("count"), QStringLiteral("radioid")}).out.trimmed(), QByteArray("0"));
    }

    void exitCodes_data()
    {
        // The rows separate three outcomes: 0 for success, 2 for a command line that is wrong in
        // itself, 1 for a well-formed command that failed while running.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("help") << QStringList{"--help"} << 0;
        QTest::newRow("command help") << QStringList{"update", "--help"} << 0;
        QTest::newRow("no command") << QStringList{} << 2;
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2;
        // A table name is matched against the known ones, so this text is turned down like a
        // mistyped name.
        QTest::newRow("unknown table") << QStringList{"count", "users; DROP TABLE radioid"} << 2;
        QTest::newRow("missing argument") << QStringList{"search", "radioid", "callsign"} << 2;
        // first_name is a column of radioid, but the columns offered depend on the table, and
        // dapnet does not offer it.
        QTest::newRow("column not offered") << QStringList{"search", "dapnet", "first_name", "x"} << 2;
        QTest::newRow("empty term") << QStringList{"search", "radioid", "callsign", ""} << 2;
        QTest::newRow("missing file") << QStringList{"update", "radioid", "/nonexistent/radioid.json"} << 1;
    }

    void exitCodes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        const CliRun run = cli(arguments);
        QCOMPARE(run.exitCode, exitCode);
        // A failure must explain itself on standard error. The help rows are not checked for
        // output.
        if (exitCode != 0)
            QVERIFY(!run.err.isEmpty());
    }

#ifdef Q_OS_UNIX
    // A table piped in from another program is read as a file is.
    void updateReadsATableFromAPipe()
    {
        const QString dir = m_dir.filePath(QStringLiteral("pipe"));
        QVERIFY(QDir().mkpath(dir));
        const QString pipe = QDir(dir).filePath(QStringLiteral("radioid.json"));
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // Opening a pipe for writing blocks until somebody opens it for reading, so the writer
        // needs its own thread while this one starts the program. Its result can be ignored: a
        // short write would show in the row count.
        std::thread writer([&pipe] {
            (void)writeFile(
                pipe,
                R"([{"RADIO_ID":2041001,"CALLSIGN":"PD1ABC"},{"RADIO_ID":2041002,"CALLSIGN":"PD2XYZ"}])");
        });
        const CliRun run = cli({QStringLiteral("update"), QStringLiteral("radioid"), pipe}, dir);
        // Should the program not have read the pipe, this end lets the writer finish.
        const int unblock = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
        // The read end stays open until the writer has ended, since writing to a pipe without a
        // reader raises SIGPIPE.
        writer.join();
        ::close(unblock);
        // The checks come after the join because a failing QCOMPARE returns at once, and
        // destroying a thread that was not joined ends the whole test program.
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out.trimmed(), QByteArray("rows written: 2 of 2"));
    }
#endif

    void updateAllGoesOnAfterAFailedTable()
    {
        const QString dir = m_dir.filePath(QStringLiteral("all"));
        for (const char* table : {"dapnet", "hamvoip", "radioidmaps", "nxdn", "radioid", "hackerspaces"})
            m_server.route(QStringLiteral("/repo/main/%1.json").arg(QLatin1String(table)), 200,
                           oneRowOf(QLatin1String(table)));
        // One table of the seven fails, and the other six are answered with one row each.
        m_server.route(QStringLiteral("/repo/main/rptrs.json"), 500, "oops");
        const CliRun run = cli({QStringLiteral("update"), QStringLiteral("all")}, dir);
        // One failed table is enough for exit code 1, even though the others were written.
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains("Failed to update rptrs database"));
        QVERIFY(run.out.contains("radioid: rows written: 1 of 1"));
        // indexOf gives -1 for missing text and radioid was found above, so this also proves that
        // hackerspaces was reported at all.
        QVERIFY(run.out.indexOf("hackerspaces:") > run.out.indexOf("radioid:"));
    }

    void downloadInstallsOnlyASoundDatabase()
    {
        const QString dir = m_dir.filePath(QStringLiteral("download"));
        // Fills the directory with three users, the old database that the refused download must
        // leave in place.
        QCOMPARE(cli({QStringLiteral("update"), QStringLiteral("radioid"),
                      m_server.url(QStringLiteral("main/radioid.json"))},
                     dir)
                     .exitCode,
                 0);

        // A page answered with status 200 instead of the file: the old database stays.
        m_server.route(QStringLiteral("/page/raw/refs/heads/main/radio_database.db"), 200,
                       "<html>busy</html>", "text/html");
        const CliRun refused = cli({QStringLiteral("download")}, dir);
        QCOMPARE(refused.exitCode, 1);
        QCOMPARE(cli({QStringLiteral("count"), QStringLiteral("radioid")}, dir).out.trimmed(),
                 QByteArray("3"));
        // The refused page must not stay behind as a work file either.
        QCOMPARE(downloadFiles(dir), QStringList());

        const QString published = m_dir.filePath(QStringLiteral("published.db"));
        writeDatabase(published, {QStringLiteral("PD0NEW")});
        // The same address now serves a real database, so the next run differs only in what it
        // receives.
        m_server.routeFile(QStringLiteral("/page/raw/refs/heads/main/radio_database.db"), published);
        const CliRun installed = cli({QStringLiteral("download")}, dir);
        QCOMPARE(installed.exitCode, 0);
        QVERIFY(installed.out.contains("New Database installed: 1 DMR users"));
        // Listing everything gives PD0NEW alone: the download takes the place of the three old
        // users and is not merged with them.
        QCOMPARE(cli({QStringLiteral("search"), QStringLiteral("radioid"), QStringLiteral("callsign"),
                      QStringLiteral("*")},
                     dir)
                     .out.trimmed(),
                 QByteArray("{\"CALLSIGN\":\"PD0NEW\",\"CITY\":null,\"COUNTRY\":null,\"FIRST_NAME\":null,"
                            "\"LAST_NAME\":null,\"RADIO_ID\":1,\"STATE\":null}"));
    }

    void updateAllWithEveryTableFailedRecordsNoTime()
    {
        const QString dir = m_dir.filePath(QStringLiteral("all-failed"));
        // All seven are set here because an earlier test may have left six of these addresses
        // answering with status 200.
        for (const char* table :
             {"dapnet", "hamvoip", "radioidmaps", "nxdn", "rptrs", "radioid", "hackerspaces"})
            m_server.route(QStringLiteral("/repo/main/%1.json").arg(QLatin1String(table)), 500, "oops");
        const CliRun run = cli({QStringLiteral("update"), QStringLiteral("all")}, dir);
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains("7 of 7 tables failed to update"));
        // readFile gives empty bytes for a missing file, so the check also holds when the run
        // wrote no preferences at all.
        QVERIFY(!readFile(dir + QStringLiteral("/preferences.ini")).contains("lastUpdateDateTime"));
    }

    void firstRunInstallsThePackagedDatabaseAndClearsLeftovers()
    {
        const QString assets = m_dir.filePath(QStringLiteral("assets"));
        QVERIFY(QDir().mkpath(assets));
        writeDatabase(assets + QStringLiteral("/radio_database.db"),
                      {QStringLiteral("PA0PKG"), QStringLiteral("PA1PKG")});
        // The directory exists but holds no radio_database.db, which makes the next command a
        // first run.
        const QString dir = m_dir.filePath(QStringLiteral("first-run"));
        QVERIFY(QDir().mkpath(dir));
        // Files of runs that were killed: no live process holds them.
        for (const char* name :
             {"temp_radio_database.db", "temp_radio_database_k1.db", "table_download_k2.json"}) {
            QVERIFY(writeFile(dir + QLatin1Char('/') + QLatin1String(name), "half"));
        }
        m_assetsDir = assets;
        const CliRun first = cli({QStringLiteral("count"), QStringLiteral("radioid")}, dir);
        // Put back before any check can leave the function, or later tests would start from the
        // packaged database.
        m_assetsDir = m_dir.filePath(QStringLiteral("no-assets"));
        QCOMPARE(first.exitCode, 0);
        QCOMPARE(first.out.trimmed(), QByteArray("2"));
        QCOMPARE(downloadFiles(dir), QStringList());
    }

    void networkTestReportsStatusAndFailure()
    {
        // /page is the dataRepoPage address from the settings file, the one test-network asks for.
        m_server.route(QStringLiteral("/page"), 200, "<html>repo</html>", "text/html");
        const CliRun ok = cli({QStringLiteral("test-network")});
        QCOMPARE(ok.exitCode, 0);
        QCOMPARE(ok.out.trimmed(), QByteArray("Network test successful!"));
        m_server.route(QStringLiteral("/page"), 503, "down", "text/plain");
        const CliRun failed = cli({QStringLiteral("test-network")});
        QCOMPARE(failed.exitCode, 1);
        QCOMPARE(failed.err.trimmed(), QByteArray("vornalix-cli: Network test failed: 503"));
    }

    void detailsPrintsThePhotoAddress()
    {
        const QString config = m_dir.filePath(QStringLiteral("qrz.ini"));
        // This key stands outside any section, while cli() writes its keys under [vornalix], so
        // both forms have to be read.
        QVERIFY(writeFile(config, "qrzLookupBase=" + m_server.url(QStringLiteral("qrz/")).toUtf8() + "\n"));
        // The slash inside the callsign PA/DL1ABC becomes part of the path, and the photo address
        // is the link in the cell with the id "ppic".
        m_server.route(QStringLiteral("/qrz/PA/DL1ABC"), 200,
                       "<table><tr><td id=\"ppic\"><a "
                       "href=\"https://img.example.org/dl1abc.jpg\">p</a></td></tr></table>",
                       "text/html");
        // --config now appears twice on the command line. The lookup can only reach the fixture
        // server if the later file is taken into account.
        const CliRun found =
            cli({QStringLiteral("--config"), config, QStringLiteral("details"), QStringLiteral("PA/DL1ABC")});
        QCOMPARE(found.exitCode, 0);
        QCOMPARE(found.out, QByteArray("https://img.example.org/dl1abc.jpg\n"));
        const CliRun none =
            cli({QStringLiteral("--config"), config, QStringLiteral("details"), QStringLiteral("NOPHOTO")});
        QCOMPARE(none.exitCode, 0);
        // Having no photo is not an error: the program prints an empty line and exits with 0.
        QCOMPARE(none.out, QByteArray("\n"));
    }

    // Every command reads its options one way: one dash or two, the value after a blank or "=",
    // options before or after the plain arguments.
    void optionsAreReadOneWayByEveryCommand_data()
    {
        // In the arguments %1 stands for the output file and %2 for the address of the radioid
        // table. Both are known only when the test runs.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("printed");
        QTest::newRow("export, one dash and =")
            << QStringList{"export", "-out=%1", "Pi-Star"} << QByteArray("rows written to");
        // Three users are stored, so a count of 1 shows that --max was applied although it stands
        // before the plain argument.
        QTest::newRow("export, options first")
            << QStringList{"export", "--max", "1", "--out", "%1", "All"} << QByteArray("1 rows written to");
        // Only PD1ABC has a country among the three users, hence a count of 1.
        QTest::newRow("countries, one dash")
            << QStringList{"countries", "-desc"} << QByteArray("Netherlands\t1");
        QTest::newRow("logbook export, option first")
            << QStringList{"logbook", "export", "--out", "%1", "csv"} << QByteArray("Log exported to:");
        // The same three users are already stored by then. Rows that replace an equal key still
        // count as written.
        QTest::newRow("update, option first")
            << QStringList{"update", "--merge", "radioid", "%2"} << QByteArray("rows written: 3 of 3");
    }

    void optionsAreReadOneWayByEveryCommand()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, printed);
        const QString dir = m_dir.filePath(QStringLiteral("options"));
        QCOMPARE(cli({QStringLiteral("update"), QStringLiteral("radioid"),
                      m_server.url(QStringLiteral("main/radioid.json"))},
                     dir)
                     .exitCode,
                 0);
        // The first six letters of the row's name make the file name. Both export rows therefore
        // get export.out, and the file is removed first so that one row cannot pass on the other's
        // output.
        const QString written =
            QDir(dir).filePath(QString::fromLatin1(QTest::currentDataTag()).left(6) + ".out");
        QFile::remove(written);
        for (QString& argument : arguments)
            argument = argument.replace("%1", written)
                           .replace("%2", m_server.url(QStringLiteral("main/radioid.json")));
        const CliRun run = cli(arguments, dir);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QVERIFY2(run.out.contains(printed), run.out.constData());
        // Only rows that name an output file are checked for it, whether the path is an argument
        // of its own or joined to -out=.
        if (arguments.contains(written) || arguments.contains("-out=" + written))
            QVERIFY(QFile::exists(written));
    }

    void failedDownloadIsOneLineAndExitOne()
    {
        const CliRun run = cli({QStringLiteral("update"), QStringLiteral("radioid"),
                                m_server.url(QStringLiteral("main/missing.json"))});
        QCOMPARE(run.exitCode, 1);
        // Compares all of standard error, so a second line or a stray warning fails the test.
        QCOMPARE(run.err, QByteArray("vornalix-cli: Failed to load data\n"));
    }
};

// Needs an event loop but no display: the fixture server answers from this process while the
// program runs.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
