#include "platform/app_config.h"
#include "platform/html_document.h"
#include "platform/http_client.h"
#include "radiodb/callsign_photo.h"
#include "support/fixture_server.h"
#include "support/future_wait.h"

#include <QTest>

namespace {

const char kProfilePage[] =
    "<!DOCTYPE html><html><head><title>PD1ABC callsign page</title></head><body>"
    "<div id=\"top\" class=\"banner wide\"><a href=\"/home\">Home</a></div>"
    "<table class=\"profile\"><tr>"
    "<td id=\"pbio\"><a href=\"https://example.org/not-this.jpg\">bio</a></td>"
    "<td id=\"ppic\"><span>Photo</span><a href=\"https://cdn.example.org/pics/pd1abc.jpg?size=big\" "
    "rel=\"photo\">"
    "<img src=\"https://cdn.example.org/pics/pd1abc_thumb.jpg\"></a>"
    "<a href=\"https://example.org/second.jpg\">second</a></td>"
    "</tr></table>"
    "<div class=\"SfzRHd\"><div itemprop=\"description\">Version 1.4.2.0 *fresh* data</div></div>"
    "</body></html>";

} // namespace

class TestHtml : public QObject {
    Q_OBJECT

private slots:
    void selectors_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("firstText");
        QTest::newRow("type") << "title"
                              << "PD1ABC callsign page";
        QTest::newRow("id") << "#pbio"
                            << "bio";
        QTest::newRow("type and id") << "td#ppic"
                                     << "Photosecond";
        QTest::newRow("class") << ".banner"
                               << "Home";
        QTest::newRow("two classes") << "div.banner.wide"
                                     << "Home";
        QTest::newRow("attribute value") << "div[itemprop=description]"
                                         << "Version 1.4.2.0 *fresh* data";
        QTest::newRow("quoted attribute value") << "a[rel=\"photo\"]"
                                                << "";
        QTest::newRow("attribute present") << "[itemprop]"
                                           << "Version 1.4.2.0 *fresh* data";
        QTest::newRow("descendant") << "div.SfzRHd div[itemprop=description]"
                                    << "Version 1.4.2.0 *fresh* data";
        QTest::newRow("descendant across levels") << "table a"
                                                  << "bio";
        QTest::newRow("first in document order") << "a"
                                                 << "Home";
    }

    void selectors()
    {
        QFETCH(QString, selector);
        QFETCH(QString, firstText);
        const HtmlDocument page{QByteArray(kProfilePage)};
        const std::optional<HtmlElement> found = page.querySelector(selector);
        QVERIFY(found.has_value());
        QCOMPARE(found->text(), firstText);
    }

    void selectorsThatMatchNothing_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::newRow("no such id") << "td#nothere";
        QTest::newRow("wrong type for id") << "div#ppic";
        QTest::newRow("wrong attribute value") << "div[itemprop=name]";
        QTest::newRow("descendant in wrong order") << "td#ppic table";
        QTest::newRow("unsupported syntax") << "td > a";
        QTest::newRow("unclosed bracket") << "div[itemprop";
    }

    void selectorsThatMatchNothing()
    {
        QFETCH(QString, selector);
        const HtmlDocument page{QByteArray(kProfilePage)};
        QVERIFY(!page.querySelector(selector).has_value());
    }

    void photoAddressFromPages_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QString>("address");
        QTest::newRow("profile page")
            << QByteArray(kProfilePage) << "https://cdn.example.org/pics/pd1abc.jpg?size=big";
        QTest::newRow("no photo cell")
            << QByteArray("<html><body><td id=\"pbio\"><a href=\"x\">x</a></td></body></html>") << "";
        QTest::newRow("cell without link")
            << QByteArray("<table><tr><td id=\"ppic\"><img src=\"y.jpg\"></td></tr></table>") << "";
        QTest::newRow("link without href")
            << QByteArray("<table><tr><td id=\"ppic\"><a name=\"p\">p</a></td></tr></table>") << "";
        QTest::newRow("broken markup")
            << QByteArray("<table><tr><td id=ppic><a href='broken.jpg'><img src=x</table") << "broken.jpg";
        QTest::newRow("not html at all") << QByteArray("\x00\x01\x02 binary", 10) << "";
    }

    void photoAddressFromPages()
    {
        QFETCH(QByteArray, html);
        QFETCH(QString, address);
        QCOMPARE(CallsignPhoto::imageUrlFromPage(QString::fromUtf8(html)), address);
    }

    void pageAddressEncodesTheCallsign_data()
    {
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("plain") << "PD1ABC" << QByteArray("/db/PD1ABC");
        QTest::newRow("portable keeps slash") << "PA/DL1ABC" << QByteArray("/db/PA/DL1ABC");
        QTest::newRow("query character") << "PD1ABC?x=1" << QByteArray("/db/PD1ABC%3Fx%3D1");
        QTest::newRow("fragment and percent") << "A#B%C" << QByteArray("/db/A%23B%25C");
        QTest::newRow("blank") << "PD1 ABC" << QByteArray("/db/PD1%20ABC");
        QTest::newRow("empty") << "" << QByteArray("/db/");
    }

    void pageAddressEncodesTheCallsign()
    {
        QFETCH(QString, callsign);
        QFETCH(QByteArray, path);
        AppConfig config = AppConfig::defaults();
        config.qrzLookupBase = QStringLiteral("https://callbook.example.org/db/");
        const QUrl url = CallsignPhoto::pageUrl(config, callsign);
        QCOMPARE(url.host(), QStringLiteral("callbook.example.org"));
        QCOMPARE(url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority), path);
    }

    void photoAddressIsReadAgainstThePage_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("url");
        QTest::newRow("absolute") << "https://cdn.example.org/p/pd1abc.jpg"
                                  << "https://cdn.example.org/p/pd1abc.jpg";
        QTest::newRow("without host") << "/pics/pd1abc.jpg"
                                      << "https://callbook.example.org/pics/pd1abc.jpg";
        QTest::newRow("without scheme") << "//cdn.example.org/x.png"
                                        << "https://cdn.example.org/x.png";
        QTest::newRow("none") << ""
                              << "";
    }

    void photoAddressIsReadAgainstThePage()
    {
        QFETCH(QString, address);
        QFETCH(QString, url);
        const QUrl page(QStringLiteral("https://callbook.example.org/db/PD1ABC"));
        QCOMPARE(CallsignPhoto::photoUrl(page, address).toString(), url);
    }
    void lookupAnswersEmptyOnFailures()
    {
        FixtureServer server;
        server.route(QStringLiteral("/qrz/PD1ABC"), 200, kProfilePage, "text/html; charset=utf-8");
        server.route(QStringLiteral("/qrz/PD2NOPIC"), 200, "<html><body>no photo</body></html>", "text/html");
        AppConfig config = AppConfig::defaults();
        config.qrzLookupBase = server.url(QStringLiteral("qrz/"));
        HttpClient http;
        QCOMPARE(settled(CallsignPhoto::getImageUrl(http, config, QStringLiteral("PD1ABC"))).result(),
                 QStringLiteral("https://cdn.example.org/pics/pd1abc.jpg?size=big"));
        QCOMPARE(settled(CallsignPhoto::getImageUrl(http, config, QStringLiteral("PD2NOPIC"))).result(),
                 QString());
        QCOMPARE(settled(CallsignPhoto::getImageUrl(http, config, QStringLiteral("NOSUCH"))).result(),
                 QString());
        QCOMPARE(server.requests().last().path, QByteArray("/qrz/NOSUCH"));

        config.qrzLookupBase = FixtureServer::unreachableUrl(QStringLiteral("qrz/"));
        QCOMPARE(settled(CallsignPhoto::getImageUrl(http, config, QStringLiteral("PD1ABC"))).result(),
                 QString());
    }
};

QTEST_GUILESS_MAIN(TestHtml)
#include "tst_html.moc"
