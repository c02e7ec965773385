/*
 * Tests the base layer of the app: settings and preferences, HTTP requests, atomic file writing,
 * mapped and windowed file reading, and the containers for rows and strings. Qt Test runs the
 * private slots one after another; a slot with a twin ending in _data runs once for each row that
 * twin adds, and reads the columns by name, so names and types have to match in both. HTTP tests
 * mostly talk to a FixtureServer inside the same process, and settled() hands back the finished
 * future before its result is read. Tests build their own folder, server and client, so they do
 * not depend on each other's order.
 */
#include "platform/app_config.h"
#include "platform/atomic_file.h"
#include "platform/byte_window.h"
#include "platform/compact_string_set.h"
#include "platform/future_result.h"
#include "platform/http_client.h"
#include "platform/launch_options.h"
#include "platform/mapped_file.h"
#include "platform/preferences.h"
#include "platform/reply_guard.h"
#include "platform/row_set.h"
#include "support/device_targets.h"
#include "support/fake_url_launcher.h"
#include "support/fixture_server.h"
#include "support/future_wait.h"
#include "support/test_files.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QTemporaryDir>
#include <QTest>
#include <set>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <utility>

// The static helpers stand outside the private slots section on purpose: Qt Test takes private
// slots without arguments for tests, so a helper placed among them could be run as one.
class TestPlatform : public QObject {
    Q_OBJECT

    // The bytes written to the target directly, or copied there from a file of the folder.
    static void writeOrCopy(bool copy, const QTemporaryDir& dir, const QString& target,
                            const QByteArray& bytes)
    {
        // Returning the void call leaves the helper here, so the copy path below is skipped.
        // Errors of either path travel as exceptions, which fullDeviceIsAnError relies on.
        if (!copy)
            return writeFileAtomically(target, bytes, Durability::OnDisk);
        // The source lies in the same folder as the target, so a test that uses this helper and
        // then lists the folder finds one entry more for a copy than for a direct write.
        const QString source = dir.filePath(QStringLiteral("source"));
        writeFileAtomically(source, bytes, Durability::OnDisk);
        copyFileAtomically(source, target, Durability::OnDisk);
    }

    // The app's settings with some changed, as an INI file changes them.
    static AppConfig configWith(const QList<QPair<QString, QString>>& settings)
    {
        // Starting from the defaults means a test names just the limits it is about; the others
        // keep the values the app itself would use.
        AppConfig config = AppConfig::defaults();
        for (const auto& [key, value] : settings) {
            // QVERIFY returns without a value and so cannot stand in a function that returns a
            // config; a misspelt key ends the whole run instead. Rows with values such as "-1" and
            // "fast" pass through here too, so setValue has to return true for a known key
            // whatever the text.
            if (!config.setValue(key, value))
                qFatal("no setting %s", qPrintable(key));
        }
        return config;
    }

    // The request a table row names: "get", "post" and "tile" keep the answer, "download" writes
    // it to the target.
    static QFuture<HttpResponse> send(HttpClient& http, const QString& method, const QUrl& url,
                                      const QString& target, const HttpHeaders& headers = {})
    {
        // The post's content type is added after the caller's headers, and its body is a fixed
        // empty JSON object, as the tests that come this way look at limits and headers rather
        // than at what was posted.
        if (method == "post")
            return http.post(url, "{}", headers + HttpHeaders{{"Content-Type", "application/json"}});
        // Neither this call nor getTile takes headers: extra headers in a table row have an effect
        // for "get" and "post" alone.
        if (method == "download")
            return http.download(url, target);
        if (method == "tile")
            return http.getTile(url);
        // Any other name ends here as well, so a mistyped method in a table row would run as a
        // plain get.
        return http.get(url, headers);
    }

    // What a request brought: the answer's body, or the file a download wrote.
    static QByteArray received(const QString& method, const HttpResponse& response, const QString& target)
    {
        // A download leaves the response body empty, so its bytes are read back from the disk.
        // After a refused download there is no file, and eachKindHasItsOwnCap counts on that
        // reading as an empty array.
        return method == "download" ? readFile(target) : response.body;
    }

