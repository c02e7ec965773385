#include "fixture_server.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

} // namespace

class TestCli : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    FixtureServer m_server;

    // The server runs in this process, so the CLI is waited for without blocking the event loop.
    CliRun cli(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral(VORNALIX_CLI_PATH),
                      QStringList{QStringLiteral("--data-dir"), m_dir.filePath(QStringLiteral("data"))} + arguments);
        if (!process.waitForStarted())
            return {};
        if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000))
            process.kill();
        return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    }

private slots:
    void initTestCase()
    {
        m_server.route(QStringLiteral("/main/radioid.json"), 200,
                       "[{\"CALLSIGN\":\"PD1ABC\",\"CITY\":\"Utrecht\",\"COUNTRY\":\"Netherlands\",\"FIRST_NAME\":\"Jan, Jr.\",\"LAST_NAME\":\"O'Brien\",\"RADIO_ID\":2041001,\"STATE\":null},\n"
"                           {\"CALLSIGN\":\"PD2XYZ\",\"RADIO_ID\":2041002,\"FIRST_NAME\":\"Zoë\"},\n"
"                           {\"CALLSIGN\":\"DL1AAA\",\"RADIO_ID\":2621001}]");
    }

    void updateThenSearchOverHttp()
    {
        const CliRun update = cli({QStringLiteral("update"), QStringLiteral("radioid"),
                                   m_server.url(QStringLiteral("main/radioid.json"))});
        QCOMPARE(update.exitCode, 0);
        QCOMPARE(update.out.trimmed(), QByteArray("rows written: 3 of 3"));

        const CliRun search = cli({QStringLiteral("search"), QStringLiteral("radioid"), QStringLiteral("callsign"),
                                   QStringLiteral("PD*")});
        QCOMPARE(search.exitCode, 0);
        const QList<QByteArray> lines = search.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QByteArray("{\"CALLSIGN\":\"PD1ABC\",\"CITY\":\"Utrecht\",\"COUNTRY\":\"Netherlands\","
                                      "\"FIRST_NAME\":\"Jan, Jr.\",\"LAST_NAME\":\"O'Brien\",\"RADIO_ID\":2041001,\"STATE\":null}"));
        QVERIFY(lines[1].contains("\"Zo\xc3\xab\""));

        const CliRun count = cli({QStringLiteral("count"), QStringLiteral("radioid")});
        QCOMPARE(count.out.trimmed(), QByteArray("3"));

        const CliRun all = cli({QStringLiteral("search"), QStringLiteral("lazy"), QStringLiteral("callsign"),
                                QStringLiteral("dl1")});
        QCOMPARE(all.out.trimmed(), QByteArray("{\"TableName\":\"radioid\",\"callsign\":\"DL1AAA\",\"trustee\":null}"));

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
