#include "maps/tile_source.h"
#include "platform/http_client.h"
#include "support/fixture_server.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

Q_DECLARE_METATYPE(TileId)

namespace {

const QByteArray kPng =
    QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8"
                           "BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");

FixtureServer::Response tileAnswer(int status = 200)
{
    return {status,
            {{"Content-Type", "image/png"}, {"Cache-Control", "max-age=3600"}},
            status == 200 ? kPng : QByteArray("no")};
}

QString tilePath(const QString& subdomain, const TileId& tile)
{
    return QString("/tiles/%1/%2/%3/%4.png").arg(subdomain).arg(tile.zoom).arg(tile.x).arg(tile.y);
}

} // namespace

class TestTileSource : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureServer> m_server;
    std::unique_ptr<QTemporaryDir> m_cache;
    std::unique_ptr<HttpClient> m_http;

    TileSourceSettings settings(const QString& pattern = "tiles/{s}/{z}/{x}/{y}.png")
    {
        TileSourceSettings s;
        s.urlTemplate = m_server->url(pattern);
        s.subdomains = {"a", "b", "c"};
        s.firstRetryDelayMs = 20;
        return s;
    }

    // The app's client with some settings changed, its tiles cached in the test's folder.
    void useClient(const QList<QPair<QString, QString>>& changes)
    {
        AppConfig config = AppConfig::defaults();
        for (const auto& [key, value] : changes)
            QVERIFY(config.setValue(key, value));
        m_http = std::make_unique<HttpClient>(config);
        m_http->setTileCache(m_cache->path());
    }

    // Every tile under /tiles/ answers, whatever the subdomain.
    void serveAll(int status = 200)
    {
        m_server->routeUnder("tiles/", [status](const QByteArray&) { return tileAnswer(status); });
    }