    // Text that compresses well, as table files and pages do, but is no run of one byte.
    static QByteArray rows(qsizetype bytes)
    {
        // One line is 37 bytes long. Dividing rounds down, so one more line is added and the
        // surplus cut: for 200 bytes, 200 / 37 + 1 = 6 lines give 222 bytes, cut to 200. If the
        // line gets shorter, the divisor has to follow, or the text may come out too short.
        return QByteArray("PD1ABC;Jan;Amsterdam;Netherlands;DMR\n").repeated(bytes / 37 + 1).left(bytes);
    }

private slots:
    // Each kind of value is written, replaced or removed in one Preferences object and read again
    // through a second one on the same file, so both the values in memory and those on disk are
    // checked.
    void preferencesKeepKindsAndAbsence()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("prefs.ini"));
        {
            // Nothing has been stored yet, so the getters have to answer "no value" rather than
            // false, 0 or an empty text: callers can then tell a choice never made from one made.
            // The block ends this object's life before the file is opened again.
            Preferences prefs(file);
            QVERIFY(!prefs.getString(QStringLiteral("username")).has_value());
            QVERIFY(!prefs.getBool(QStringLiteral("feature1Enabled")).has_value());
            QVERIFY(!prefs.getInt(QStringLiteral("foundEasterEggs")).has_value());

            prefs.setString(QStringLiteral("username"), QStringLiteral("PD1ABC"));
            prefs.setBool(QStringLiteral("feature1Enabled"), true);
            prefs.setBool(QStringLiteral("feature2Enabled"), false);
            prefs.setInt(QStringLiteral("foundEasterEggs"), 9);
            // The time is kept as text, so its six decimals have to come back unchanged; a
            // conversion to a date type with milliseconds would cut them.
            prefs.setString(QStringLiteral("lastUpdateDateTime"),
                            QStringLiteral("2026-12-14T09:05:01.123456"));
            // Seen at once, before anything reached the disk.
            QCOMPARE(prefs.getString(QStringLiteral("username")), QStringLiteral("PD1ABC"));
            QCOMPARE(prefs.getInt(QStringLiteral("foundEasterEggs")), 9);

            // One value is replaced and one removed before the block ends, so the reopened file
            // has to show the last state, not the first one written.
            prefs.setString(QStringLiteral("username"), QStringLiteral("PD2XYZ"));
            prefs.remove(QStringLiteral("feature2Enabled"));
            QCOMPARE(prefs.getString(QStringLiteral("username")), QStringLiteral("PD2XYZ"));
            QVERIFY(!prefs.getBool(QStringLiteral("feature2Enabled")).has_value());
        }
        // A restart reads what the last run wrote.
        Preferences reopened(file);
        QCOMPARE(reopened.getString(QStringLiteral("username")), QStringLiteral("PD2XYZ"));
        QCOMPARE(reopened.getBool(QStringLiteral("feature1Enabled")), true);
        // A removed key has to be absent after a restart too; reading it as false would look like
        // a choice the user made.
        QVERIFY(!reopened.getBool(QStringLiteral("feature2Enabled")).has_value());
        QCOMPARE(reopened.getInt(QStringLiteral("foundEasterEggs")), 9);
        QCOMPARE(reopened.getString(QStringLiteral("lastUpdateDateTime")),
                 QStringLiteral("2026-12-14T09:05:01.123456"));
    }

    void preferencesKeepLargeIntegersAndNumericTexts()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("prefs.ini"));
        {
            Preferences prefs(file);
            // This number is 2^53 + 1, the first whole number a double cannot hold: passing
            // through one would give 9007199254740992.
            prefs.setInt(QStringLiteral("big"), Q_INT64_C(9007199254740993));
            // A text made of digits has to come back as text, although nothing but the getter's
            // kind tells it from a number.
            prefs.setString(QStringLiteral("username"), QStringLiteral("1234"));
        }
        Preferences reopened(file);
        QCOMPARE(reopened.getInt(QStringLiteral("big")), Q_INT64_C(9007199254740993));
        QCOMPARE(reopened.getString(QStringLiteral("username")), QStringLiteral("1234"));
    }

    // Walks the list of keys, so a setting added to it without a default fails here under its own
    // name.
    void configDefaultsCoverEverySetting()
    {
        const AppConfig config = AppConfig::defaults();
        for (const QString& key : AppConfig::keys())
            QVERIFY2(!config.value(key).isEmpty(), qPrintable(key));
        // The bases have to end in a slash and the page must not; code that joins a path to one of
        // them can rely on that form, and a changed default has to keep it.
        QVERIFY(config.dataRepoRawBase.endsWith(QLatin1Char('/')));
        QVERIFY(config.makerServiceBase.endsWith(QLatin1Char('/')));
        QVERIFY(config.codeHostApiBase.endsWith(QLatin1Char('/')));
        QVERIFY(!config.dataRepoPage.endsWith(QLatin1Char('/')));
    }

    void configIniOverridesNamedSettings()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("mirror.ini"));
        // One key stands before any section and one under the application's own section: both
        // places have to be read. The list of subdomains has to stay one text with its commas.
        QVERIFY(writeFile(file, "dataRepoRawBase=http://mirror.example.org/data/\n"
                                "[vornalix]\nmapTileSubdomains=x,y,z\n"));

        AppConfig config = AppConfig::defaults();
        QString error;
        QVERIFY2(config.loadIni(file, &error), qPrintable(error));
        QCOMPARE(config.dataRepoRawBase, QStringLiteral("http://mirror.example.org/data/"));
        QCOMPARE(config.mapTileSubdomains, QStringLiteral("x,y,z"));
        // A setting the file does not name keeps its default, so a mirror's file can be as short
        // as its differences.
        QCOMPARE(config.qrzLookupBase, AppConfig::defaults().qrzLookupBase);
    }

    void configIniReportsUnknownAndMissing()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("typo.ini"));
        // Two letters of the key are swapped. Ignoring it would leave the default address in use
        // with no sign that the file had no effect, so loading has to fail and name the key.
        QVERIFY(writeFile(file, "dataRepoRawBsae=http://mirror.example.org/\n"));

        AppConfig config = AppConfig::defaults();
        QString error;
        QVERIFY(!config.loadIni(file, &error));
        QVERIFY(error.contains(QStringLiteral("dataRepoRawBsae")));
        // A file that was named but does not exist is an error as well, not an empty set of
        // changes.
        QVERIFY(!config.loadIni(dir.filePath(QStringLiteral("absent.ini")), &error));
    }

    // Each network setting reaches the client's limits; a value that is no positive number keeps
    // the default.
    void networkSettingsMakeTheLimits_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // The column holds qint64, and Qt Test refuses a value of another type in a row: hence the
        // casts on the plain numbers, while the products with mb have the right type already.
        QTest::addColumn<qint64>("limit");
        const qint64 mb = 1024 * 1024;
        // Seconds become milliseconds and may have a fraction: "2.5" gives 2500, and "0.3" in the
        // deadline's row gives 300.
        QTest::newRow("idle timeout") << "networkTimeoutSeconds"
                                      << "2.5" << qint64(2500);
        QTest::newRow("rate window") << "networkRateWindowSeconds"
                                     << "10" << qint64(10000);
        QTest::newRow("minimum rate") << "networkMinimumRateBytesPerSecond"
                                      << "512" << qint64(512);
        QTest::newRow("deadline") << "transferTimeoutSeconds"
                                  << "0.3" << qint64(300);
        // Megabytes count 1024 * 1024 bytes and may have a fraction too: "0.5" gives 524288 bytes.
        QTest::newRow("page cap") << "networkMaxPageMegabytes"
                                  << "0.5" << mb / 2;
        QTest::newRow("tile cap") << "networkMaxTileMegabytes"
                                  << "1" << mb;
        QTest::newRow("table cap") << "networkMaxBodyMegabytes"
                                   << "64" << 64 * mb;
        // The last two rows expect the defaults, 2 MB for a tile and 1024 bytes per second for the
        // rate, so they have to change along with those defaults.
        QTest::newRow("negative tile cap") << "networkMaxTileMegabytes"
                                           << "-1" << 2 * mb;
        QTest::newRow("rate no number") << "networkMinimumRateBytesPerSecond"
                                        << "fast" << qint64(1024);
    }

    void networkSettingsMakeTheLimits()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(qint64, limit);
        const HttpLimits limits = HttpLimits::from(configWith({{key, value}}));
        // Ties each key to the field it should reach, so two settings swapped in HttpLimits::from
        // are noticed. A key missing from this map reads as 0, which no row expects, and so fails
        // as well.
        const QHash<QString, qint64> byKey{
            {"networkTimeoutSeconds", limits.idleTimeoutMs},
            {"networkRateWindowSeconds", limits.rateWindowMs},
            {"networkMinimumRateBytesPerSecond", limits.minimumBytesPerSecond},
            {"transferTimeoutSeconds", limits.smallTransferTimeoutMs},
            {"networkMaxPageMegabytes", limits.maxPageBytes},
            {"networkMaxTileMegabytes", limits.maxTileBytes},
            {"networkMaxBodyMegabytes", limits.maxTableBytes},
        };
        QCOMPARE(byKey.value(key), limit);
    }

    // The data folder is given both ways and the configuration file through the environment alone:
    // the option has to win for the first, and the second must not be lost because an option was
    // used.
    void launchOptionsPreferCommandLineOverEnvironment()
    {
        qputenv("VORNALIX_DATA_DIR", "/tmp/from-env");
        qputenv("VORNALIX_CONFIG", "/tmp/env.ini");
        QCommandLineParser parser;
        LaunchOptions::addTo(parser);
        // parse() reads the list given here and reports an unknown option by returning false,
        // where process() would end the program. The first entry stands for the program's name and
        // is not read as an option.
        QVERIFY(parser.parse(
            {QStringLiteral("app"), QStringLiteral("--data-dir"), QStringLiteral("/tmp/from-option")}));
        const LaunchOptions options = LaunchOptions::resolve(parser);
        QCOMPARE(options.documentsDir(), QStringLiteral("/tmp/from-option"));
        QCOMPARE(options.configFile, QStringLiteral("/tmp/env.ini"));
        // The preferences file follows the folder that won, here the option's, and not the folder
        // of the environment.
        QCOMPARE(options.preferencesFile(), QStringLiteral("/tmp/from-option/preferences.ini"));
        // The environment belongs to the whole process, so the variables are cleared for the tests
        // that run after this one.
        qunsetenv("VORNALIX_DATA_DIR");
        qunsetenv("VORNALIX_CONFIG");
    }

    // What a continuation reads of a finished future: its value, its failure, or, when it was
    // cancelled, a failure too, never a value that is not there.
    void finishedResultReadsOnlyWhatTheFutureHas_data()
    {
        QTest::addColumn<QString>("ending");
        // An empty failure marks the row that expects the value instead.
        QTest::addColumn<QString>("failure");
        QTest::newRow("value") << "value"
                               << "";
        QTest::newRow("failure") << "failure"
                                 << "the table is missing";
        QTest::newRow("cancelled") << "cancelled"
                                   << "the operation was cancelled";
    }

    void finishedResultReadsOnlyWhatTheFutureHas()
    {
        QFETCH(QString, ending);
        QFETCH(QString, failure);
        // The future is declared outside the block so that it outlives the promise; what it
        // reports after the promise is gone is the subject of the test.
        QFuture<int> future;
        {
            QPromise<int> promise;
            future = promise.future();
            promise.start();
            if (ending == "value")
                promise.addResult(42);
            else if (ending == "failure")
                promise.setException(std::make_exception_ptr(std::runtime_error("the table is missing")));
            // A promise dropped unfinished cancels its future, as the client does at quit.
            if (ending != "cancelled")
                promise.finish();
        }
        // No waiting is needed: the promise finished, or was destroyed, in this same thread.
        QVERIFY(future.isFinished());
        // Both ways out are checked: a value where a failure was expected stops at one of the two
        // checks in the try block, and an unexpected exception is compared with the empty text of
        // the value's row and fails there.
        try {
            QCOMPARE(finishedResult(future), 42);
            QVERIFY(failure.isEmpty());
        } catch (const std::exception& error) {
            QCOMPARE(QString::fromUtf8(error.what()), failure);
        }
    }

    void httpGetAnswersStatusHeadersAndBody()
    {
        FixtureServer server;
        server.route(QStringLiteral("/ok"), 200, "hello", "text/plain");
        HttpClient http;
        const HttpResponse response =
            settled(http.get(QUrl(server.url(QStringLiteral("ok"))), {{"X-Probe", "1"}})).result();
        QVERIFY(response.answered());
        QCOMPARE(response.status, 200);
        QCOMPARE(response.body, QByteArray("hello"));
        // The header is asked for in lower case, as header names do not depend on case in HTTP: a
        // lookup that compares letters exactly would miss one spelled "Content-Type".
        QCOMPARE(response.header("content-type"), QByteArray("text/plain"));
        // The server's own record shows that the caller's header went out, and that it did not
        // push out the User-Agent the client adds by itself.
        QCOMPARE(server.requests().last().header("X-Probe"), QByteArray("1"));
        QVERIFY(server.requests().last().header("User-Agent").startsWith("Vornalix/"));
    }

    // The server has no route for this path and answers 404. That is still an answer, so callers
    // have to check isOk() and not just answered() before they use the body.
    void httpErrorStatusIsAnAnswer()
    {
        FixtureServer server;
        HttpClient http;
        const HttpResponse response = settled(http.get(QUrl(server.url(QStringLiteral("missing"))))).result();
        QVERIFY(response.answered());
        QCOMPARE(response.status, 404);
        QVERIFY(!response.isOk());
    }

    // Failures to connect and broken connections come back as a response that is not answered,
    // with the reason in transportError, rather than as an exception from result().
    void httpTransportFailureIsAValue()
    {
        HttpClient http;
        const HttpResponse unreachable = settled(http.get(QUrl(FixtureServer::unreachableUrl()))).result();
        QVERIFY(!unreachable.answered());
        QVERIFY(!unreachable.transportError.isEmpty());

        FixtureServer server;
        // Here the connection is made but dropped without an answer, a different point of failure
        // from the address above that cannot be reached.
        server.routeDrop(QStringLiteral("/cut"));
        const HttpResponse cut = settled(http.get(QUrl(server.url(QStringLiteral("cut"))))).result();
        QVERIFY(!cut.answered());
    }

    // A server that breaks off, stalls or sends too much gives a failure, never a short success;
    // the same rules hold for answers kept in memory and for answers streamed into a file.
    void httpRefusesBrokenAnswers_data()
    {
        QTest::addColumn<FixtureServer::Delivery>("delivery");
        QTest::addColumn<int>("bodyBytes");
        QTest::addColumn<bool>("toFile");
        QTest::addColumn<QString>("reason");
        using Delivery = FixtureServer::Delivery;
        // Each way of breaking is run twice, since a body kept in memory and one streamed to disk
        // are capped by different settings.
        for (const bool toFile : {false, true}) {
            const char* kind = toFile ? "download" : "get";
            QTest::addRow("%s: cut short of its length", kind)
                << Delivery::CutHalfway << 200000 << toFile << "the connection ended";
            // The seconds and megabytes in the reasons repeat the settings made in
            // httpRefusesBrokenAnswers; changing them there means changing them here.
            QTest::addRow("%s: stalls after the headers", kind)
                << Delivery::StallHalfway << 200000 << toFile << "the server sent nothing for 0.5 seconds";
            // 3 MB sent in full against a limit of 2 MB: nothing is wrong with the delivery, so
            // the size alone has to end it.
            QTest::addRow("%s: larger than the limit", kind)
                << Delivery::Whole << 3 * 1024 * 1024 << toFile << "the answer is larger than 2 MB";
        }
    }

    void httpRefusesBrokenAnswers()
    {
        QFETCH(FixtureServer::Delivery, delivery);
        QFETCH(int, bodyBytes);
        QFETCH(bool, toFile);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        FixtureServer server;
        server.route(QStringLiteral("/file"), {200, {}, QByteArray(bodyBytes, 'x'), delivery});
        // A get is held to the page cap and a download to the body cap. With both at 2 MB one
        // expected reason fits either, and the short idle timeout keeps the stalled rows quick.
        HttpClient http(configWith({{"networkTimeoutSeconds", "0.5"},
                                    {"networkMaxPageMegabytes", "2"},
                                    {"networkMaxBodyMegabytes", "2"}}));
        const QUrl url(server.url(QStringLiteral("file")));
        const QString target = dir.filePath(QStringLiteral("file.json"));

        const HttpResponse response = settled(toFile ? http.download(url, target) : http.get(url)).result();
        QVERIFY(!response.answered());
        // Just the beginning is compared, so the client may add details after the reason.
        QVERIFY2(response.transportError.startsWith(reason), qPrintable(response.transportError));
        // Neither the part received so far nor a half-written file may remain, or a caller could
        // take it for the whole.
        QVERIFY(response.body.isEmpty());
        QVERIFY(!QFile::exists(target));
    }

    // A server that sends a byte now and then never lets the idle timeout fire: the minimum rate
    // ends the request, whichever way it was made.
    void httpGivesUpOnATricklingServer_data()
    {
        QTest::addColumn<QString>("method");
        for (const char* method : {"get", "post", "tile", "download"})
            QTest::newRow(method) << QString::fromLatin1(method);
    }

    void httpGivesUpOnATricklingServer()
    {
        QFETCH(QString, method);
        QTemporaryDir dir;
        const QString target = dir.filePath("table.json");
        FixtureServer server;
        // At 1 KB/s a window of 0.3 seconds asks for about 307 bytes, more than the 200 of this
        // whole body, so the pace cannot satisfy the rule however the bytes fall in the window.
        server.route("/slow", {200, {}, rows(200), FixtureServer::Delivery::Trickle, 20});
        // Just the window is shortened; the minimum rate stays at its default of 1024 bytes per
        // second, which the expected message shows as 1 KB/s.
        HttpClient http(configWith({{"networkRateWindowSeconds", "0.3"}}));

        const HttpResponse response = settled(send(http, method, QUrl(server.url("slow")), target)).result();
        QVERIFY(!response.answered());
        QCOMPARE(response.transportError, "the server sent less than 1 KB/s for 0.3 seconds");
        QVERIFY(!QFile::exists(target));
    }

    // Pages, posts and tiles are bounded in all by the settings, with no deadline at the call site.
    void smallRequestsHaveTheDeadlineOfTheSettings_data()
    {
        QTest::addColumn<QString>("method");
        // Downloads are left out because table files have no deadline; the minimum rate bounds
        // them instead.
        for (const char* method : {"get", "post", "tile"})
            QTest::newRow(method) << QString::fromLatin1(method);
    }

    void smallRequestsHaveTheDeadlineOfTheSettings()
    {
        QFETCH(QString, method);
        FixtureServer server;
        server.route("/slow", 200, "{}");
        // The server takes the request and holds its answer back, so nothing arrives that could
        // end the request sooner.
        server.hold("/slow");
        // Silence alone would end it too, but later.
        HttpClient http(configWith({{"transferTimeoutSeconds", "0.3"}, {"networkTimeoutSeconds", "5"}}));

        // No target is needed, as none of these methods writes a file.
        const HttpResponse response = settled(send(http, method, QUrl(server.url("slow")), {})).result();
        QVERIFY(!response.answered());
        QCOMPARE(response.transportError, "the transfer took longer than 0.3 seconds");
    }

    // Every request names the app the same way, with where to reach its makers when the settings
    // say: tile servers block an app that does not.
    void everyRequestNamesTheAppAlike_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("tracker");
        QTest::addColumn<QByteArray>("userAgent");
        // The version macro is a string literal, which the compiler joins to the one before it;
        // the expected text therefore follows the version without an edit here.
        const QByteArray app = "Vornalix/" VORNALIX_VERSION;
        for (const char* method : {"get", "post", "tile", "download"}) {
            QTest::addRow("%s", method) << QString::fromLatin1(method) << "https://tracker.example/issues"
                                        << app + " (+https://tracker.example/issues)";
            // With an empty address the parentheses have to go too: the bare name and version are
            // expected, not an empty pair.
            QTest::addRow("%s, no address to name", method) << QString::fromLatin1(method) << "" << app;
        }
    }

    void everyRequestNamesTheAppAlike()
    {
        QFETCH(QString, method);
        QFETCH(QString, tracker);
        QFETCH(QByteArray, userAgent);
        QTemporaryDir dir;
        FixtureServer server;
        server.route("/body", 200, "{}");
        HttpClient http(configWith({{"issueTrackerUrl", tracker}}));
        // Checks what the client says it sends, and the last line what the server received; a
        // request kind that built its header elsewhere would pass the first and fail the second.
        QCOMPARE(http.userAgent(), userAgent);

        QVERIFY(
            settled(send(http, method, QUrl(server.url("body")), dir.filePath("body.json"))).result().isOk());
        QCOMPARE(server.requests().last().header("User-Agent"), userAgent);
    }

    // A caller that cancels its future gives the request up: the connection closes at once rather
    // than waiting for an answer no one reads, and a download leaves no file.
    void cancelledRequestsAreAborted_data()
    {
        QTest::addColumn<QString>("method");
        for (const char* method : {"get", "post", "tile", "download"})
            QTest::newRow(method) << QString::fromLatin1(method);
    }

    void cancelledRequestsAreAborted()
    {
        QFETCH(QString, method);
        QTemporaryDir dir;
        const QString target = dir.filePath("table.json");
        FixtureServer server;
        server.route("/slow", 200, "{}");
        server.hold("/slow");
        HttpClient http;

        QFuture<HttpResponse> answer = send(http, method, QUrl(server.url("slow")), target);
        // Cancelling waits until the server holds the request. Cancelled any earlier, it might
        // never have been sent, and the count of 0 below would prove nothing.
        QTRY_COMPARE(server.waitingFor("/slow"), 1);
        answer.cancel();
        // The count drops once the connection is closed, which shows the request itself was ended
        // and not just its future.
        QTRY_COMPARE(server.waitingFor("/slow"), 0);
        QTRY_VERIFY(answer.isFinished());
        // A cancelled future finishes without a value, so a caller must not ask it for one;
        // finishedResult turns this state into a failure.
        QCOMPARE(answer.resultCount(), 0);
        QVERIFY(!QFile::exists(target));
    }

    // The tile cache keeps tiles as long as the server's headers allow, and nothing else: a feed
    // is fetched fresh each time, and a table file does not push the tiles out.
    void onlyTilesAreCached_data()
    {
        QTest::addColumn<QString>("method");
        // The number of requests that reach the server in two rounds: 1 when the second round is
        // served from the cache, 2 when it is not.
        QTest::addColumn<int>("requests");
        QTest::newRow("tile") << "tile" << 1;
        QTest::newRow("get") << "get" << 2;
        QTest::newRow("download") << "download" << 2;
    }

    void onlyTilesAreCached()
    {
        QFETCH(QString, method);
        QFETCH(int, requests);
        QTemporaryDir dir;
        FixtureServer server;
        const QByteArray body = "tile or page";
        // The header allows an hour of reuse in all rows, so a difference in the counts comes from
        // the client's own choice and not from what the server permits.
        server.route("/body",
                     {200, {{"Content-Type", "image/png"}, {"Cache-Control", "max-age=3600"}}, body});
        HttpClient http;
        http.setTileCache(dir.filePath("tiles"));

        for (int round = 0; round < 2; ++round) {
            const QString target = dir.filePath("body.json");
            const HttpResponse response =
                settled(send(http, method, QUrl(server.url("body")), target)).result();
            QVERIFY(response.isOk());
            // Checked in both rounds, so a tile taken from the cache has to be the same as the one
            // first fetched.
            QCOMPARE(received(method, response, target), body);
        }
        QCOMPARE(server.requestsFor("/body").size(), requests);
    }

    // Pages are capped small, tables large, each by the size of the body as the caller gets it:
    // a gzip body small on the wire counts as large as it decodes.
    void eachKindHasItsOwnCap_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("bodyBytes");
        QTest::addColumn<bool>("gzipped");
        // An empty reason means the request has to succeed.
        QTest::addColumn<QString>("reason");
        const int kb = 1024;
        const int mb = 1024 * kb;
        // These texts repeat the caps of 1 and 3 MB that eachKindHasItsOwnCap sets, and the row
        // sizes are chosen around them: 2 MB lies between the two, so it is refused as a page and
        // accepted as a table.
        const QString overPage = "the answer is larger than 1 MB";
        const QString overTable = "the answer is larger than 3 MB";
        QTest::newRow("get: under the page cap") << "get" << 512 * kb << false << "";
        QTest::newRow("get: over the page cap") << "get" << 2 * mb << false << overPage;
        QTest::newRow("post: over the page cap") << "post" << 2 * mb << false << overPage;
        QTest::newRow("download: over the page cap, under the table cap")
            << "download" << 2 * mb << false << "";
        QTest::newRow("download: over the table cap") << "download" << 4 * mb << false << overTable;
        QTest::newRow("get: gzip, decoded") << "get" << 512 * kb << true << "";
        QTest::newRow("get: gzip, over the page cap once decoded") << "get" << 2 * mb << true << overPage;
        QTest::newRow("download: gzip, written decoded") << "download" << 2 * mb << true << "";
        QTest::newRow("download: gzip, over the table cap once decoded")
            << "download" << 4 * mb << true << overTable;
    }

    void eachKindHasItsOwnCap()
    {
        QFETCH(QString, method);
        QFETCH(int, bodyBytes);
        QFETCH(bool, gzipped);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString target = dir.filePath("table.json");
        // Repeated rows shrink a great deal under gzip, so a 2 MB page is far below 1 MB on the
        // wire, and a cap that counted the bytes received would let it through.
        const QByteArray plain = rows(bodyBytes);
        FixtureServer server;
        HttpHeaders headers{{"Content-Type", "application/json"}};
        if (gzipped)
            headers.append({QByteArray("Content-Encoding"), QByteArray("gzip")});
        server.route("/body", {200, headers, gzipped ? FixtureServer::gzip(plain) : plain});
        HttpClient http(configWith({{"networkMaxPageMegabytes", "1"}, {"networkMaxBodyMegabytes", "3"}}));

        const HttpResponse response = settled(send(http, method, QUrl(server.url("body")), target)).result();
        // A success has an empty transportError, so one comparison covers the rows that pass and
        // those that fail.
        QCOMPARE(response.transportError, reason);
        // The bytes are compared with the plain text in the gzip rows too, so the caller, or the
        // file, has to get them decoded.
        QCOMPARE(received(method, response, target), reason.isEmpty() ? plain : QByteArray());
        // A file may exist after a download that succeeded and in no other case: a refused one
        // must remove what it had written before the cap was reached.
        QCOMPARE(QFile::exists(target), method == "download" && reason.isEmpty());
    }

    // An encoding the client did not ask for would hand the caller bytes it cannot read, and
    // measured before decoding.
    void encodingsNotAskedForAreRefused_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("acceptEncoding"); // the request's own, if any
        QTest::newRow("get: compress") << "get" << QByteArray("compress") << QByteArray();
        QTest::newRow("download: compress") << "download" << QByteArray("compress") << QByteArray();
        // Each name in this header is one the client accepts, but the body would need decoding
        // twice, so the header has to be judged as a whole.
        QTest::newRow("get: gzip twice") << "get" << QByteArray("gzip, gzip") << QByteArray();
        // A caller's own Accept-Encoding takes the place of the client's, so even gzip is then
        // something nobody asked for.
        QTest::newRow("get: gzip to a request that named identity")
            << "get" << QByteArray("gzip") << QByteArray("identity");
    }

    void encodingsNotAskedForAreRefused()
    {
        QFETCH(QString, method);
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, acceptEncoding);
        QTemporaryDir dir;
        const QString target = dir.filePath("table.json");
        FixtureServer server;
        // The body is a sound gzip stream in all rows, so where the header says gzip the refusal
        // comes from what was asked for and not from damaged data.
        server.route("/body", {200, {{"Content-Encoding", encoding}}, FixtureServer::gzip(rows(1000))});
        HttpClient http;
        HttpHeaders headers;
        if (!acceptEncoding.isEmpty())
            headers.append({QByteArray("Accept-Encoding"), acceptEncoding});

        const HttpResponse response =
            settled(send(http, method, QUrl(server.url("body")), target, headers)).result();
        QVERIFY(!response.answered());
        // The message quotes the server's header as it came, "gzip, gzip" included.
        QCOMPARE(response.transportError,
                 QString("the answer came in an encoding the client did not ask for (%1)")
                     .arg(QString::fromLatin1(encoding)));
        QVERIFY(response.body.isEmpty());
        QVERIFY(!QFile::exists(target));
    }

    // The encodings the client accepts are the ones the request asked for.
    void httpAsksForTheEncodingsItAccepts()
    {
        FixtureServer server;
        server.route("/page", 200, "<html/>", "text/html");
        HttpClient http;
        QVERIFY(settled(http.get(QUrl(server.url("page")))).result().isOk());
        // Compares the header sent with the list ReplyGuard publishes, so an encoding added to one
        // and not the other shows up here.
        QCOMPARE(server.requests().last().header("Accept-Encoding"),
                 ReplyGuard::acceptedEncodings().join(", "));
    }

    // A success whose body cannot be decoded, or that Qt takes for a decompression bomb, is a
    // failure, not an answer cut to what was decoded so far.
    void undecodableAnswersAreTransportFailures_data()
    {
        // The answers have status 200 and an encoding the client asked for, so neither the status
        // nor the header gives the failure away; it appears while decoding.
        QTest::addColumn<QString>("method");
        QTest::addColumn<QByteArray>("body");
        const QByteArray corrupt = "this is no gzip stream";
        // Far beyond any real body's ratio, and past the size at which Qt starts to check it.
        const QByteArray bomb = FixtureServer::gzip(QByteArray(12 * 1024 * 1024, '\0'));
        QTest::newRow("get: corrupt") << "get" << corrupt;
        QTest::newRow("download: corrupt") << "download" << corrupt;
        QTest::newRow("download: bomb") << "download" << bomb;
    }

    void undecodableAnswersAreTransportFailures()
    {
        QFETCH(QString, method);
        QFETCH(QByteArray, body);
        QTemporaryDir dir;
        const QString target = dir.filePath("table.json");
        FixtureServer server;
        server.route("/body", {200, {{"Content-Encoding", "gzip"}}, body});
        HttpClient http;

        const HttpResponse response = settled(send(http, method, QUrl(server.url("body")), target)).result();
        // Corrupt data and the bomb give the same text, so a caller cannot tell them apart by the
        // message.
        QCOMPARE(response.transportError, "the gzip-encoded answer could not be decoded");
        QVERIFY(!QFile::exists(target));
    }

    // The server's record of the request is what counts here: the method, the body byte for byte
    // and the caller's content type have to arrive as given.
    void httpPostSendsBodyAndHeaders()
    {
        FixtureServer server;
        server.route(QStringLiteral("/register"), 200, "{\"status\":\"success\"}");
        HttpClient http;
        const HttpResponse response =
            settled(http.post(QUrl(server.url(QStringLiteral("register"))), "{\"callsign\":\"PD1ABC\"}",
                              {{"Content-Type", "application/json"}}))
                .result();
        QCOMPARE(response.status, 200);
        const FixtureServer::Request request = server.requests().last();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.body, QByteArray("{\"callsign\":\"PD1ABC\"}"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    }

    void httpTextFollowsDeclaredCharset_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        // The single byte FC is "ü" in Latin-1, while UTF-8 writes it as the two bytes C3 BC. The
        // escapes end where they should because the "r" after them is no hexadecimal digit.
        QTest::newRow("latin1") << QByteArray("text/html; charset=ISO-8859-1") << QByteArray("J\xfcrgen")
                                << QStringLiteral("Jürgen");
        // The charset's name may stand in quotes, which have to be taken off before it is looked
        // up.
        QTest::newRow("quoted utf-8") << QByteArray("text/html; charset=\"UTF-8\"")
                                      << QByteArray("J\xc3\xbcrgen") << QStringLiteral("Jürgen");
        QTest::newRow("none declared")
            << QByteArray("application/json") << QByteArray("J\xc3\xbcrgen") << QStringLiteral("Jürgen");
        // A charset nobody knows is read as UTF-8, just like none at all, rather than giving an
        // empty text or a failure.
        QTest::newRow("unknown charset") << QByteArray("text/plain; charset=klingon")
                                         << QByteArray("J\xc3\xbcrgen") << QStringLiteral("Jürgen");
    }

    void httpTextFollowsDeclaredCharset()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        FixtureServer server;
        server.route(QStringLiteral("/t"), 200, body, contentType);
        HttpClient http;
        QCOMPARE(settled(http.get(QUrl(server.url(QStringLiteral("t"))))).result().text(), text);
    }

    void downloadStreamsIntoTheFile()
    {
        QTemporaryDir dir;
        FixtureServer server;
        QByteArray payload(300000, 'x');
        server.route(QStringLiteral("/db"), 200, payload, "application/octet-stream");
        HttpClient http;
        const QString target = dir.filePath(QStringLiteral("temp.db"));
        // The older file is longer than the new one, 500000 bytes against 300000: writing over it
        // without cutting it would leave 200000 old bytes at the end.
        QVERIFY(writeFile(target, QByteArray(500000, 'o')));

        const HttpResponse response =
            settled(http.download(QUrl(server.url(QStringLiteral("db"))), target)).result();
        QVERIFY(response.isOk());
        // The body has gone to disk and is not held in memory a second time.
        QVERIFY(response.body.isEmpty());
        QCOMPARE(readFile(target), payload);
    }

    void failedDownloadLeavesNoFile_data()
    {
        QTest::addColumn<QString>("path");
        // The server does answer this one, with a 404; its error page must not end up in the file
        // as if it were the database.
        QTest::newRow("not found") << "missing";
        QTest::newRow("cut") << "cut";
        // An empty path stands for an address that cannot be reached, which the test puts in its
        // place.
        QTest::newRow("unreachable") << "";
    }

    void failedDownloadLeavesNoFile()
    {
        QFETCH(QString, path);
        QTemporaryDir dir;
        FixtureServer server;
        server.routeDrop(QStringLiteral("/cut"));
        HttpClient http;
        const QString target = dir.filePath(QStringLiteral("temp.db"));
        const QUrl url(path.isEmpty() ? FixtureServer::unreachableUrl() : server.url(path));
        const HttpResponse response = settled(http.download(url, target)).result();
        // isOk() is checked rather than answered(), because the 404 row is answered and still a
        // failure.
        QVERIFY(!response.isOk());
        QVERIFY(!QFile::exists(target));
    }

    void specialTargetsAreWrittenInPlace_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::newRow("write") << false;
        QTest::newRow("copy") << true;
    }

    void specialTargetsAreWrittenInPlace()
    {
        QFETCH(bool, copy);
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("pipe"));
        // The reader has to be there before the write: opening a pipe for writing normally waits
        // until someone has opened it for reading, and the test would hang.
        FifoReader reader(fifo);
        QVERIFY(reader.isValid());

        writeOrCopy(copy, dir, fifo, "through the pipe");

        QCOMPARE(reader.readAll(), QByteArray("through the pipe"));
        // Putting a finished temporary file in the target's place would deliver the bytes too, but
        // to an ordinary file where the pipe had been; the pipe itself has to survive.
        QVERIFY(isFifo(fifo));
    }

    // A replaced file is the same file to the user: a link to it stays a link, and the file keeps
    // who may read it; a new file gets the permissions any new file gets.
    void replacementKeepsLinksAndPermissions_data()
    {
        QTest::addColumn<QString>("existing"); // "", "file" or "link"
        // Durability travels as an int and is cast back in the test that reads it.
        QTest::addColumn<int>("durability");
        for (const auto& [name, durability] :
             {std::pair("on disk", Durability::OnDisk), std::pair("buffered", Durability::Buffered)}) {
            QTest::addRow("new file, %s", name) << "" << int(durability);
            QTest::addRow("existing file, %s", name) << "file" << int(durability);
            QTest::addRow("link to a file, %s", name) << "link" << int(durability);
        }
    }

    void replacementKeepsLinksAndPermissions()
    {
        QFETCH(QString, existing);
        QFETCH(int, durability);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("contacts.csv"));
        const QString link = dir.filePath(QStringLiteral("radio.csv"));
        // With this mask a new file gets 0666 less 027, which is 0640. The mask holds for the
        // whole process, so it is put back right after the write, ahead of the checks on the
        // result, which leave the function when they fail.
        const mode_t savedMask = ::umask(027);
        if (!existing.isEmpty()) {
            writeFileAtomically(file, "old", Durability::OnDisk);
            // 0604 lets others read but not the group, a mode this mask would not produce by
            // itself: finding it afterwards means it was carried over from the old file.
            QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0604), 0);
        }
        if (existing == QLatin1String("link"))
            QVERIFY(QFile::link(file, link));

        // In the link's row the write goes through the link, yet the new text is looked for in the
        // file behind it.
        writeFileAtomically(existing == QLatin1String("link") ? link : file, "new", Durability(durability));
        ::umask(savedMask);

        // Hidden entries are listed as well, so a temporary file left behind is counted whatever
        // its name. The link's row expects two entries, the file and the link.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
                 existing == QLatin1String("link") ? 2 : 1);
        QCOMPARE(readFile(file), QByteArray("new"));
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &status), 0);
        QCOMPARE(int(status.st_mode & 0777), existing.isEmpty() ? 0640 : 0604);
        // The link has to point to the same file still; replacing the link itself would have left
        // an ordinary file under its name and the old text behind it.
        if (existing == QLatin1String("link"))
            QCOMPARE(QFileInfo(link).symLinkTarget(), file);
    }

    // A writer given up half-way (the export's rows failed) leaves the folder as it found it.
    void abandonedWriterLeavesTheFolderAsItWas_data()
    {
        QTest::addColumn<int>("durability");
        QTest::newRow("on disk") << int(Durability::OnDisk);
        QTest::newRow("buffered") << int(Durability::Buffered);
    }

    void abandonedWriterLeavesTheFolderAsItWas()
    {
        QFETCH(int, durability);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("DMRIds.dat"));
        writeFileAtomically(target, "earlier", Durability::OnDisk);
        {
            // The writer goes out of scope without being told that it is done, as it does when an
            // exception passes through the caller, so its destructor has to discard the new
            // content.
            AtomicFileWriter writer(target, Durability(durability));
            // 4 MB is a good deal more than a test of an empty writer would need: a large part
            // handed over must vanish as completely as a small one.
            const std::string pieces(4 << 20, 'x');
            writer.write(pieces);
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("DMRIds.dat")});
        QCOMPARE(readFile(target), QByteArray("earlier"));
    }

    // Borrows the write and copy rows, as a device is a special target as well and is reached by
    // the same two paths.
    void fullDeviceIsAnError_data() { specialTargetsAreWrittenInPlace_data(); }

    void fullDeviceIsAnError()
    {
        QFETCH(bool, copy);
        QTemporaryDir dir;
        const QString device = fullDevice(dir.path());

        // In the copy row the source is written to the ordinary folder without trouble, so the
        // exception has to come from the copy to the device.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, writeOrCopy(copy, dir, device, "too much"));
        // After the failure the device has to be a device still, neither removed as a failed file
        // would be nor replaced by an ordinary one.
        QVERIFY(isCharacterDevice(device));
    }

    void urlLauncherOpensOnlyWebAndMail_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << QStringLiteral("https://example.org/page") << true;
        QTest::newRow("http") << QStringLiteral("http://example.org") << true;
        QTest::newRow("mailto") << QStringLiteral("mailto:support@example.org") << true;
        // A scheme does not depend on case, and QUrl turns it into lower case when it reads the
        // address.
        QTest::newRow("upper-case scheme") << QStringLiteral("HTTPS://example.org") << true;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("custom handler") << QStringLiteral("vnc://10.0.0.1") << false;
        // The right scheme is not enough: a web address also needs a host, and the mail address of
        // the next row a recipient.
        QTest::newRow("no host") << QStringLiteral("https://") << false;
        QTest::newRow("empty mailto") << QStringLiteral("mailto:") << false;
        // Without a scheme there is nothing to allow, so a bare path must not be completed into a
        // file address.
        QTest::newRow("relative") << QStringLiteral("/etc/passwd") << false;
    }

    void urlLauncherOpensOnlyWebAndMail()
    {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        FakeUrlLauncher launcher;
        // Asking and launching have to agree, so a button shown because canLaunch() said yes does
        // not then fail by the same rule.
        QCOMPARE(launcher.canLaunch(QUrl(address)), allowed);
        QCOMPARE(launcher.launch(QUrl(address)), allowed);
        QCOMPARE(launcher.opened.size(), allowed ? 1 : 0);
    }

    void urlLauncherRespectsPlatformAnswer()
    {
        FakeUrlLauncher launcher;
        // The address is one the rules allow, so the refusal comes from the platform, and launch()
        // has to pass it on instead of reporting success.
        launcher.platformAnswer = false;
        QVERIFY(!launcher.launch(QUrl(QStringLiteral("https://example.org"))));
        QVERIFY(launcher.opened.isEmpty());
    }

    // Parsers read past the end of the bytes: the padding must be mapped and zero whatever the
    // file's length, also when the file ends exactly at a page boundary.
    void mappedFileIsFollowedByZeroPadding_data()
    {
        QTest::addColumn<int>("length");
        // An empty file needs a path of its own, since mmap refuses a length of zero, yet the
        // padding has to be there all the same.
        QTest::newRow("empty") << 0;
        QTest::newRow("short") << 5;
        // With pages of 4096 bytes a shorter file leaves zeros up to the end of its last page: 5
        // bytes leave 4091. A file that fills its page leaves none, so the padding has to come
        // from memory mapped after it.
        QTest::newRow("a whole page") << 4096;
        // 12305 bytes, so that three pages are full and 17 bytes lie in a fourth.
        QTest::newRow("pages and a bit") << 3 * 4096 + 17;
    }

    void mappedFileIsFollowedByZeroPadding()
    {
        QFETCH(int, length);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data.json"));
        QByteArray bytes(length, 'x');
        // The last byte differs from the rest, so an end that is off by one is noticed. back()
        // must not be called on an empty array.
        if (length > 0)
            bytes.back() = 'y';
        QVERIFY(writeFile(path, bytes));

        QVERIFY(MappedFile::canMap(path));
        constexpr std::size_t padding = 64;
        const MappedFile mapped(path, padding);
        QCOMPARE(mapped.size(), std::size_t(length));
        QCOMPARE(QByteArray(mapped.data(), qsizetype(mapped.size())), bytes);
        QVERIFY(mapped.capacity() >= mapped.size() + padding);
        // The whole stretch up to capacity() is checked, not just the 64 bytes asked for, so what
        // lies beyond them has to be zero too.
        const std::string_view tail(mapped.data() + mapped.size(), mapped.capacity() - mapped.size());
        QVERIFY(tail.find_first_not_of('\0') == std::string_view::npos);
    }

    void onlyRegularFilesAreMapped()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("pipe"));
        // Nobody writes to this pipe, so a check that opened it for reading in the usual way would
        // wait here for good.
        QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QVERIFY(!MappedFile::canMap(fifo));
        QVERIFY(!MappedFile::canMap(dir.path()));
        QVERIFY(!MappedFile::canMap(dir.filePath(QStringLiteral("missing"))));
        // canMap() answers the question without an exception, while the constructor, given the
        // same path, has to throw.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, MappedFile(dir.filePath(QStringLiteral("missing")), 64));
    }

    void rowSetTextsOfCellsStayApart()
    {
        RowSetBuilder builder({"id", "lat", "name", "none"});
        // Cells are appended from left to right, and four of them fill the one row of this set.
        builder.appendInteger(2041234);
        builder.appendReal(52.5);
        builder.appendText("PD1ABC");
        builder.appendNull();
        const RowSet rows = builder.finish();

        // Each number's text is its own: reading another cell must not change one held already.
        const CellText id = rows.utf8(0, 0);
        const CellText lat = rows.utf8(0, 1);
        const CellText name = rows.utf8(0, 2);
        // All three texts are read before the first is compared. With one buffer shared between
        // the numbers, id would by now show "52.5".
        QCOMPARE(id.view(), std::string_view("2041234"));
        QCOMPARE(lat.view(), std::string_view("52.5"));
        QCOMPARE(name.view(), std::string_view("PD1ABC"));
        // A null cell reads as an empty text, so utf8() alone does not tell the two apart.
        QVERIFY(rows.utf8(0, 3).view().empty());
        QCOMPARE(rows.utf8(0, 0).view(), std::string_view("2041234"));
    }

    void realsReadAsDecimalText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("text");
        // A real keeps its decimal point even when it is whole, so 5.0 does not turn into the text
        // of the integer 5.
        QTest::newRow("zero") << 0.0 << QByteArray("0.0");
        QTest::newRow("whole") << 5.0 << QByteArray("5.0");
        QTest::newRow("negative") << -7.6 << QByteArray("-7.6");
        QTest::newRow("a frequency in hertz") << 145600000.0 << QByteArray("145600000.0");
        // Plain digits are wanted where common shortest formatting would give 1e-05.
        QTest::newRow("small") << 0.00001 << QByteArray("0.00001");
        // The fewest digits that still read back as the same double, not the long tail its binary
        // value would show.
        QTest::newRow("shortest digits") << 52.09 << QByteArray("52.09");
        // Written out, this would take 301 digits before the point, so the exponent form takes
        // over.
        QTest::newRow("too long for decimal text") << 1e300 << QByteArray("1e+300");
    }

    void realsReadAsDecimalText()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, text);
        RowSetBuilder builder({"value"});
        builder.appendReal(value);
        const RowSet rows = builder.finish();
        // The CellText objects live to the end of this statement, and QByteArray copies the bytes
        // before that; a view kept any longer would need its CellText kept as well.
        QCOMPARE(QByteArray(rows.utf8(0, 0).view().data(), qsizetype(rows.utf8(0, 0).size())), text);
    }

    void rowSetCopiesShareOneBuiltSet()
    {
        RowSetBuilder builder({"callsign"});
        builder.appendText("DL1ABC");
        const RowSet first = builder.finish();
        // finish() leaves the builder empty but with its columns, so the next row begins a new
        // set: second holds one row, not two.
        builder.appendText("PA3XYZ");
        const RowSet second = builder.finish();

        // A copy is the same rows, and a builder that goes on never touches a set it handed out.
        const RowSet copy = first;
        QCOMPARE(copy.size(), 1);
        QCOMPARE(copy.value(0, 0).toString(), QStringLiteral("DL1ABC"));
        QCOMPARE(first.value(0, 0).toString(), QStringLiteral("DL1ABC"));
        QCOMPARE(second.size(), 1);
        // The column was named "callsign": looking it up by name does not depend on case.
        QCOMPARE(second.value(0, QStringLiteral("CALLSIGN")).toString(), QStringLiteral("PA3XYZ"));
        // A set nobody built is an empty one that can be asked for its size and columns.
        QCOMPARE(RowSet().size(), 0);
        QVERIFY(RowSet().columns().isEmpty());
    }

    // Growing from nothing through many rehashes, with lengths that take one, two and three bytes
    // and strings that begin alike: each is told from every other.
    void compactStringSetTellsEveryStringApart()
    {
        CompactStringSet set;
        // The standard set serves as the measure: for each text both have to agree on whether it
        // was new.
        std::set<std::string> reference;
        // A failed comparison leaves just the lambda, so the loop goes on, but the test is marked
        // as failed all the same.
        const auto add = [&](const std::string& text) {
            QCOMPARE(set.insert(text), reference.insert(text).second);
        };
        // The empty string is a member like the others and has to be told from an unused place in
        // the table.
        add({});
        for (int i = 0; i < 20000; ++i) {
            add("K" + std::to_string(i));
            // When i is a multiple of 300 no "x" is added and the text equals the one just
            // inserted, so 67 of these calls have to report a duplicate.
            add("K" + std::to_string(i) + std::string(std::size_t(i % 300), 'x'));
        }
        add(std::string(20000, 'y'));
        // Differs from the string before it in its length and last byte alone, after 20000 equal
        // ones.
        add(std::string(20000, 'y') + 'z');
        QCOMPARE(set.size(), reference.size());
        // Once the set has stopped growing, each string has to be found again, so none was lost
        // when the table was rebuilt.
        for (const std::string& text : reference)
            QVERIFY(!set.insert(text));
        // The loop stopped at K19999, so this one is new: a set that called everything a duplicate
        // would pass the loop above and fail here.
        QVERIFY(set.insert("K20000"));
    }

    // A file is read to the end it had when it was opened, and only once over, however it is
    // sliced; another program's appending meanwhile is not half-seen.
    void byteWindowReadsTheFileAsItStoodWhenOpened()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("log.adi");
        QByteArray bytes;
        // Counting upwards gives each stretch of the file its own text, so a part skipped or read
        // twice shows up in the comparison. It comes to a little over 3 MB.
        for (int i = 0; bytes.size() < (3 << 20); ++i)
            bytes += QByteArray::number(i) + ' ';
        QVERIFY(writeFile(path, bytes));
        // The window is opened before the 13 bytes are appended, and nothing has been read from it
        // yet, so the end has to be fixed on opening and not at the first read.
        ByteWindow window(path);
        QFile appended(path);
        QVERIFY(appended.open(QIODevice::Append));
        appended.write("written later");
        appended.close();

        QByteArray read;
        // The steps run 1, 8, 57, 400, 2801 and on, wrapping round below 100004, so the window is
        // moved by tiny and by large amounts at changing offsets.
        for (std::size_t step = 1;; step = step * 7 % 100003 + 1) {
            QCOMPARE(window.offset(), read.size());
            const std::string_view held = window.bytes();
            // No more than the window holds may be consumed. Once it reaches the end the rest is
            // taken whole; until then it has to hold at least one byte, or the loop would make no
            // progress.
            const std::size_t consumed = window.reachesEnd() ? held.size() : std::min(step, held.size());
            read.append(held.data(), qsizetype(consumed));
            // Leaves before sliding, as nothing remains to move to.
            if (window.reachesEnd() && consumed == held.size())
                break;
            window.slide(consumed);
        }
        QCOMPARE(read, bytes);
        // The size is the one at opening as well, without the bytes appended since.
        QCOMPARE(window.sourceSize(), bytes.size());
    }
};

// Runs the tests with an event loop, which the requests and the server in this process need, but
// without a display. The moc file is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
