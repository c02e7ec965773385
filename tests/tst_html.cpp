/*
 * Checks how HTML is read into a document, how selectors pick elements from it, and how the
 * address of a callsign's photo is found in such a page. Table-driven tests come in pairs: the
 * slot ending in _data fills the rows, then Qt Test runs the slot of the same name once per row.
 * The depth tests give the same bytes to the nesting scan and to the parser and expect both to
 * agree. The photo tests take the steps of the lookup one by one without a network, then run the
 * whole lookup against a local fixture server. The tests share no changing state, just the
 * constant profile page and the page builder.
 */
#include "platform/app_config.h"
#include "platform/html_document.h"
#include "platform/html_nesting.h"
#include "platform/http_client.h"
#include "radiodb/callsign_photo.h"
#include "support/fixture_server.h"
#include "support/future_wait.h"

#include <QTest>
#include <memory>

namespace {

// The order of the links matters to the rows below: a link in the banner and one in the pbio cell
// come before the photo cell, and a second link follows the photo inside it. A search that ignores
// the cell, or takes its last link or the thumbnail's src, gives a different address.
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

// A page with a marked element after the given markup: it is found only when the page is read.
QByteArray pageWith(const QByteArray& middle)
{
    // Elements left open in the middle also enclose the marked div, so its depth is the levels
    // left open plus html, body and itself.
    return "<!DOCTYPE html><html><body>" + middle + "<div id=\"after\">found</div></body></html>";
}

} // namespace

