/*
 * Checks how HTML pages are searched and when they are refused, first on HtmlDocument itself and
 * then through the two lookups built on such pages: the photo address and the store version. Most
 * tests come as a pair: the function ending in _data fills a table, and the function of the same
 * name runs once per row. The pages are built in memory by the helpers at the top, mostly as a
 * piece of markup followed by a marker, so that finding the marker shows that the page was read
 * past that markup. The last test takes the whole path, with an HTTP client asking a local fixture
 * server.
 */
#include "info/app_info.h"
#include "platform/app_config.h"
#include "platform/html_document.h"
#include "platform/http_client.h"
#include "radiodb/callsign_photo.h"
#include "support/fixture_server.h"
#include "support/future_wait.h"

#include <QTest>

// QTest::addColumn and QFETCH pass cell values by their metatype. The macro has to stand at global
// scope, ahead of the first table that uses the type.
Q_DECLARE_METATYPE(HtmlPattern)

namespace {

// The near misses matter: another cell with a link comes before the photo cell, a second link
// follows the first inside it, and the image has an address of its own. The first div has two
// class words, for matching by word. Changing a text or the order of the elements changes what the
// rows below expect.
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
    // Whatever the markup leaves open also encloses the marker, so the marker lies as deep as the
    // nesting has grown by then.
    return "<!DOCTYPE html><html><body>" + middle + "<div id=\"after\">found</div></body></html>";
}

// A page that holds the photo cell and the store's version block after the given markup, as long
// as the size allows or, with fill, as many times over as fits in the largest page that is read.
QByteArray hostilePage(const QByteArray& middle, bool fill)
{
    const QByteArray head = "<!DOCTYPE html><html><body>";
    const QByteArray tail = "<table><tr><td id=\"ppic\"><a href=\"found.jpg\">p</a></td></tr></table>"
                            "<div class=\"SfzRHd\"><div itemprop=\"description\">1.4.2.42 *new*</div></div>"
                            "</body></html>";
    // Only the rounded-down number of whole copies is added, so a filled page never exceeds
    // kMaxBytes. The markup must not be empty when fill is set, because its size is the divisor.
    // Without fill it is taken as it is, and the caller has to keep it small enough.
    const qsizetype room = HtmlDocument::kMaxBytes - head.size() - tail.size();
    return head + (fill ? middle.repeated(room / middle.size()) : middle) + tail;
}

// One attribute or element name after another, each new: "<p a0 a1 …>" or "<e0></e0><e1></e1>…".
QByteArray distinctNames(const QByteArray& before, const QByteArray& pattern, const QByteArray& after)
{
    // Numbers are written in base 36 to keep names short, so more of them fit: " a%1" gives " a0"
    // to " az", then " a10". The pattern is copied for each round because replace changes the
    // array in place, and it fills in both places of "<e%1></e%1>".
    QByteArray names = before;
    // The 400 bytes held back cover the head and tail that hostilePage adds, which take less than
    // 200, as well as the closing markup and the last name, which may run past the limit of the
    // loop.
    const qsizetype room = HtmlDocument::kMaxBytes - 400;
    for (int i = 0; names.size() < room; ++i)
        names += QByteArray(pattern).replace("%1", QByteArray::number(i, 36));
    return names + after;
}

// Stands for a successful download, so that the version lookup can be tried on a page without any
// network.
HttpResponse storePage(const QByteArray& html)
{
    HttpResponse response;
    response.status = 200;
    response.body = html;
    return response;
}

} // namespace