private slots:
    void init()
    {
        qRegisterMetaType<TileId>();
        m_server = std::make_unique<FixtureServer>();
        m_cache = std::make_unique<QTemporaryDir>();
        useClient({{"issueTrackerUrl", "https://tracker.example/issues"}});
    }

    void addressesFillTheTemplate()
    {
        TileSource source(*m_http, settings());
        const TileId tile{8, 131, 84};
        QCOMPARE(source.urlFor(tile).toString(), m_server->url("tiles/a/8/131/84.png"));
        QCOMPARE(source.urlFor(tile).toString(), m_server->url("tiles/b/8/131/84.png"));
        QCOMPARE(source.urlFor(tile).toString(), m_server->url("tiles/c/8/131/84.png"));
        QCOMPARE(source.urlFor(tile).toString(), m_server->url("tiles/a/8/131/84.png"));

        // Without {s} the subdomains are not used; the server's own address stays as it is.
        TileSource plain(*m_http, settings("osm/{z}/{x}/{y}.png"));
        QCOMPARE(plain.urlFor(tile).toString(), m_server->url("osm/8/131/84.png"));
        QCOMPARE(plain.urlFor(tile).toString(), m_server->url("osm/8/131/84.png"));
    }

    void settingsNameTheServer()
    {
        AppConfig config = AppConfig::defaults();
        config.mapTileUrlTemplate = "https://{s}.tiles.example/{z}/{x}/{y}.png";
        config.mapTileSubdomains = " a, b,,c ";
        const TileSourceSettings settings = TileSourceSettings::from(config);
        QCOMPARE(settings.urlTemplate, config.mapTileUrlTemplate);
        QCOMPARE(settings.subdomains, QStringList({"a", "b", "c"}));
    }

    void fetchesWhatIsWantedOnceAndNamesItself()
    {
        serveAll();
        TileSource source(*m_http, settings());
        QSignalSpy arrived(&source, &TileSource::tileArrived);
        const QList<TileId> tiles = {{5, 16, 10}, {5, 17, 10}, {5, 16, 11}};
        source.want(tiles);
        QTRY_COMPARE(arrived.size(), 3);
        QCOMPARE(arrived[0][1].toByteArray(), kPng);
        QCOMPARE(m_server->requests().size(), 3);
        for (const FixtureServer::Request& request : m_server->requests())
            QCOMPARE(request.header("User-Agent"),
                     QByteArray("Vornalix/" VORNALIX_VERSION " (+https://tracker.example/issues)"));

        // Wanted again (the view moved back): the disk cache answers, the server hears nothing.
        source.want({});
        source.want(tiles);
        QTRY_COMPARE(arrived.size(), 6);
        QCOMPARE(m_server->requests().size(), 3);

        // A second source on the same cache, as when the screen is opened again.
        TileSource reopened(*m_http, settings());
        QSignalSpy again(&reopened, &TileSource::tileArrived);
        reopened.want(tiles);
        QTRY_COMPARE(again.size(), 3);
        QCOMPARE(m_server->requests().size(), 3);
    }

    void tilesNoLongerWantedAreDropped()
    {
        serveAll();
        const TileId left{9, 100, 100};
        const TileId right{9, 300, 100};
        m_server->hold(tilePath("a", left));
        TileSource source(*m_http, settings());
        QSignalSpy arrived(&source, &TileSource::tileArrived);
        source.want({left});
        QTRY_COMPARE(m_server->requestsFor(tilePath("a", left)).size(), 1);

        // A fast pan: the first tile has left the view before its answer came, and its request
        // goes with it.
        source.want({right});
        QTRY_COMPARE(m_server->waitingFor(tilePath("a", left)), 0);
        m_server->release(tilePath("a", left));
        QTRY_COMPARE(arrived.size(), 1);
        QCOMPARE(arrived[0][0].value<TileId>(), right);
        // A tile asked for after the release arrives after the released answer had its chance.
        const TileId later{9, 200, 100};
        source.want({later});
        QTRY_COMPARE(arrived.size(), 2);
        QCOMPARE(arrived[1][0].value<TileId>(), later);
    }

    // A map that closes lets go of the tiles it was waiting for.
    void closingTheMapGivesUpItsTiles()
    {
        serveAll();
        const TileId tile{9, 100, 100};
        m_server->hold(tilePath("a", tile));
        auto source = std::make_unique<TileSource>(*m_http, settings());
        source->want({tile});
        QTRY_COMPARE(m_server->waitingFor(tilePath("a", tile)), 1);
        source.reset();
        QTRY_COMPARE(m_server->waitingFor(tilePath("a", tile)), 0);
    }

    void failingTilesAreRetriedABoundedNumberOfTimes()
    {
        serveAll(503);
        TileSource source(*m_http, settings());
        QSignalSpy arrived(&source, &TileSource::tileArrived);
        QSignalSpy failed(&source, &TileSource::tileFailed);
        const TileId tile{4, 8, 5};
        source.want({tile});
        QTRY_COMPARE(failed.size(), 1);
        // One try and two more.
        QCOMPARE(m_server->requests().size(), 3);
        QCOMPARE(arrived.size(), 0);

        // While it stays wanted it is not asked for again and again: by the time a tile wanted
        // after it has run out of tries too, it would have been.
        const TileId later{4, 9, 5};
        source.want({tile, later});
        QTRY_COMPARE(failed.size(), 2);
        QCOMPARE(failed[1][0].value<TileId>(), later);
        QCOMPARE(m_server->requests().size(), 6);
    }

    // A tile given up on while the server was away comes in a later round of tries, each as
    // bounded as the first, while the view still wants it.
    void aTileGivenUpOnComesInALaterRound_data()
    {
        QTest::addColumn<int>("roundsAway");
        QTest::newRow("back after one round") << 1;
        QTest::newRow("back after two rounds") << 2;
    }

    void aTileGivenUpOnComesInALaterRound()
    {
        QFETCH(int, roundsAway);
        auto serverBack = std::make_shared<bool>(false);
        m_server->routeUnder("tiles/",
                             [serverBack](const QByteArray&) { return tileAnswer(*serverBack ? 200 : 503); });
        TileSourceSettings s = settings();
        s.nextRoundDelayMs = 20;
        TileSource source(*m_http, s);
        QSignalSpy arrived(&source, &TileSource::tileArrived);
        int rounds = 0;
        connect(&source, &TileSource::tileFailed, this,
                [&rounds, roundsAway, serverBack] { *serverBack = ++rounds == roundsAway; });
        const TileId tile{4, 8, 5};
        source.want({tile});
        QTRY_COMPARE_WITH_TIMEOUT(arrived.size(), 1, 20000);
        QCOMPARE(arrived[0][0].value<TileId>(), tile);
        QCOMPARE(rounds, roundsAway);
        // One try and two more in every round given up, and the one that brought it.
        QCOMPARE(m_server->requests().size(), 3 * roundsAway + 1);
    }

    // A tile is decoded whole into memory: one over the tile cap is refused before that, whether
    // its length is announced or only its decoded bytes tell, and is not asked for again.
    void tilesOverTheCapAreRefused_data()
    {
        QTest::addColumn<FixtureServer::Delivery>("delivery");
        QTest::addColumn<bool>("gzipped");
        QTest::newRow("length announced") << FixtureServer::Delivery::Whole << false;
        QTest::newRow("length announced, the body withheld")
            << FixtureServer::Delivery::StallHalfway << false;
        QTest::newRow("gzip, larger once decoded") << FixtureServer::Delivery::Whole << true;
    }

    void tilesOverTheCapAreRefused()
    {
        QFETCH(FixtureServer::Delivery, delivery);
        QFETCH(bool, gzipped);
        const QByteArray huge = kPng + QByteArray(8 * 1024, '\0');
        HttpHeaders headers{{"Content-Type", "image/png"}};
        if (gzipped)
            headers.append({QByteArray("Content-Encoding"), QByteArray("gzip")});
        const QByteArray body = gzipped ? FixtureServer::gzip(huge) : huge;
        m_server->routeUnder("tiles/", [=](const QByteArray&) {
            return FixtureServer::Response{200, headers, body, delivery};
        });
        useClient({{"networkMaxTileMegabytes", QString::number(4.0 / 1024)}});
        TileSource source(*m_http, settings());
        QSignalSpy arrived(&source, &TileSource::tileArrived);
        QSignalSpy failed(&source, &TileSource::tileFailed);
        source.want({{6, 33, 21}});
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(arrived.size(), 0);
        QCOMPARE(m_server->requests().size(), 1);
    }

    void missingTilesAreNotRetried()
    {
        serveAll(404);
        TileSource source(*m_http, settings());
        QSignalSpy failed(&source, &TileSource::tileFailed);
        source.want({{18, 1, 1}});
        // The failure is told once no try is left, so a retry would have come before it.
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(m_server->requests().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTileSource)
#include "tst_tile_source.moc"