// Qt Test finds the tests through the private slots, and pairs rows with a test by the exact _data
// suffix. A test renamed without its partner loses its rows, and QFETCH then has nothing to fetch.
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
        // An element's text joins that of its descendants with no separator: "Photo" from the
        // span, nothing from the link around the image, then "second".
        QTest::newRow("type and id") << "td#ppic"
                                     << "Photosecond";
        QTest::newRow("class") << ".banner"
                               << "Home";
        QTest::newRow("two classes") << "div.banner.wide"
                                     << "Home";
        QTest::newRow("attribute value") << "div[itemprop=description]"
                                         << "Version 1.4.2.0 *fresh* data";
        // This link holds just an image, so its text is empty. The has_value check in the test is
        // what tells this match from no match.
        QTest::newRow("quoted attribute value") << "a[rel=\"photo\"]"
                                                << "";
        QTest::newRow("attribute present") << "[itemprop]"
                                           << "Version 1.4.2.0 *fresh* data";
        QTest::newRow("descendant") << "div.SfzRHd div[itemprop=description]"
                                    << "Version 1.4.2.0 *fresh* data";
        // Row and cell stand between the table and the link, so this needs a search through all
        // ancestors, not just the parent.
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
        // QVERIFY leaves the function when it fails, so the optional is not dereferenced while
        // empty.
        QVERIFY(found.has_value());
        QCOMPARE(found->text(), firstText);
    }

    void selectorsThatMatchNothing_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::newRow("no such id") << "td#nothere";
        // The id is in the page, but on a td: each part of a selector has to hold for the same
        // element.
        QTest::newRow("wrong type for id") << "div#ppic";
        QTest::newRow("wrong attribute value") << "div[itemprop=name]";
        QTest::newRow("descendant in wrong order") << "td#ppic table";
        // The page does have links directly inside a td. An empty answer shows that the unknown
        // sign makes the whole selector match nothing, rather than being skipped and read as "td
        // a".
        QTest::newRow("unsupported syntax") << "td > a";
        // The page has a div with this attribute, so a reader that forgave the missing bracket
        // would find it.
        QTest::newRow("unclosed bracket") << "div[itemprop";
    }

    void selectorsThatMatchNothing()
    {
        QFETCH(QString, selector);
        const HtmlDocument page{QByteArray(kProfilePage)};
        QVERIFY(!page.querySelector(selector).has_value());
    }

    void pagesAreReadUpToTheDepthOfAnyRealPage_data()
    {
        QTest::addColumn<QByteArray>("middle");
        QTest::addColumn<bool>("read");
        // html, body and the marked element make three levels of the 512.
        QTest::newRow("512 levels") << QByteArray("<div>").repeated(509) << true;
        QTest::newRow("513 levels") << QByteArray("<div>").repeated(510) << false;
        QTest::newRow("40,000 levels") << QByteArray("<div>").repeated(40000) << false;
        QTest::newRow("40,000 levels of unknown elements") << QByteArray("<x-box>").repeated(40000) << false;
        // The end tag of a span is ignored when an open div stands in between, so each round
        // leaves both elements open: 20,000 rounds make 40,000 levels.
        QTest::newRow("inline end tags that cannot close across a block")
            << QByteArray("<span><div></span>").repeated(20000) << false;
        // Closing the div does not end the bold for good: the parser reopens it in the next div.
        // Round i, counted from 0, therefore nests i + 1 bolds. The class differs each time
        // because the parser limits how many identical formatting elements it reopens.
        QTest::newRow("formatting reopened after every block") << [] {
            QByteArray middle;
            for (int i = 0; i < 2000; ++i)
                middle += "<div><b class=\"c" + QByteArray::number(i) + "\">x</div>";
            return middle;
        }() << false;
        // The parser takes this as a complete, empty comment, so the divs after it are real
        // elements. A scan that went looking for a later end of comment would miss them all.
        QTest::newRow("comment closed where it opens")
            << "<!-->" + QByteArray("<div>").repeated(40000) << false;
        QTest::newRow("40,000 levels of SVG") << "<svg>" + QByteArray("<g>").repeated(40000) << false;
        // The parser drops the xmp tag inside a select, so no raw text begins, and the divs nest
        // although a closing xmp tag follows them.
        QTest::newRow("select around raw text")
            << "<select><xmp></select>" + QByteArray("<div>").repeated(40000) + "</xmp>" << false;

        // The parser reopens the bold text that each new link ends, inside what it reopened
        // before, so every link goes one level deeper.
        QTest::newRow("links that end links around bold text")
            << QByteArray("<a><b><a><b>").repeated(2000) << false;
        QTest::newRow("links that end links around bold text, with text")
            << QByteArray("<a>x<b>y<a>z<b>w").repeated(2000) << false;
        // A new nobr ends the one still open, as a new link does, and the italics are reopened
        // deeper each time.
        QTest::newRow("nobr ending nobr around italics")
            << QByteArray("<nobr><i><nobr><i>").repeated(2000) << false;
        // A heading ends an open heading just when that is the innermost element. Here a font lies
        // in between, so each round adds a heading and a font, while the stray end tags and the
        // row are ignored.
        QTest::newRow("stray table rows between headings and fonts")
            << QByteArray("</b><h1><font></nobr><tr>").repeated(2000) << false;
        // The end tag takes the form off the open elements but leaves the div open inside it. The
        // next form goes into that div, so the tree grows by two levels a round although one
        // element a round stays open.
        QTest::newRow("a form's end tag leaves its blocks open")
            << QByteArray("<form><div></form>").repeated(2000) << false;
        QTest::newRow("forms closed in order")
            << QByteArray("<form><div>x</div></form>").repeated(2000) << true;
        QTest::newRow("links ending links around bold, in paragraphs")
            << QByteArray("<p><a><b><a><b>x</p>").repeated(2000) << true;

        // In this row and the next four, a start tag ends the open element it follows on from,
        // such as li after li or dd after dt. The 2,000 rounds become siblings, so counting start
        // tags without these implied ends would refuse ordinary pages.
        QTest::newRow("list items left open")
            << "<ul>" + QByteArray("<li>item").repeated(2000) + "</ul>" << true;
        QTest::newRow("paragraphs left open") << QByteArray("<p>text").repeated(2000) << true;
        QTest::newRow("definitions left open")
            << "<dl>" + QByteArray("<dt>term<dd>meaning").repeated(2000) + "</dl>" << true;
        QTest::newRow("options left open")
            << "<select>" + QByteArray("<option>o").repeated(2000) + "</select>" << true;
        QTest::newRow("rows and cells left open")
            << "<table>" + QByteArray("<tr><td>a<td>b").repeated(2000) + "</table>" << true;
        QTest::newRow("tables with their cells left open")
            << QByteArray("<table><tr><td>x</table>").repeated(2000) << true;
        // Formatting left open in a cell is forgotten when the cell closes, so the next cell does
        // not reopen the font.
        QTest::newRow("fonts left open in cells")
            << "<table>" + QByteArray("<tr><td><font face=\"arial\">x</td>").repeated(2000) + "</table>"
            << true;
        QTest::newRow("links left open") << QByteArray("<a href=\"x\">link ").repeated(2000) << true;
        // The parser remembers at most three identical formatting elements, so a paragraph reopens
        // up to three bolds and adds its own, however many came before.
        QTest::newRow("bold left open in paragraphs") << QByteArray("<p><b>bold</p>").repeated(2000) << true;
        // Unlike a span's end tag, a div's end tag does close the inline elements still open
        // inside it.
        QTest::newRow("blocks closing inline elements")
            << QByteArray("<div><span>x</div>").repeated(2000) << true;
        // The closing slash counts inside SVG, so each path is finished at once and the shapes
        // stay side by side.
        QTest::newRow("SVG shapes that close themselves")
            << "<svg>" + QByteArray("<path d=\"M0 0\"/>").repeated(40000) + "</svg>" << true;
        // None of these tags opens an element: they stand in a script, a comment, a textarea and a
        // quoted attribute value. The spaces around the equals sign check that the value is still
        // recognised as one.
        QTest::newRow("tags that are text")
            << "<script>" + QByteArray("'<div>'+").repeated(40000) + "1</script><!--" +
                   QByteArray("<div>").repeated(40000) + "--><textarea>" +
                   QByteArray("<div>").repeated(40000) + "</textarea><p title = \"" +
                   QByteArray("<div>").repeated(40000) + "\">x</p>"
            << true;
    }

    void pagesAreReadUpToTheDepthOfAnyRealPage()
    {
        QFETCH(QByteArray, middle);
        QFETCH(bool, read);
        const QByteArray html = pageWith(middle);
        // A page too deep is refused by the scan before the parser spends its time on it: the
        // scan never judges a page shallower than the parser builds it.
        QCOMPARE(HtmlNesting::exceeds(std::string_view(html.constData(), std::size_t(html.size())),
                                      HtmlDocument::kMaxDepth),
                 !read);
        const HtmlDocument page(html);
        QCOMPARE(page.isRead(), read);
        const std::optional<HtmlElement> after = page.querySelector("div#after");
        QCOMPARE(after.has_value(), read);
        // The marked element exists here, since the comparison above would already have ended the
        // test.
        if (read)
            QCOMPARE(after->text(), "found");
    }

    void pagesAreReadUpToTheSizeOfAnyRealPage_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("asText");
        QTest::addColumn<bool>("read");
        QTest::newRow("at the limit") << int(HtmlDocument::kMaxBytes) << false << true;
        QTest::newRow("one byte more") << int(HtmlDocument::kMaxBytes) + 1 << false << false;
        // The page is plain ASCII, so it has as many characters as bytes and the limit falls at
        // the same place for either constructor.
        QTest::newRow("one byte more, as text") << int(HtmlDocument::kMaxBytes) + 1 << true << false;
    }

    void pagesAreReadUpToTheSizeOfAnyRealPage()
    {
        QFETCH(int, size);
        QFETCH(bool, asText);
        QFETCH(bool, read);
        const QByteArray frame = pageWith({});
        // The empty page is 68 bytes long, so a size of 1,000 would be padded with 932 spaces. The
        // padding adds no elements, which leaves size as the one thing that can decide whether the
        // page is read.
        const QByteArray html = pageWith(QByteArray(size - frame.size(), ' '));
        QCOMPARE(html.size(), size);
        const auto page = asText ? std::make_unique<HtmlDocument>(QString::fromUtf8(html))
                                 : std::make_unique<HtmlDocument>(html);
        QCOMPARE(page->isRead(), read);
        QCOMPARE(page->querySelector("#after").has_value(), read);
    }

    void photoAddressFromPages_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QString>("address");
        QTest::newRow("profile page")
            << QByteArray(kProfilePage) << "https://cdn.example.org/pics/pd1abc.jpg?size=big";
        QTest::newRow("no photo cell")
            << QByteArray("<html><body><td id=\"pbio\"><a href=\"x\">x</a></td></body></html>") << "";
        // The address comes from a link in the cell; an image alone is not taken in its place.
        QTest::newRow("cell without link")
            << QByteArray("<table><tr><td id=\"ppic\"><img src=\"y.jpg\"></td></tr></table>") << "";
        QTest::newRow("link without href")
            << QByteArray("<table><tr><td id=\"ppic\"><a name=\"p\">p</a></td></tr></table>") << "";
        QTest::newRow("broken markup")
            << QByteArray("<table><tr><td id=ppic><a href='broken.jpg'><img src=x</table") << "broken.jpg";
        // The length is given because the literal starts with a zero byte, where a QByteArray
        // built without one would end.
        QTest::newRow("not html at all") << QByteArray("\x00\x01\x02 binary", 10) << "";
        // The cell and its link are there, but the page is too deep to be read, so the answer is
        // the same as for a missing photo.
        QTest::newRow("photo cell 40,000 levels down")
            << QByteArray("<div>").repeated(40000) +
                   "<table><tr><td id=\"ppic\"><a href=\"deep.jpg\">p</a></td>"
            << "";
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
        // A slash stays as it is and simply adds a path segment, while the characters in the next
        // rows would change the meaning of the address and are encoded.
        QTest::newRow("portable keeps slash") << "PA/DL1ABC" << QByteArray("/db/PA/DL1ABC");
        QTest::newRow("query character") << "PD1ABC?x=1" << QByteArray("/db/PD1ABC%3Fx%3D1");
        // A bare # would cut the callsign off as a fragment, and a bare % would look like the
        // start of an escape.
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
        // Without scheme and authority, a query or fragment would still show here, so a callsign
        // character that slipped out of the path fails the comparison.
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
        // Resolving an empty reference in the usual way gives the page's own address, so the empty
        // case has to be kept apart for "no photo" to stay empty.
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
    // The lookup that succeeds comes first: it shows that server, config and client work together,
    // so the empty answers after it come from the pages and not from the set-up.
    void lookupAnswersEmptyOnFailures()
    {
        FixtureServer server;
        server.route(QStringLiteral("/qrz/PD1ABC"), 200, kProfilePage, "text/html; charset=utf-8");
        server.route(QStringLiteral("/qrz/PD2NOPIC"), 200, "<html><body>no photo</body></html>", "text/html");
        server.route(QStringLiteral("/qrz/PD3DEEP"), 200,
                     QByteArray("<span>").repeated(40000) + "<td id=\"ppic\"><a href=\"deep.jpg\">p</a></td>",
                     "text/html");
        AppConfig config = AppConfig::defaults();
        // The trailing slash matters, as the callsign is put straight after this base.
        config.qrzLookupBase = server.url(QStringLiteral("qrz/"));
        HttpClient http;
        QCOMPARE(settled(CallsignPhoto::getImageUrl(http, config, QStringLiteral("PD1ABC"))).result(),
                 QStringLiteral("https://cdn.example.org/pics/pd1abc.jpg?size=big"));
        QCOMPARE(settled(CallsignPhoto::getImageUrl(http, config, QStringLiteral("PD2NOPIC"))).result(),
                 QString());
        QCOMPARE(settled(CallsignPhoto::getImageUrl(http, config, QStringLiteral("PD3DEEP"))).result(),
                 QString());
        // No route was set for this callsign. The request checked next shows that the server was
        // really asked, so the empty answer is not a lookup that never left.
        QCOMPARE(settled(CallsignPhoto::getImageUrl(http, config, QStringLiteral("NOSUCH"))).result(),
                 QString());
        QCOMPARE(server.requests().last().path, QByteArray("/qrz/NOSUCH"));
        // The page is parsed on a pool thread, never on the thread that asked.
        QVERIFY(finishingThread(CallsignPhoto::getImageUrl(http, config, QStringLiteral("PD1ABC"))) !=
                QThread::currentThread());

        config.qrzLookupBase = FixtureServer::unreachableUrl(QStringLiteral("qrz/"));
        // A failed connection also ends in an ordinary empty result: if the future carried an
        // exception, result() would throw it here.
        QCOMPARE(settled(CallsignPhoto::getImageUrl(http, config, QStringLiteral("PD1ABC"))).result(),
                 QString());
    }
};

// This main creates a QCoreApplication, which gives the network requests an event loop without
// needing a display.
QTEST_GUILESS_MAIN(TestHtml)
#include "tst_html.moc"
