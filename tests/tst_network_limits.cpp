#include "foxhunt/winner_registration.h"
#include "foxhunt/winners_list.h"
#include "info/app_info.h"
#include "info/database_counts.h"
#include "info/news.h"
#include "maps/tile_source.h"
#include "platform/future_result.h"
#include "platform/http_client.h"
#include "radiodb/callsign_photo.h"
#include "radiodb/database_download.h"
#include "radiodb/database_downloader.h"
#include "radiodb/database_helper.h"
#include "radiodb/table_catalogue.h"
#include "support/test_context.h"

#include <QDate>
#include <QTest>
#include <QTimeZone>
#include <functional>

// Every request the app makes, whichever screen or command makes it, is held to the limits of the
// settings: a server that keeps sending a byte now and then, never falling silent, cannot keep it
// waiting longer than they allow.

namespace {

// Makes one kind of request as the app makes it and tells what the app made of it: its own words
// for the outcome, or the failure it ended with. Whatever the request needs to live on is the
// owner's.
using Probe = std::function<QFuture<QString>(TestContext& test, QObject& owner)>;

// The outcome as text: a failure's message, or the value in words. Not onFailed: Qt 6.4's reads a
// value from a cancelled chain (a request the client dropped when the test ended).
template <typename T> QFuture<QString> outcome(QFuture<T> future, std::function<QString(const T&)> words)
{
    return future.then(QtFuture::Launch::Sync, [words](QFuture<T> done) {
        try {
            return words(finishedResult(done));
        } catch (const std::exception& error) {
            return QString::fromUtf8(error.what());
        }
    });
}

QFuture<QString> outcome(QFuture<void> future)
{
    return future.then(QtFuture::Launch::Sync, [](QFuture<void> done) {
        try {
            done.waitForFinished();
            return QString("done");
        } catch (const std::exception& error) {
            return QString::fromUtf8(error.what());
        }
    });
}

QFuture<QString> storeVersion(TestContext& test, QObject&)
{
    return AppInfo::fetchStoreVersion(test.app().http(), test.app().config());
}

QFuture<QString> testersVersion(TestContext& test, QObject&)
{
    return AppInfo::fetchTesterVersion(test.app().http(), test.app().config());
}

QFuture<QString> lastUpload(TestContext& test, QObject&)
{
    return AppInfo::fetchLastUploadTime(test.app().http(), test.app().config(), QTimeZone::utc());
}

QFuture<QString> news(TestContext& test, QObject&)
{
    return outcome<QList<NewsItem>>(
        NewsFeed::fetchNews(test.app().http(), test.app().config()),
        [](const QList<NewsItem>& items) { return QString("%1 news items").arg(items.size()); });
}

QFuture<QString> serverCounts(TestContext& test, QObject&)
{
    return outcome<CountMap>(TableCounts::fetchServerCounts(test.app().http(), test.app().config()),
                             [](const CountMap&) { return QString("counted"); });
}

QFuture<QString> winnersList(TestContext& test, QObject& owner)
{
    return outcome<QList<Foxhunt::Winner>>(
        Foxhunt::fetchWinners(test.app().http(), test.app().config(), &owner),
        [](const QList<Foxhunt::Winner>&) { return QString("listed"); });
}

QFuture<QString> winnersCheck(TestContext& test, QObject&)
{
    return outcome<bool>(Foxhunt::isListedWinner(test.app().http(), test.app().config(), "PD1WIN"),
                         [](const bool&) { return QString("checked"); });
}

QFuture<QString> registration(TestContext& test, QObject&)
{
    return outcome<Foxhunt::RegistrationOutcome>(
        Foxhunt::registerWinner(test.app().http(), test.app().config(), test.preferences(),
                                {"PD1WIN", "found them all", "2041234", "Wim"},
                                Foxhunt::describeUnsupportedPlatform(), QDate(2024, 5, 1)),
        [](const Foxhunt::RegistrationOutcome& result) { return result.errorText; });
}

QFuture<QString> photoLookup(TestContext& test, QObject&)
{
    return outcome<QUrl>(
        CallsignPhoto::lookUpPhoto(test.app().http(), test.app().config(), "PD1WIN"),
        [](const QUrl& photo) { return photo.isEmpty() ? QString("no photo") : photo.toString(); });
}

QFuture<QString> tile(TestContext& test, QObject& owner)
{
    auto* source = new TileSource(test.app().http(), TileSourceSettings::from(test.app().config()), &owner);
    QFuture<QString> blank =
        QtFuture::connect(source, &TileSource::tileFailed).then(QtFuture::Launch::Sync, [](const TileId&) {
            return QString("left blank");
        });
    source->want({{5, 16, 10}});
    return blank;
}

QFuture<QString> tableUpdate(TestContext& test, QObject&)
{
    const QString table = TableCatalogue::table(TableId::Dapnet).name;
    return outcome<ImportSummary>(DatabaseHelper::instance().updateDatabase(
                                      table, DatabaseDownload::tableFileUrl(test.app().config(), table)),
                                  [](const ImportSummary&) { return QString("updated"); });
}

QFuture<QString> databaseDownload(TestContext& test, QObject& owner)
{
    return outcome((new DatabaseDownloader(test.app(), DatabaseHelper::instance(), &owner))->run());
}

} // namespace