// Has no data members: each test builds its own documents and settings, so the tests do not depend
// on the order in which they run.
class TestHtml : public QObject {
    Q_OBJECT

private slots:
    void lookups_data()
    {
        QTest::addColumn<HtmlPattern>("wanted");
        // A default pattern here sets no limit on where the element may stand, as the title row
        // shows.
        QTest::addColumn<HtmlPattern>("within");
        QTest::addColumn<QString>("firstText");
        QTest::newRow("tag") << HtmlPattern{.tag = "title"} << HtmlPattern{} << "PD1ABC callsign page";
        // The text of an element joins the texts of all its descendants without a separator:
        // "Photo" from the span, nothing from the link around the image, and "second" from the
        // last link.
        QTest::newRow("tag and id") << HtmlPattern{.tag = "td", .attribute = "id", .value = "ppic"}
                                    << HtmlPattern{} << "Photosecond";
        // The attribute holds "banner wide", so this matches only when the value is compared with
        // the single words.
        QTest::newRow("class word") << HtmlPattern{.tag = "div",
                                                   .attribute = "class",
                                                   .value = "wide",
                                                   .valueIsWord = true}
                                    << HtmlPattern{} << "Home";
        QTest::newRow("attribute value")
            << HtmlPattern{.tag = "div", .attribute = "itemprop", .value = "description"} << HtmlPattern{}
            << "Version 1.4.2.0 *fresh* data";
        QTest::newRow("within") << HtmlPattern{.tag = "div", .attribute = "itemprop", .value = "description"}
                                << HtmlPattern{.tag = "div",
                                               .attribute = "class",
                                               .value = "SfzRHd",
                                               .valueIsWord = true}
                                << "Version 1.4.2.0 *fresh* data";
        // The link is not a direct child of the table: a row and a cell lie between. "Home" comes
        // earlier in the page but stands outside the table, so it must not be the answer.
        QTest::newRow("within, across levels")
            << HtmlPattern{.tag = "a"} << HtmlPattern{.tag = "table"} << "bio";
        QTest::newRow("first in document order") << HtmlPattern{.tag = "a"} << HtmlPattern{} << "Home";
    }

    void lookups()
    {
        QFETCH(HtmlPattern, wanted);
        QFETCH(HtmlPattern, within);
        QFETCH(QString, firstText);
        const HtmlDocument page{QString::fromUtf8(kProfilePage)};
        const std::optional<HtmlElement> found = page.find(wanted, within);
        // A failed check returns from the test function at once, so the empty optional is never
        // dereferenced below.
        QVERIFY(found.has_value());
        QCOMPARE(found->text(), firstText);
    }

    // Each row misses on one condition while the rest of the pattern fits something in the page,
    // so a lookup that ignores that condition would find an element and fail.
    void lookupsThatMatchNothing_data()
    {
        QTest::addColumn<HtmlPattern>("wanted");
        QTest::addColumn<HtmlPattern>("within");
        QTest::newRow("no such id") << HtmlPattern{.tag = "td", .attribute = "id", .value = "nothere"}
                                    << HtmlPattern{};
        QTest::newRow("wrong tag for id")
            << HtmlPattern{.tag = "div", .attribute = "id", .value = "ppic"} << HtmlPattern{};
        QTest::newRow("wrong attribute value")
            << HtmlPattern{.tag = "div", .attribute = "itemprop", .value = "name"} << HtmlPattern{};
        // "bann" begins the word "banner". A plain substring search would accept it.
        QTest::newRow("part of a class word")
            << HtmlPattern{.tag = "div", .attribute = "class", .value = "bann", .valueIsWord = true}
            << HtmlPattern{};
        // The value equals the whole attribute, but it contains a blank and so can equal no single
        // word.
        QTest::newRow("all class words as one")
            << HtmlPattern{.tag = "div", .attribute = "class", .value = "banner wide", .valueIsWord = true}
            << HtmlPattern{};
        // The cell lies inside the table, not the table inside the cell.
        QTest::newRow("within in the wrong order")
            << HtmlPattern{.tag = "table"} << HtmlPattern{.tag = "td", .attribute = "id", .value = "ppic"};
    }

    void lookupsThatMatchNothing()
    {
        QFETCH(HtmlPattern, wanted);
        QFETCH(HtmlPattern, within);
        const HtmlDocument page{QString::fromUtf8(kProfilePage)};
        QVERIFY(!page.find(wanted, within).has_value());
    }

