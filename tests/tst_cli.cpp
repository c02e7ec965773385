#include "support/cli_runner.h"
#include "support/fixture_server.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <SQLiteCpp/Database.h>

class TestCli : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    FixtureServer m_server;

    // The server runs in this process, so the CLI is waited for without blocking the event loop.
    CliRun cli(const QStringList& arguments, const QString& dataDir = {})
    {
        QFile config(m_dir.filePath(QStringLiteral("fixture.ini")));
        if (config.open(QIODevice::WriteOnly)) {
            config.write("[vornalix]\ndataRepoRawBase=" + m_server.url(QStringLiteral("repo/")).toUtf8() +
                         "\ndataRepoPage=" + m_server.url(QStringLiteral("page")).toUtf8() + "\n");
            config.close();
        }
        return runCli(QStringLiteral(VORNALIX_CLI_PATH),
                      QStringList{QStringLiteral("--data-dir"),
                                  dataDir.isEmpty() ? m_dir.filePath(QStringLiteral("data")) : dataDir,
                                  QStringLiteral("--config"), config.fileName()} +
                          arguments);
    }

private slots:
    void initTestCase()
    {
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

        const CliRun search = cli({QStringLiteral("search"), QStringLiteral("radioid"),
                                   QStringLiteral("callsign"), QStringLiteral("PD*")});
        QCOMPARE(search.exitCode, 0);
        const QList<QByteArray> lines = search.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0],
                 QByteArray("{\"CALLSIGN\":\"PD1ABC\",\"CITY\":\"Utrecht\",\"COUNTRY\":\"Netherlands\","
                            "\"FIRST_NAME\":\"Jan, "
                            "Jr.\",\"LAST_NAME\":\"O'Brien\",\"RADIO_ID\":2041001,\"STATE\":null}"));
        QVERIFY(lines[1].contains("\"Zo\xc3\xab\""));

        const CliRun count = cli({QStringLiteral("count"), QStringLiteral("radioid")});
        QCOMPARE(count.out.trimmed(), QByteArray("3"));

        const CliRun all = cli({QStringLiteral("search"), QStringLiteral("lazy"), QStringLiteral("callsign"),
                                QStringLiteral("dl1")});
        QCOMPARE(all.out.trimmed(),
                 QByteArray("{\"TableName\":\"radioid\",\"callsign\":\"DL1AAA\",\"trustee\":null}"));

        QCOMPARE(cli({QStringLiteral("clear"), QStringLiteral("all")}).exitCode, 0);
        QCOMPARE(cli({QStringLiteral("count"), QStringLiteral("radioid")}).out.trimmed(), QByteArray("0"));
    }

    void exitCodes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("help") << QStringList{"--help"} << 0;
        QTest::newRow("command help") << QStringList{"update", "--help"} << 0;
        QTest::newRow("no command") << QStringList{} << 2;
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2;
        QTest::newRow("unknown table") << QStringList{"count", "users; DROP TABLE radioid"} << 2;
        QTest::newRow("missing argument") << QStringList{"search", "radioid", "callsign"} << 2;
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
        if (exitCode != 0)
            QVERIFY(!run.err.isEmpty());
    }

    void updateAllGoesOnAfterAFailedTable()
    {
        const QString dir = m_dir.filePath(QStringLiteral("all"));
        for (const char* table : {"dapnet", "hamvoip", "radioidmaps", "nxdn", "radioid", "hackerspaces"})
            m_server.route(QStringLiteral("/repo/main/%1.json").arg(QLatin1String(table)), 200, "[]");
        m_server.route(QStringLiteral("/repo/main/rptrs.json"), 500, "oops");
        const CliRun run = cli({QStringLiteral("update"), QStringLiteral("all")}, dir);
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains("Failed to update rptrs database"));
        QVERIFY(run.out.contains("radioid: rows written: 0 of 0"));
        QVERIFY(run.out.indexOf("hackerspaces:") > run.out.indexOf("radioid:"));
    }

    void downloadInstallsOnlyASoundDatabase()
    {
        const QString dir = m_dir.filePath(QStringLiteral("download"));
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
        QVERIFY(!QFile::exists(dir + QStringLiteral("/temp_radio_database.db")));

        const QString published = m_dir.filePath(QStringLiteral("published.db"));
        {
            SQLite::Database db(published.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            db.exec("CREATE TABLE radioid (CALLSIGN TEXT, CITY TEXT, COUNTRY TEXT, FIRST_NAME TEXT, "
                    "LAST_NAME TEXT,"
                    " RADIO_ID INTEGER PRIMARY KEY, STATE TEXT)");
            db.exec("INSERT INTO radioid (CALLSIGN, RADIO_ID) VALUES ('PD0NEW', 1)");
        }
        m_server.routeFile(QStringLiteral("/page/raw/refs/heads/main/radio_database.db"), published);
        const CliRun installed = cli({QStringLiteral("download")}, dir);
        QCOMPARE(installed.exitCode, 0);
        QVERIFY(installed.out.contains("New Database installed: 1 DMR users"));
        QCOMPARE(cli({QStringLiteral("search"), QStringLiteral("radioid"), QStringLiteral("callsign"),
                      QStringLiteral("*")},
                     dir)
                     .out.trimmed(),
                 QByteArray("{\"CALLSIGN\":\"PD0NEW\",\"CITY\":null,\"COUNTRY\":null,\"FIRST_NAME\":null,"
                            "\"LAST_NAME\":null,\"RADIO_ID\":1,\"STATE\":null}"));
    }

    void networkTestReportsStatusAndFailure()
    {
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
        QFile config(m_dir.filePath(QStringLiteral("qrz.ini")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("qrzLookupBase=" + m_server.url(QStringLiteral("qrz/")).toUtf8() + "\n");
        config.close();
        m_server.route(QStringLiteral("/qrz/PA/DL1ABC"), 200,
                       "<table><tr><td id=\"ppic\"><a "
                       "href=\"https://img.example.org/dl1abc.jpg\">p</a></td></tr></table>",
                       "text/html");
        const CliRun found = cli({QStringLiteral("--config"), config.fileName(), QStringLiteral("details"),
                                  QStringLiteral("PA/DL1ABC")});
        QCOMPARE(found.exitCode, 0);
        QCOMPARE(found.out, QByteArray("https://img.example.org/dl1abc.jpg\n"));
        const CliRun none = cli({QStringLiteral("--config"), config.fileName(), QStringLiteral("details"),
                                 QStringLiteral("NOPHOTO")});
        QCOMPARE(none.exitCode, 0);
        QCOMPARE(none.out, QByteArray("\n"));
    }

    void failedDownloadIsOneLineAndExitOne()
    {
        const CliRun run = cli({QStringLiteral("update"), QStringLiteral("radioid"),
                                m_server.url(QStringLiteral("main/missing.json"))});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, QByteArray("vornalix-cli: Failed to load data\n"));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
