// vornalix-cli news, counts and info against the fixture server.
#include "info/app_info.h"
#include "info_fixtures.h"
#include "support/cli_runner.h"
#include "support/fixture_server.h"
#include "support/test_context.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

// Runs the command-line program as a separate process and checks its exit code, output and error
// text. A test sets routes on the fixture server, then calls cli, which points the program at that
// server through an ini file and at a data directory inside m_dir. init rebuilds that directory
// with a small radio database before each test and data row, so stored data does not carry over,
// while m_server is one object shared by all tests. Where the output is JSON, jsonLines turns it
// into objects to compare.
class TestInfoCli : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    FixtureServer m_server;

    QString dataDir() const { return m_dir.filePath("data"); }

    CliRun cli(const QStringList& arguments)
    {
        const QString config = m_dir.filePath("fixture.ini");
        const AppConfig settings = TestContext::configFor(m_server);
        // The ini file has one key=value line per service address and no section header. It is
        // written anew for each run.
        QByteArray ini;
        for (const char* key :
             {"dataRepoRawBase", "makerServiceBase", "codeHostApiBase", "storePageUrl", "qrzLookupBase"})
            ini += QByteArray(key) + '=' + settings.value(QString::fromLatin1(key)).toUtf8() + '\n';
        // Without this file the program would not be pointed at the fixture server, so the whole
        // run stops here.
        if (!writeFile(config, ini))
            qFatal("cannot write the configuration");
        return runCli(VORNALIX_CLI_PATH,
                      QStringList{"--data-dir", dataDir(), "--config", config} + arguments);
    }

    // Reads one object per line and skips the empty piece after the last newline. A line that is
    // not JSON still adds an empty object, so the value checks have to catch it.
    static QList<QJsonObject> jsonLines(const QByteArray& out)
    {
        QList<QJsonObject> objects;
        for (const QByteArray& line : out.split('\n')) {
            if (!line.isEmpty())
                objects << QJsonDocument::fromJson(line).object();
        }
        return objects;
    }