    void pagesAreReadUpToTheDepthOfAnyRealPage_data()
    {
        QTest::addColumn<QByteArray>("middle");
        // Whether the element marked after the markup is found.
        QTest::addColumn<bool>("read");
        // Together with the next row this brackets the depth limit without fixing it: 200 levels
        // must be read and 1,000 must not.
        QTest::newRow("200 levels") << QByteArray("<div>").repeated(200) << true;
        QTest::newRow("1,000 levels") << QByteArray("<div>").repeated(1000) << false;
        QTest::newRow("40,000 levels") << QByteArray("<div>").repeated(40000) << false;
        QTest::newRow("40,000 levels of unknown elements") << QByteArray("<x-box>").repeated(40000) << false;
        // Each round leaves its div open, so the rounds nest in one another although every span
        // has an end tag.
        QTest::newRow("inline end tags that cannot close across a block")
            << QByteArray("<span><div></span>").repeated(20000) << false;
        // A browser would reopen the unclosed bold elements in each later block, and the differing
        // classes keep them from counting as the same element. Here the page has to be read, so
        // they must not pile up across the 2,000 blocks.
        QTest::newRow("formatting reopened after every block") << [] {
            QByteArray middle;
            for (int i = 0; i < 2000; ++i)
                middle += "<div><b class=\"c" + QByteArray::number(i) + "\">x</div>";
            return middle;
        }() << true;
        // libxml2 takes "<!-->" for the start of a comment that runs to the end of the page.
        QTest::newRow("comment opened as if closed")
            << "<!-->" + QByteArray("<div>").repeated(40000) << false;
        QTest::newRow("40,000 levels of SVG") << "<svg>" + QByteArray("<g>").repeated(40000) << false;
        QTest::newRow("select around raw text")
            << "<select><xmp></select>" + QByteArray("<div>").repeated(40000) + "</xmp>" << false;
        QTest::newRow("links that end links around bold text")
            << QByteArray("<a><b><a><b>").repeated(2000) << false;
        QTest::newRow("links that end links around bold text, with text")
            << QByteArray("<a>x<b>y<a>z<b>w").repeated(2000) << false;
        QTest::newRow("nobr ending nobr around italics")
            << QByteArray("<nobr><i><nobr><i>").repeated(2000) << false;
        QTest::newRow("stray table rows between headings and fonts")
            << QByteArray("</b><h1><font></nobr><tr>").repeated(2000) << false;
        // The form's end tag comes while the div is still open and does not close it, so 2,000
        // rounds go 2,000 blocks deep. The next row closes the div first and stays flat.
        QTest::newRow("a form's end tag leaves its blocks open")
            << QByteArray("<form><div></form>").repeated(2000) << false;
        QTest::newRow("forms closed in order")
            << QByteArray("<form><div>x</div></form>").repeated(2000) << true;
        // The same links are refused above when nothing encloses them. Here each paragraph's end
        // tag closes what was opened inside it, so the depth does not grow from round to round.
        QTest::newRow("links ending links around bold, in paragraphs")
            << QByteArray("<p><a><b><a><b>x</p>").repeated(2000) << true;

        // From here on come pages with thousands of start tags that stay shallow, for instance
        // because a new list item ends the one before. Counting start tags without an end tag
        // would give 2,000 levels here and wrongly refuse an ordinary page.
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
        QTest::newRow("fonts left open in cells")
            << "<table>" + QByteArray("<tr><td><font face=\"arial\">x</td>").repeated(2000) + "</table>"
            << true;
        QTest::newRow("links left open") << QByteArray("<a href=\"x\">link ").repeated(2000) << true;
        QTest::newRow("bold left open in paragraphs") << QByteArray("<p><b>bold</p>").repeated(2000) << true;
        QTest::newRow("blocks closing inline elements")
            << QByteArray("<div><span>x</div>").repeated(2000) << true;
        // The slash ends each shape at once. Taken as plain start tags, they would be 40,000
        // levels deep.
        QTest::newRow("SVG shapes that close themselves")
            << "<svg>" + QByteArray("<path d=\"M0 0\"/>").repeated(40000) + "</svg>" << true;
        // The same 40,000 tags stand in a script, in a comment and in an attribute value, where
        // they open no element. The blanks around the equals sign belong to the case: the quoted
        // value after them must still be recognised.
        QTest::newRow("tags that are text")
            << "<script>" + QByteArray("'<div>'+").repeated(40000) + "1</script><!--" +
                   QByteArray("<div>").repeated(40000) + "--><p title = \"" +
                   QByteArray("<div>").repeated(40000) + "\">x</p>"
            << true;
        // Unlike a browser, libxml2 reads a text area's content as markup.
        QTest::newRow("tags in a text area")
            << "<textarea>" + QByteArray("<div>").repeated(40000) + "</textarea>" << false;
    }