Q_DECLARE_METATYPE(Probe)

class TestNetworkLimits : public QObject {
    Q_OBJECT

private slots:
    void everyRequestGivesUpWithinTheConfiguredTime_data()
    {
        QTest::addColumn<Probe>("probe");
        // The one limit that can end the request in time, and its seconds.
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("ending");
        const QString deadline = "transferTimeoutSeconds";
        const QString tookLonger = "the transfer took longer than 0.5 seconds";
        const QString checkConnection = "Failed to fetch version. Check your Internet Connection";
        QTest::newRow("page: the store's version")
            << Probe(storeVersion) << deadline << "0.5" << checkConnection;
        QTest::newRow("text: the testers' version")
            << Probe(testersVersion) << deadline << "0.5" << checkConnection;
        QTest::newRow("JSON: the last upload")
            << Probe(lastUpload) << deadline << "0.5"
            << "Failed to fetch last upload time. Check your Internet Connection";
        QTest::newRow("JSON: the news, from both sources") << Probe(news) << deadline << "0.5"
                                                           << "0 news items";
        QTest::newRow("JSON: the server's counts") << Probe(serverCounts) << deadline << "0.5"
                                                   << "Failed to load server counts";
        QTest::newRow("JSON: the winners list") << Probe(winnersList) << deadline << "0.5" << tookLonger;
        QTest::newRow("JSON: the winners check") << Probe(winnersCheck) << deadline << "0.5" << tookLonger;
        QTest::newRow("post: the registration") << Probe(registration) << deadline << "0.5"
                                                << "An error occurred. Please try again.";
        QTest::newRow("page: the photo lookup") << Probe(photoLookup) << deadline << "0.5"
                                                << "no photo";
        QTest::newRow("tile, after its retries") << Probe(tile) << deadline << "0.5"
                                                 << "left blank";
        // Table files have no deadline, so that a slow but honest link still brings them in: the
        // minimum rate ends them instead.
        const QString rateWindow = "networkRateWindowSeconds";
        const QString tooSlow = "the server sent less than 1 KB/s for 1 seconds";
        QTest::newRow("table file: an update") << Probe(tableUpdate) << rateWindow << "1" << tooSlow;
        QTest::newRow("whole database: the download")
            << Probe(databaseDownload) << rateWindow << "1" << tooSlow;
    }

    // The server trickles every answer a byte at a time, for minutes, never falling silent for
    // long. Every limit of the settings but the row's is far longer than the wait: only that one
    // can end the request in time.
    void everyRequestGivesUpWithinTheConfiguredTime()
    {
        QFETCH(Probe, probe);
        QFETCH(QString, limit);
        QFETCH(QString, seconds);
        QFETCH(QString, ending);
        TestContext test({{"transferTimeoutSeconds", "60"},
                          {"networkRateWindowSeconds", "60"},
                          {"networkTimeoutSeconds", "60"},
                          {limit, seconds}});
        test.server().routeUnder("/", [](const QByteArray&) {
            return FixtureServer::Response{
                200, {}, QByteArray(10000, 'x'), FixtureServer::Delivery::Trickle, 50};
        });
        QObject owner;

        const QFuture<QString> ended = probe(test, owner);
        // Far shorter than the trickle and than the other limits, yet long enough for a tile's
        // retries on a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(ended.isFinished(), 25000);
        QCOMPARE(ended.resultCount(), 1);
        QCOMPARE(ended.result(), ending);
        QVERIFY(!test.server().requests().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNetworkLimits)
#include "tst_network_limits.moc"