private slots:
    void init()
    {
        QDir(dataDir()).removeRecursively();
        QDir().mkpath(dataDir());
        // Three radioid rows and two hamvoip rows; the other counted tables exist but stay empty,
        // so their local count is 0.
        writeRadioDatabase(QDir(dataDir()).filePath("radio_database.db"), {{"radioid", 3}, {"hamvoip", 2}});
    }

    void newsPrintsTheSortedItems()
    {
        // The feed lists Plain first, and the hidden item has an order that is no number, so
        // sorting and skipping both show in the output.
        m_server.route("/repo/main/news.json", 200,
                       newsArray({newsObject("Plain", "10"), newsObject("Urgent", "1", "true"),
                                  newsObject("Hidden", "x", "true", "false")}));
        const CliRun run = cli({"news"});
        QCOMPARE(run.exitCode, 0);
        const QList<QJsonObject> items = jsonLines(run.out);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].value("header").toString(), "Urgent");
        // The feed holds the texts "true" and "1"; the program prints a real boolean and a real
        // number.
        QCOMPARE(items[0].value("urgent"), QJsonValue(true));
        QCOMPARE(items[0].value("order"), QJsonValue(1));
        QCOMPARE(items[1].value("header").toString(), "Plain");
        QCOMPARE(items[1].value("order"), QJsonValue(10));
        // The feed's seven members less shownews, which is not printed.
        QCOMPARE(items[1].keys().size(), 6);
        // Checked on the raw bytes because a parsed QJsonObject no longer shows the order of its
        // members. Alphabetical output would begin with category.
        QVERIFY(run.out.startsWith("{\"header\":\"Urgent\",\"news\":"));
    }

    void newsPrintsNothingWhenNoSourceAnswers()
    {
        m_server.route("/repo/main/news.json", 404, "");
        m_server.route("/service/news", 500, "");
        const CliRun run = cli({"news"});
        // Having no news is not an error for the command: it exits with 0 and prints nothing.
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray());
    }

    void countsPrintEveryCardWithBothCounts()
    {
        m_server.route("/repo/main/count.json", 200, R"({"radioid":3,"hamvoip":1})");
        const CliRun run = cli({"counts"});
        QCOMPARE(run.exitCode, 0);
        const QList<QJsonObject> cards = jsonLines(run.out);
        // Eight counted tables and the closing card, which has a null key and 10000000 on both
        // sides.
        QCOMPARE(cards.size(), 9);
        QCOMPARE(cards[0], (QJsonObject{{"key", "radioid"}, {"local", 3}, {"server", 3}}));
        QCOMPARE(cards[1], (QJsonObject{{"key", "hamvoip"}, {"local", 2}, {"server", 1}}));
        // Nothing was inserted locally and the server's JSON lacks the member, so both sides read
        // 0.
        QCOMPARE(cards[7], (QJsonObject{{"key", "hackerspaces"}, {"local", 0}, {"server", 0}}));
        QCOMPARE(cards[8],
                 (QJsonObject{{"key", QJsonValue::Null}, {"local", 10000000}, {"server", 10000000}}));
    }

    void countsWithoutServerPrintNull()
    {
        m_server.route("/repo/main/count.json", 404, "");
        const CliRun run = cli({"counts"});
        QCOMPARE(run.exitCode, 0);
        const QList<QJsonObject> cards = jsonLines(run.out);
        QCOMPARE(cards.size(), 9);
        // Null marks a server that gave no counts, as opposed to the 0 of a member missing from
        // its answer.
        QCOMPARE(cards[0], (QJsonObject{{"key", "radioid"}, {"local", 3}, {"server", QJsonValue::Null}}));
    }

    void countsFailWhenALocalTableIsMissing()
    {
        // The file from init already has a repeaterbookmaps table, so it must be removed before
        // one without that table can be written.
        QFile::remove(QDir(dataDir()).filePath("radio_database.db"));
        writeRadioDatabase(QDir(dataDir()).filePath("radio_database.db"), {{"radioid", 1}}, false);
        const CliRun run = cli({"counts"});
        QCOMPARE(run.exitCode, 1);
        // One missing table fails the whole command: no partial cards on standard output, and the
        // reason goes to standard error.
        QCOMPARE(run.out, QByteArray());
        QVERIFY(run.err.contains("Unable to load local data."));
        QVERIFY2(run.err.contains("no such table: "), run.err.constData());
    }

    void infoPrintsTheSixCards()
    {
        // The three answers cover a version that can be read, a page not found and an empty commit
        // list.
        m_server.route("/repo/refs/heads/main/release_version", 200, "2.3.4 (56)");
        m_server.route("/store", 404, "");
        m_server.route("/api/repos/vornalix/vornalix-data/commits", 200, "[]");
        const CliRun run = cli({"info"});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
        // Each line is a label, a tab and the value. The update time is Never because init leaves
        // no recorded change behind.
        QCOMPARE(lines, (QStringList{"Installed Version\t" + AppInfo::installedVersion(),
                                     "Google Play Version (Test)\t2.3.4 (Build 56)",
                                     "Google Play Version\tFailed to fetch version. Not found in store. :(",
                                     "Database Path\t" + QDir::toNativeSeparators(
                                                             QDir(dataDir()).filePath("radio_database.db")),
                                     "Last Update Time\tNever", "Last Upload Time\tNo commits found."}));
    }

    // Clearing is a change of the database like an update: info shows when it happened.
    void clearRecordsTheChange_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("one table") << "nxdn";
        QTest::newRow("every table") << "all";
    }

    void clearRecordsTheChange()
    {
        QFETCH(QString, table);
        m_server.route("/repo/refs/heads/main/release_version", 200, "2.3.4 (56)");
        m_server.route("/store", 404, "");
        m_server.route("/api/repos/vornalix/vornalix-data/commits", 200, "[]");
        // clear and info run as two processes, so the time has to be stored on disk to reach the
        // second one.
        QCOMPARE(cli({"clear", table}).exitCode, 0);
        const QStringList lines = QString::fromUtf8(cli({"info"}).out).split('\n');
        const QStringList updated = lines.filter("Last Update Time\t");
        QCOMPARE(updated.size(), 1);
        // The time itself depends on when the test runs, so only its presence is checked.
        QVERIFY2(updated[0] != "Last Update Time\tNever", qPrintable(updated[0]));
    }

    void pagesTooDeepToReadGiveTheUsualAnswers_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("line");
        QTest::newRow("store version") << QStringList{"info"} << "/store"
                                       << "Google Play Version\tFailed to fetch version";
        QTest::newRow("callsign photo") << QStringList{"details", "PD1ABC"} << "/qrz/PD1ABC"
                                        << "";
    }

    void pagesTooDeepToReadGiveTheUsualAnswers()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, page);
        QFETCH(QString, line);
        // Anything a reader looks for, below 40,000 levels of elements.
        m_server.route(page, 200,
                       QByteArray("<div>").repeated(40000) +
                           "<div class=\"SfzRHd\"><div itemprop=\"description\">1.4.2.42 *x*</div></div>"
                           "<table><tr><td id=\"ppic\"><a href=\"photo.jpg\">photo</a></td></tr></table>",
                       "text/html");
        const CliRun run = cli(arguments);
        QCOMPARE(run.exitCode, 0);
        // contains compares whole lines, so "Failed to fetch version" does not match the longer
        // texts for a 404 or a lost connection. An empty expected text matches an empty line.
        QVERIFY2(QString::fromUtf8(run.out).split('\n').contains(line), run.out.constData());
    }

    void wrongUsage()
    {
        // Exit code 2 stands for wrong usage, apart from the 1 of a command that failed while
        // running.
        for (const QString& command : QStringList{"news", "counts", "info"})
            QCOMPARE(cli({command, "extra"}).exitCode, 2);
    }
};

QTEST_GUILESS_MAIN(TestInfoCli)
#include "tst_info_cli.moc"