    void pagesAreReadUpToTheDepthOfAnyRealPage()
    {
        QFETCH(QByteArray, middle);
        QFETCH(bool, read);
        const HtmlDocument page(QString::fromUtf8(pageWith(middle)));
        // Only pages expected to be read are asked for isRead. For the others the missing marker
        // is what counts, since an unclosed comment can hide it even in a page that was not
        // refused.
        if (read)
            QVERIFY(page.isRead());
        const std::optional<HtmlElement> after =
            page.find({.tag = "div", .attribute = "id", .value = "after"});
        QCOMPARE(after.has_value(), read);
        if (read)
            QCOMPARE(after->text(), "found");
    }

    // The parser's time on one element grows with the square of its attributes.
    void pagesAreReadUpToTheAttributesOfAnyRealElement_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<bool>("read");
        // Numbers the names, so that all attributes of the element differ: data-a0, data-a1 and so
        // on.
        const auto element = [](int attributes) -> QByteArray {
            QByteArray tag = "<p";
            for (int i = 0; i < attributes; ++i)
                tag += " data-a" + QByteArray::number(i) + "=\"x\"";
            return tag + ">x</p>";
        };
        QTest::newRow("100 attributes") << pageWith(element(100)) << true;
        QTest::newRow("1,000 attributes") << pageWith(element(1000)) << false;
        // The element comes after the marker here. The page must still be refused as a whole, so
        // the marker before it is not found either.
        QTest::newRow("1,000 attributes at the end")
            << pageWith({}).replace("</body>", QByteArray(element(1000) + "</body>")) << false;
        // Repeats of one name do not add up towards the limit, which concerns different
        // attributes.
        QTest::newRow("1,000 times the same attribute")
            << pageWith("<p" + QByteArray(" a=\"x\"").repeated(1000) + ">x</p>") << true;
    }

    void pagesAreReadUpToTheAttributesOfAnyRealElement()
    {
        QFETCH(QByteArray, html);
        QFETCH(bool, read);
        const HtmlDocument page(QString::fromUtf8(html));
        QCOMPARE(page.isRead(), read);
        QCOMPARE(page.find({.tag = "div", .attribute = "id", .value = "after"}).has_value(), read);
    }

    void pagesAreReadUpToTheSizeOfAnyRealPage_data()
    {
        QTest::addColumn<QByteArray>("filler");
        QTest::addColumn<bool>("read");
        // This many one-byte characters bring the page to exactly kMaxBytes. In the last row, room
        // - 1 blanks and one "é" are still room characters, but the "é" takes two bytes, so the
        // page is one byte too long.
        const qsizetype room = HtmlDocument::kMaxBytes - pageWith({}).size();
        QTest::newRow("at the limit") << QByteArray(room, ' ') << true;
        QTest::newRow("one byte more") << QByteArray(room + 1, ' ') << false;
        // As text the page fits; its UTF-8 does not.
        QTest::newRow("one byte more in UTF-8") << QByteArray(room - 1, ' ') + "\xc3\xa9" << false;
    }

    void pagesAreReadUpToTheSizeOfAnyRealPage()
    {
        QFETCH(QByteArray, filler);
        QFETCH(bool, read);
        const HtmlDocument page(QString::fromUtf8(pageWith(filler)));
        QCOMPARE(page.isRead(), read);
        QCOMPARE(page.find({.tag = "div", .attribute = "id", .value = "after"}).has_value(), read);
    }

    // Each page is read or refused, never answered wrongly; and the parser's time on it stays
    // bounded, so none of them holds a pool thread for long.
    void hostilePagesAreAnsweredOrRefused_data()
    {
        QTest::addColumn<QByteArray>("html");
        const auto filled = [](const char* middle) { return hostilePage(middle, true); };
        QTest::newRow("bold and italics crossed") << filled("<b><i>x</b>y</i>");
        QTest::newRow("formatting crossed in paragraphs") << filled("<p><b><i><u>x</b></i></u></p>");
        QTest::newRow("links ending links around bold") << filled("<a><b><a><b>");
        // All start tags come first and all end tags after them, so each end tag meets the whole
        // stack of open optgroups. One pair takes 10 + 4 = 14 bytes, and sizeof also counts the
        // closing null, hence the - 1.
        QTest::newRow("optgroups, then paragraph ends") << [] {
            const qsizetype pairs = (HtmlDocument::kMaxBytes - 400) / qsizetype(sizeof("<optgroup></p>") - 1);
            return hostilePage(QByteArray("<optgroup>").repeated(pairs) + QByteArray("</p>").repeated(pairs),
                               false);
        }();
        QTest::newRow("tables crossed with blocks") << filled("<table><tr><td><div></table></div>");
        QTest::newRow("tables in cells") << filled("<table><tr><td>");
        QTest::newRow("100,000 levels") << hostilePage(QByteArray("<div>").repeated(100000), false);
        QTest::newRow("4 MB of levels") << filled("<div>");
        QTest::newRow("attributes on one element")
            << hostilePage(distinctNames("<p", " a%1", ">x</p>"), false);
        // HTML adds the attributes of a repeated html tag to the root element, so they gather on
        // one element although each tag brings just one.
        QTest::newRow("misplaced html tags with new attributes")
            << hostilePage(distinctNames({}, "<html a%1>", {}), false);
        QTest::newRow("element names") << hostilePage(distinctNames({}, "<e%1></e%1>", {}), false);
        QTest::newRow("character references cut short") << filled("&#x");
        QTest::newRow("ampersands") << filled("&");
        QTest::newRow("one text") << hostilePage(
            "<p>" + QByteArray(HtmlDocument::kMaxBytes - 400, 'x') + "</p>", false);
        QTest::newRow("one attribute value") << hostilePage(
            "<p title=\"" + QByteArray(HtmlDocument::kMaxBytes - 400, 'x') + "\">x</p>", false);
    }

    void hostilePagesAreAnsweredOrRefused()
    {
        QFETCH(QByteArray, html);
        // Guards the table itself: a page over the limit would be refused for its size, and its
        // row would no longer test its markup.
        QVERIFY(html.size() <= HtmlDocument::kMaxBytes);
        const QString text = QString::fromUtf8(html);
        // The link to "found.jpg" stands at the end of the page. An empty answer means that the
        // page was refused or the cell not reached; any other address would be a wrong answer.
        const QString address = CallsignPhoto::imageUrlFromPage(text);
        QVERIFY2(address == "found.jpg" || address.isEmpty(), qPrintable(address));
        const QString version = AppInfo::storeVersionText(storePage(html));
        QVERIFY2(version == "1.4.2.42" || version == "Failed to fetch version", qPrintable(version));
    }

    void photoAddressFromPages_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QString>("address");
        // The expected address is the href of the first link in the photo cell, query included,
        // not the src of the image inside that link.
        QTest::newRow("profile page")
            << QByteArray(kProfilePage) << "https://cdn.example.org/pics/pd1abc.jpg?size=big";
        QTest::newRow("no photo cell")
            << QByteArray("<html><body><td id=\"pbio\"><a href=\"x\">x</a></td></body></html>") << "";
        // An image alone does not count: its src must not stand in for the missing link.
        QTest::newRow("cell without link")
            << QByteArray("<table><tr><td id=\"ppic\"><img src=\"y.jpg\"></td></tr></table>") << "";
        QTest::newRow("link without href")
            << QByteArray("<table><tr><td id=\"ppic\"><a name=\"p\">p</a></td></tr></table>") << "";
        // Unquoted and single-quoted values, an unclosed link and a page that breaks off inside a
        // tag still yield the address.
        QTest::newRow("broken markup")
            << QByteArray("<table><tr><td id=ppic><a href='broken.jpg'><img src=x</table") << "broken.jpg";
        // Tag and attribute names match in either case. The id value itself is in small letters,
        // so the row says nothing about the case of values.
        QTest::newRow("markup in capitals")
            << QByteArray("<TABLE><TR><TD ID=\"ppic\"><A HREF=\"caps.jpg\">p</A></TD></TR></TABLE>")
            << "caps.jpg";
        // The page has been decoded already: a charset it names changes nothing.
        QTest::newRow("another charset named in the page")
            << QByteArray(
                   "<html><head><meta charset=\"windows-1252\"></head><body><table><tr><td id=\"ppic\">"
                   "<a href=\"https://cdn.example.org/pics/pd1\xc3\xa4"
                   "bc.jpg\">p</a></td></tr></table>")
            << QString::fromUtf8("https://cdn.example.org/pics/pd1\xc3\xa4"
                                 "bc.jpg");
        // The length is given because the array would otherwise end at its first null byte and the
        // row would test an empty page.
        QTest::newRow("not html at all") << QByteArray("\x00\x01\x02 binary", 10) << "";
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
        // The slash of a portable callsign stays a path separator and is not turned into %2F.
        QTest::newRow("portable keeps slash") << "PA/DL1ABC" << QByteArray("/db/PA/DL1ABC");
        // Left as it is, the question mark would start a query, and the server would be asked for
        // PD1ABC alone.
        QTest::newRow("query character") << "PD1ABC?x=1" << QByteArray("/db/PD1ABC%3Fx%3D1");
        // The percent sign has to be encoded as well, as %25, or it could be taken for the start
        // of an escape.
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
        // Without scheme and authority, the path and any query or fragment remain. A character
        // that slipped through unencoded therefore shows up in the comparison.
        QCOMPARE(url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority), path);
    }

    void photoAddressIsReadAgainstThePage_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("url");
        QTest::newRow("absolute") << "https://cdn.example.org/p/pd1abc.jpg"
                                  << "https://cdn.example.org/p/pd1abc.jpg";
        // A leading slash replaces the whole path of the page, so "/db/PD1ABC" leaves no trace and
        // only scheme and host are taken over.
        QTest::newRow("without host") << "/pics/pd1abc.jpg"
                                      << "https://callbook.example.org/pics/pd1abc.jpg";
        QTest::newRow("without scheme") << "//cdn.example.org/x.png"
                                        << "https://cdn.example.org/x.png";
        // Resolving an empty reference would give the address of the page itself, so having no
        // photo address must lead to an empty URL.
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
    // Asks for real over HTTP. A missing photo, a page nested too deeply, an unknown callsign and
    // an unreachable server all end in the same empty string, so callers need no separate error
    // path.
    void lookupAnswersEmptyOnFailures()
    {
        FixtureServer server;
        server.route(QStringLiteral("/qrz/PD1ABC"), 200, kProfilePage, "text/html; charset=utf-8");
        server.route(QStringLiteral("/qrz/PD2NOPIC"), 200, "<html><body>no photo</body></html>", "text/html");
        server.route(QStringLiteral("/qrz/PD3DEEP"), 200,
                     QByteArray("<span>").repeated(40000) + "<td id=\"ppic\"><a href=\"deep.jpg\">p</a></td>",
                     "text/html");
        AppConfig config = AppConfig::defaults();
        // The base ends in a slash because the callsign is appended to it, giving for example
        // "/qrz/PD1ABC".
        config.qrzLookupBase = server.url(QStringLiteral("qrz/"));
        HttpClient http;
        QCOMPARE(settled(CallsignPhoto::getImageUrl(http, config, QStringLiteral("PD1ABC"))).result(),
                 QStringLiteral("https://cdn.example.org/pics/pd1abc.jpg?size=big"));
        QCOMPARE(settled(CallsignPhoto::getImageUrl(http, config, QStringLiteral("PD2NOPIC"))).result(),
                 QString());
        QCOMPARE(settled(CallsignPhoto::getImageUrl(http, config, QStringLiteral("PD3DEEP"))).result(),
                 QString());
        QCOMPARE(settled(CallsignPhoto::getImageUrl(http, config, QStringLiteral("NOSUCH"))).result(),
                 QString());
        // Shows that the request for the unknown callsign did reach the server, so the empty
        // answer comes from the reply. It has to stay right behind that lookup, since it looks at
        // the last request.
        QCOMPARE(server.requests().last().path, QByteArray("/qrz/NOSUCH"));
        // The page is parsed on a pool thread, never on the thread that asked.
        QVERIFY(finishingThread(CallsignPhoto::getImageUrl(http, config, QStringLiteral("PD1ABC"))) !=
                QThread::currentThread());

        // Here no server answers at all, unlike the unknown callsign above. This comes last
        // because the changed base would apply to each later lookup too.
        config.qrzLookupBase = FixtureServer::unreachableUrl(QStringLiteral("qrz/"));
        QCOMPARE(settled(CallsignPhoto::getImageUrl(http, config, QStringLiteral("PD1ABC"))).result(),
                 QString());
    }
};

// Provides an application object without a GUI, which the network requests need for their event
// loop. The moc file is included below because a class with Q_OBJECT is defined in this source
// file.
QTEST_GUILESS_MAIN(TestHtml)
#include "tst_html.moc"
