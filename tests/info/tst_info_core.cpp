// The news, counts and application-info rules of core, without widgets.
#include "info/app_info.h"
#include "info/database_counts.h"
#include "info/news.h"
#include "info/news_content.h"
#include "info_fixtures.h"
#include "platform/html_document.h"
#include "platform/http_client.h"
#include "platform/json_body.h"
#include "platform/preference_keys.h"
#include "platform/preferences.h"
#include "radiodb/database_helper.h"
#include "support/future_wait.h"
#include "support/test_context.h"

#include <QTest>
#include <QTimeZone>
#include <functional>

// Checks the core rules at three levels: functions on plain values and bytes, functions that turn
// a given HttpResponse into text, and fetches that go through a TestContext's local server.
// Table-driven tests come in pairs, where a _data function lists rows and the test of the same
// name fetches them by column name and exact type. Fetches return futures, which the tests wait
// for with settled before they compare results. The helpers at the top reduce lists to headers or
// titles, so that order and membership can be compared in one step.
Q_DECLARE_METATYPE(std::optional<QString>)
// Runs a reader to its end and answers the thread it finished in.
using ReaderThread = std::function<QThread*(const AppContext&)>;
// Qt Test keeps column values in QVariant, which needs the type declared. The macro specialises a
// Qt template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(ReaderThread)

namespace {

// Keeps the order of the items, so comparing the result checks both which items are there and how
// they are sorted.
QStringList headers(const QList<NewsItem>& items)
{
    QStringList result;
    for (const NewsItem& item : items)
        result << item.header;
    return result;
}

QStringList titles(const QList<CountCard>& cards)
{
    QStringList result;
    for (const CountCard& card : cards)
        result << card.title;
    return result;
}

// The result refers into the given list, so that list must outlive it. A missing title ends the
// whole run through qFatal, which is why no return follows the loop.
const CountCard& cardTitled(const QList<CountCard>& cards, const QString& title)
{
    for (const CountCard& card : cards) {
        if (card.title == title)
            return card;
    }
    qFatal("no card %s", qPrintable(title));
}

// Gives every counted key the same number; a test then changes single entries to make a
// difference.
CountMap counts(qint64 each)
{
    CountMap map;
    for (const auto& [key, table] : TableCounts::countedTables())
        map.insert(key, each);
    return map;
}

// Without a zone argument QDateTime takes the time as local, so the tests speak of wall-clock
// hours on any machine.
QDateTime at(const QDate& date, int hour, int minute)
{
    return QDateTime(date, QTime(hour, minute));
}

// 12 December 2026 is a Saturday.
const QDate kSaturday(2026, 12, 12);
const QDate kSunday(2026, 12, 13);

} // namespace

class TestInfoCore : public QObject {
    Q_OBJECT

private slots:
    // The shown column lists what is in the list when readItems returns or throws, so a failing
    // row can still expect items.
    void readItemsKeepsShownItemsInFileOrder_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("fails");
        QTest::newRow("shown and hidden")
            << newsArray({newsObject("A", "1"), newsObject("B", "2", "false", "false"), newsObject("C", "3")})
            << QStringList{"A", "C"} << false;
        // The order "soon" would fail for a shown item. Here shownews is "no", so the item is
        // skipped without its order causing a failure.
        QTest::newRow("hidden item with a malformed order does no harm")
            << newsArray({newsObject("A", "1"), newsObject("B", "soon", "false", "no")}) << QStringList{"A"}
            << false;
        // Only the text "true" shows an item; the JSON boolean does not count as that text.
        QTest::newRow("shownews as JSON true hides")
            << QByteArray(R"([{"shownews":true,"header":"A","order":"1"}])") << QStringList{} << false;
        // A is added before B fails, since 2.5 is not a whole number. C comes after the failure
        // and is not reached.
        QTest::newRow("shown item with a malformed order fails after the earlier ones")
            << newsArray({newsObject("A", "1"), newsObject("B", "2.5"), newsObject("C", "3")})
            << QStringList{"A"} << true;
        // The order must be a JSON text, even though a number is accepted for a header.
        QTest::newRow("order as a JSON number fails")
            << QByteArray(R"([{"shownews":"true","header":"A","order":1}])") << QStringList{} << true;
        QTest::newRow("not an array") << QByteArray(R"({"shownews":"true"})") << QStringList{} << true;
        QTest::newRow("not JSON") << QByteArray("<html>") << QStringList{} << true;
        QTest::newRow("empty array") << QByteArray("[]") << QStringList{} << false;
    }

    void readItemsKeepsShownItemsInFileOrder()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, shown);
        QFETCH(bool, fails);
        QList<NewsItem> items;
        bool failed = false;
        // Only std::runtime_error counts as the expected failure; an exception of another type
        // would escape the test.
        try {
            NewsFeed::readItems(json, items);
        } catch (const std::runtime_error&) {
            failed = true;
        }
        QCOMPARE(failed, fails);
        // Compared after a failure too, which is what proves that earlier items are kept.
        QCOMPARE(headers(items), shown);
    }

    // Checks the conversion of each field: blanks around an order are trimmed, negative orders are
    // allowed, and absent news, category and date become empty texts.
    void readItemsTakesTheValuesAsText()
    {
        QList<NewsItem> items;
        NewsFeed::readItems(
            R"([{"shownews":"true","header":"Net","news":"Tonight","order":" 12 ","urgent":"true",)"
            R"("category":"club","date":"06-12-2024"},)"
            R"({"shownews":"true","header":7,"order":"-3","urgent":true}])",
            items);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0], (NewsItem{"Net", "Tonight", 12, true, "club", "06-12-2024"}));
        // A JSON true is not the text "true"; a number in a text field shows as written.
        QCOMPARE(items[1], (NewsItem{"7", "", -3, false, "", ""}));
    }

    void sortPutsUrgentFirstThenHigherOrder_data()
    {
        QTest::addColumn<QList<NewsItem>>("items");
        QTest::addColumn<QStringList>("sorted");
        // Only the fields that matter for sorting vary; news, category and date stay empty.
        const auto item = [](const char* header, qint64 order, bool urgent) {
            return NewsItem{QString::fromUtf8(header), {}, order, urgent, {}, {}};
        };
        // Urgency outranks the order: 1 beats 9 because the item with 1 is urgent.
        QTest::newRow("urgent with a lower order first")
            << QList<NewsItem>{item("plain 9", 9, false), item("urgent 1", 1, true)}
            << QStringList{"urgent 1", "plain 9"};
        // Compared as text, "2" would come before "10" in a descending sort; compared as numbers,
        // 10 comes first.
        QTest::newRow("whole numbers, not text")
            << QList<NewsItem>{item("2", 2, false), item("10", 10, false)} << QStringList{"10", "2"};
        // Three items share order 5, so the sort has to be stable to give a, b, c. The urgent d
        // moves from last to first.
        QTest::newRow("ties keep the file's order")
            << QList<NewsItem>{item("a", 5, false), item("b", 5, false), item("c", 5, false),
                               item("d", 7, true)}
            << QStringList{"d", "a", "b", "c"};
    }

    void sortPutsUrgentFirstThenHigherOrder()
    {
        QFETCH(QList<NewsItem>, items);
        QFETCH(QStringList, sorted);
        NewsFeed::sortItems(items);
        QCOMPARE(headers(items), sorted);
    }

    // The latin1Unlabelled column picks the fallback for a body without a usable charset; a known
    // declared charset has to win over either fallback.
    void jsonBodiesAreReadInTheDeclaredCharset_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("latin1Unlabelled");
        QTest::addColumn<QString>("text");
        // The news's rule: a body without a known charset is Latin-1.
        QTest::newRow("no charset, news")
            << QByteArray("application/json") << QByteArray("J\xfcrgen") << true << "Jürgen";
        // A charset name that is not known is treated like a missing one instead of being refused.
        QTest::newRow("unknown charset, news")
            << QByteArray("application/json; charset=klingon") << QByteArray("J\xfcrgen") << true << "Jürgen";
        // The declaration beats the Latin-1 fallback, so the two bytes C3 BC become the single
        // letter ü.
        QTest::newRow("utf-8 declared") << QByteArray("application/json; charset=utf-8")
                                        << QByteArray("J\xc3\xbcrgen") << true << "Jürgen";
        // UTF-8 bytes without a declaration read as Latin-1, as the makers' server must say so.
        QTest::newRow("utf-8 undeclared, news")
            << QByteArray() << QByteArray("J\xc3\xbcrgen") << true << "JÃ¼rgen";
        // Every other feed is JSON's own UTF-8 unless it says otherwise.
        QTest::newRow("utf-8 undeclared") << QByteArray() << QByteArray("J\xc3\xbcrgen") << false << "Jürgen";
        // The reverse case: the byte FC alone is not valid UTF-8, so reading it as ü shows that
        // the declaration beat the UTF-8 fallback.
        QTest::newRow("latin-1 declared") << QByteArray("application/json; charset=ISO-8859-1")
                                          << QByteArray("J\xfcrgen") << false << "Jürgen";
        // The name utf-16 leaves the byte order open, and the mark at the start of the body
        // settles it. The mark must not turn up in the text.
        QTest::newRow("utf-16 declared, with byte order mark")
            << QByteArray("application/json; charset=utf-16")
            << encoded("Jürgen", QStringConverter::Utf16, true) << false << "Jürgen";
        // Here the name itself gives the byte order, so no mark is needed. Quotes and capitals in
        // the header must not matter.
        QTest::newRow("utf-16le declared, quoted")
            << QByteArray("application/json; charset=\"UTF-16LE\"")
            << encoded("Jürgen", QStringConverter::Utf16LE, false) << false << "Jürgen";
    }

    void jsonBodiesAreReadInTheDeclaredCharset()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, latin1Unlabelled);
        QFETCH(QString, text);
        const auto unlabelled = latin1Unlabelled ? JsonBody::Unlabelled::Latin1 : JsonBody::Unlabelled::Utf8;
        // JsonBody::utf8 answers UTF-8 bytes whatever came in, so one conversion back fits every
        // row.
        QCOMPARE(QString::fromUtf8(JsonBody::utf8(answer(200, body, contentType), unlabelled)), text);
    }

    void jsonBodiesThatCannotBeReadAreRefused_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        // A declared charset is binding: bytes that do not fit it are an error and are not retried
        // as Latin-1.
        QTest::newRow("bytes invalid in the declared set")
            << QByteArray("application/json; charset=utf-8") << QByteArray("J\xfcrgen");
        // The body is "[]" followed by blanks up to kMaxBytes + 1 bytes. It is still valid JSON,
        // so only its size can be the reason for the refusal.
        QTest::newRow("larger than a feed may be") << QByteArray("application/json") << paddedJson("[]");
    }

    void jsonBodiesThatCannotBeReadAreRefused()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, JsonBody::utf8(answer(200, body, contentType)));
    }

    // The pieces start and end with plain text and alternate in between, so n links give 2n + 1
    // pieces and links sit at the odd indexes. Empty plain pieces keep that pattern.
    void splitLinksAlternatesPlainAndLinks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<NewsPiece>>("pieces");
        QTest::newRow("word, address, word")
            << "Read https://example.org/news now"
            << QList<NewsPiece>{{"Read ", false}, {"https://example.org/news", true}, {" now", false}};
        QTest::newRow("no link") << "No links here." << QList<NewsPiece>{{"No links here.", false}};
        // Two links give five pieces, the first and last of them empty because the text begins and
        // ends with a link.
        QTest::newRow("link at both ends") << "http://www.a.org x https://b.example.com/p?q=1"
                                           << QList<NewsPiece>{{"", false},
                                                               {"http://www.a.org", true},
                                                               {" x ", false},
                                                               {"https://b.example.com/p?q=1", true},
                                                               {"", false}};
        // The final dot stays in the address instead of opening a plain piece, so what follows is
        // empty.
        QTest::newRow("trailing punctuation belongs to the link")
            << "See http://a.b." << QList<NewsPiece>{{"See ", false}, {"http://a.b.", true}, {"", false}};
        // A text without links comes back as one plain piece, never as an empty list.
        QTest::newRow("a host without a dot is no link")
            << "http://localhost/x" << QList<NewsPiece>{{"http://localhost/x", false}};
        // The scheme is matched in lower case only.
        QTest::newRow("upper-case scheme is no link")
            << "HTTPS://example.org" << QList<NewsPiece>{{"HTTPS://example.org", false}};
        QTest::newRow("other schemes are no links")
            << "ftp://example.org mailto:a@b.org"
            << QList<NewsPiece>{{"ftp://example.org mailto:a@b.org", false}};
    }

    void splitLinksAlternatesPlainAndLinks()
    {
        QFETCH(QString, text);
        QFETCH(QList<NewsPiece>, pieces);
        QCOMPARE(NewsContent::splitLinks(text), pieces);
    }

    // The limit counts UTF-16 code units, as QString does, not visible characters. A preview is
    // the first 70 units plus three dots.
    void previewCutsAfterSeventyCodeUnits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QString>("preview");
        // Exactly 70 units still fit, so no preview is compared and that column stays empty.
        QTest::newRow("70") << QString(70, 'a') << true << QString();
        QTest::newRow("71") << QString(71, 'a') << false << QString(70, 'a') + "...";
        // The expectation is cut from the text itself, so the row does not repeat its wording.
        const QString noNews = NewsFeed::noNewsItem(QDate(2024, 12, 6)).news;
        QTest::newRow("no-news text") << noNews << false << noNews.left(70) + "...";
        // A character of two code units at the cut is left out rather than halved.
        const QString fox = QString(69, 'a') + QString::fromUtf8("\xf0\x9f\xa6\x8a") + "b";
        // The text has 69 letters, a pair of two units and a "b", 72 in all. A cut at 70 would
        // split the pair, so the preview stops at 69.
        QTest::newRow("surrogate pair at the cut") << fox << false << QString(69, 'a') + "...";
    }

    void previewCutsAfterSeventyCodeUnits()
    {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        QFETCH(QString, preview);
        QCOMPARE(NewsContent::fitsPreview(text), fits);
        // The preview is compared only for text that does not fit.
        if (!fits)
            QCOMPARE(NewsContent::preview(text), preview);
    }

    void noNewsItemIsUrgentAndDatedToday()
    {
        const NewsItem item = NewsFeed::noNewsItem(QDate(2024, 12, 6));
        QCOMPARE(item.header, "No Internet Connection");
        // At 80 units this text is longer than the 70 that fit, so it too is shortened in a
        // preview.
        QCOMPARE(item.news.size(), 80);
        QVERIFY(item.urgent);
        QCOMPARE(item.category, "News");
        // The date passed in is written day first, so 6 December becomes 06-12.
        QCOMPARE(item.date, "06-12-2024");
    }

    // Each window includes its first minute and excludes its end: Saturday from 18:00 to before
    // 21:00, Sunday from 12:00 to before 15:00. The rows test the minute on each side of every
    // edge.
    void easterEggTimeCoversTheTwoWeekendWindows_data()
    {
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Saturday 17:59") << at(kSaturday, 17, 59) << false;
        QTest::newRow("Saturday 18:00") << at(kSaturday, 18, 0) << true;
        QTest::newRow("Saturday 20:59") << at(kSaturday, 20, 59) << true;
        QTest::newRow("Saturday 21:00") << at(kSaturday, 21, 0) << false;
        // This hour lies in Sunday's window, which must not apply on Saturday. The row for Sunday
        // 19:00 checks the opposite mix-up.
        QTest::newRow("Saturday 12:30") << at(kSaturday, 12, 30) << false;
        QTest::newRow("Sunday 11:59") << at(kSunday, 11, 59) << false;
        QTest::newRow("Sunday 12:00") << at(kSunday, 12, 0) << true;
        QTest::newRow("Sunday 14:59") << at(kSunday, 14, 59) << true;
        QTest::newRow("Sunday 15:00") << at(kSunday, 15, 0) << false;
        QTest::newRow("Sunday 19:00") << at(kSunday, 19, 0) << false;
        // The hour is right for Saturday, but the day before is not in the weekend.
        QTest::newRow("Friday 19:00") << at(kSaturday.addDays(-1), 19, 0) << false;
    }

    void easterEggTimeCoversTheTwoWeekendWindows()
    {
        QFETCH(QDateTime, local);
        QFETCH(bool, shown);
        QCOMPARE(NewsFeed::isEasterEggTime(local), shown);
    }

    void fetchNewsAsksTheSecondSourceOnlyAfterTheFirstFailed_data()
    {
        QTest::addColumn<int>("firstStatus");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("secondRequests");
        const QByteArray second = newsArray({newsObject("S", "1")});
        // The result is sorted, so F2 with order 2 comes before F1. The second source gets no
        // request.
        QTest::newRow("first answers") << 200 << newsArray({newsObject("F1", "1"), newsObject("F2", "2")})
                                       << QStringList{"F2", "F1"} << 0;
        // The body would parse well, but the status alone makes the first source fail and the body
        // is ignored.
        QTest::newRow("first 404") << 404 << newsArray({newsObject("F", "1")}) << QStringList{"S"} << 1;
        // F was read before the bad order stopped the reader, so it stays and S joins it. Both
        // have order 1, and the tie leaves F in front.
        QTest::newRow("first breaks part-way, its earlier items stay")
            << 200 << newsArray({newsObject("F", "1"), newsObject("bad", "x")}) << QStringList{"F", "S"} << 1;
        // Unlike a feed that breaks part-way, one that is too large is refused as a whole, so F
        // does not appear.
        QTest::newRow("first larger than a feed may be")
            << 200 << paddedJson(newsArray({newsObject("F", "1")})) << QStringList{"S"} << 1;
        // An empty result from a readable feed is a success, so the second source is not asked.
        QTest::newRow("first holds nothing shown")
            << 200 << newsArray({newsObject("F", "1", "false", "false")}) << QStringList{} << 0;
    }

    void fetchNewsAsksTheSecondSourceOnlyAfterTheFirstFailed()
    {
        QFETCH(int, firstStatus);
        QFETCH(QByteArray, first);
        QFETCH(QStringList, expected);
        QFETCH(int, secondRequests);
        TestContext context;
        context.server().route("/repo/main/news.json", firstStatus, first);
        context.server().route("/service/news", 200, newsArray({newsObject("S", "1")}));
        const QList<NewsItem> items =
            settled(NewsFeed::fetchNews(context.app().http(), context.app().config())).result();
        QCOMPARE(headers(items), expected);
        // Counting requests tells a source that was not asked from one whose answer was thrown
        // away.
        QCOMPARE(context.server().requestsFor("/service/news").size(), secondRequests);
    }

    void fetchNewsAnswersNothingWhenBothSourcesFail()
    {
        TestContext context;
        // One source fails in the connection and the other by its status. Neither may surface as
        // an exception, which result() would throw again here.
        context.server().routeDrop("/repo/main/news.json");
        context.server().route("/service/news", 500, "oops");
        QVERIFY(
            settled(NewsFeed::fetchNews(context.app().http(), context.app().config())).result().isEmpty());
    }

    void serverCountsReadTheEightMembers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("radioid");
        QTest::addColumn<qint64>("hackerspaces");
        QTest::addColumn<bool>("fails");
        // Members that are not counted are skipped without a type check, so the text under "extra"
        // does no harm.
        QTest::newRow("all present, others ignored")
            << QByteArray(R"({"radioid":250000,"hackerspaces":7,"extra":"x"})") << qint64(250000) << qint64(7)
            << false;
        // A missing member is allowed and gives 0, while the rows further down show that a member
        // of the wrong type fails the whole answer.
        QTest::newRow("missing member counts 0")
            << QByteArray(R"({"radioid":5})") << qint64(5) << qint64(0) << false;
        // 5.0 has a whole value and is taken as 5; 5.5 has none and is refused rather than
        // rounded.
        QTest::newRow("integral number written with a fraction")
            << QByteArray(R"({"radioid":5.0})") << qint64(5) << qint64(0) << false;
        QTest::newRow("fraction") << QByteArray(R"({"radioid":5.5})") << qint64(0) << qint64(0) << true;
        QTest::newRow("text") << QByteArray(R"({"radioid":"5"})") << qint64(0) << qint64(0) << true;
        // Null is not the same as missing: the member is there but holds no number, so it fails.
        QTest::newRow("null") << QByteArray(R"({"nxdn":null})") << qint64(0) << qint64(0) << true;
        QTest::newRow("array") << QByteArray("[1,2]") << qint64(0) << qint64(0) << true;
        QTest::newRow("not JSON") << QByteArray("404: Not Found") << qint64(0) << qint64(0) << true;
    }

    void serverCountsReadTheEightMembers()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, radioid);
        QFETCH(qint64, hackerspaces);
        QFETCH(bool, fails);
        if (fails) {
            // For failing rows the two number columns are mere fillers, so the test returns before
            // it would compare them.
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, TableCounts::parseServerCounts(json));
            return;
        }
        const CountMap counts = TableCounts::parseServerCounts(json);
        // All eight keys are present even when the JSON names just one, so a lookup never has to
        // tell missing from 0.
        QCOMPARE(counts.size(), 8);
        QCOMPARE(counts.value("radioid"), radioid);
        QCOMPARE(counts.value("hackerspaces"), hackerspaces);
    }

    void serverCountsAreReadInTheDeclaredCharset_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("read");
        const QByteArray json = R"({"radioid":250000,"hamvoip":7})";
        QTest::newRow("utf-8") << json << QByteArray("application/json; charset=utf-8") << true;
        QTest::newRow("utf-16 with byte order mark")
            << encoded(json, QStringConverter::Utf16, true) << QByteArray("application/json; charset=utf-16")
            << true;
        QTest::newRow("utf-16be") << encoded(json, QStringConverter::Utf16BE, false)
                                  << QByteArray("application/json; charset=UTF-16BE") << true;
        // Without a charset the body is read as UTF-8, and these UTF-16 bytes do not make JSON
        // that way.
        QTest::newRow("utf-16 without a declaration")
            << encoded(json, QStringConverter::Utf16, true) << QByteArray("application/json") << false;
        QTest::newRow("larger than a feed may be")
            << paddedJson(json) << QByteArray("application/json; charset=utf-8") << false;
    }

    void serverCountsAreReadInTheDeclaredCharset()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, read);
        TestContext context;
        context.server().route("/repo/main/count.json", 200, body, contentType);
        const QFuture<CountMap> counts =
            settled(TableCounts::fetchServerCounts(context.app().http(), context.app().config()));
        QCOMPARE(failureOf(counts).isEmpty(), read);
        // A failed future has no value and result() would throw its exception, so the counts are
        // read only after success.
        if (read) {
            QCOMPARE(counts.result().value("radioid"), 250000);
            QCOMPARE(counts.result().value("hamvoip"), 7);
        }
    }

    // The flags change only the middle of the list: five cards always come first and the "Soon
    // more Databases" card always comes last.
    void countCardsFollowTheFlags_data()
    {
        QTest::addColumn<bool>("maps");
        QTest::addColumn<bool>("hackerspaces");
        QTest::addColumn<QStringList>("cards");
        const QStringList always = {"RadioID Database", "HamVoIP Database", "DAPNET Database",
                                    "NXDN Database", "Repeaters Database"};
        QTest::newRow("flags off") << false << false << always + QStringList{"Soon more Databases"};
        QTest::newRow("maps") << true << false
                              << always +
                                     QStringList{"Maps RadioID", "Maps Repeaterbook", "Soon more Databases"};
        QTest::newRow("hackerspaces")
            << false << true << always + QStringList{"Maps Hackerspaces", "Soon more Databases"};
        // Both flags give nine cards, 5 + 2 + 1 + 1, with the two maps cards ahead of the
        // hackerspaces card.
        QTest::newRow("both") << true << true
                              << always + QStringList{"Maps RadioID", "Maps Repeaterbook",
                                                      "Maps Hackerspaces", "Soon more Databases"};
    }

    void countCardsFollowTheFlags()
    {
        QFETCH(bool, maps);
        QFETCH(bool, hackerspaces);
        QFETCH(QStringList, cards);
        // Both sides get equal counts, as only the choice and order of the cards matter here.
        QCOMPARE(titles(TableCounts::countCards({counts(3), counts(3)}, maps, hackerspaces)), cards);
    }

    void countCardsCompareLocalWithServer()
    {
        CountMap server = counts(10);
        // A server count below the local one makes a card outdated just as a higher one does: 4
        // against 10 here, 12 against 10 next.
        server["hamvoip"] = 4; // below the local count
        server["dapnet"] = 12; // above it
        const QList<CountCard> cards = TableCounts::countCards({counts(10), server}, true, true);
        QCOMPARE(cardTitled(cards, "RadioID Database").status(), CountStatus::Current);
        QCOMPARE(cardTitled(cards, "HamVoIP Database").status(), CountStatus::Outdated);
        QCOMPARE(cardTitled(cards, "DAPNET Database").status(), CountStatus::Outdated);
        QCOMPARE(cardTitled(cards, "RadioID Database").description,
                 "Contains information about DMR radio operators worldwide.");
        // This card takes nothing from the counts passed in. Its two fixed numbers are equal, so
        // it always compares as current while there are server counts.
        const CountCard& coming = cardTitled(cards, "Soon more Databases");
        QCOMPARE(coming.local, 10000000);
        QCOMPARE(coming.server, 10000000);
        QCOMPARE(coming.status(), CountStatus::Current);

        // Without server counts no comparison is possible, so every card is LocalOnly, the closing
        // one included.
        const QList<CountCard> localOnly = TableCounts::countCards({counts(10), std::nullopt}, true, true);
        for (const CountCard& card : localOnly)
            QCOMPARE(card.status(), CountStatus::LocalOnly);
        // The description is worded differently when the server's counts are absent.
        QCOMPARE(cardTitled(localOnly, "RadioID Database").description,
                 "Contains information about radio operators on DMR worldwide.");
        // Without local counts there are no cards at all, not even the closing one, although the
        // server's side is present.
        QVERIFY(TableCounts::countCards({std::nullopt, counts(1)}, true, true).isEmpty());
    }

    void fetchCountsJoinsLocalAndServer_data()
    {
        QTest::addColumn<bool>("repeaterbookmaps");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("countJson");
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("server");
        const QByteArray good = R"({"radioid":3,"hamvoip":1})";
        QTest::newRow("both") << true << 200 << good << true << true;
        QTest::newRow("server 404") << true << 404 << good << true << false;
        // A text where a number belongs makes the server's side fail as a whole; the local counts
        // are not affected.
        QTest::newRow("server count not an integer")
            << true << 200 << QByteArray(R"({"radioid":"3"})") << true << false;
        // The local side is all or nothing: without repeaterbookmaps even the radioid count is
        // dropped. The server's side still arrives, so neither side waits on the other's success.
        QTest::newRow("missing local table fails all local counts") << false << 200 << good << false << false;
    }

    void fetchCountsJoinsLocalAndServer()
    {
        QFETCH(bool, repeaterbookmaps);
        QFETCH(int, status);
        QFETCH(QByteArray, countJson);
        QFETCH(bool, local);
        QFETCH(bool, server);
        TestContext context;
        CountMap rows;
        rows["radioid"] = 3;
        rows["repeaters"] = 2;
        // The file must be written before fetchCounts reads the tables.
        writeRadioDatabase(context.documentPath("radio_database.db"), rows, repeaterbookmaps);
        context.server().route("/repo/main/count.json", status, countJson);
        const DatabaseCounts counts =
            settled(TableCounts::fetchCounts(DatabaseHelper::instance(), context.app().http(),
                                             context.app().config()))
                .result();
        QCOMPARE(counts.local.has_value(), local);
        QCOMPARE(counts.server.has_value(), server);
        // Each optional is opened only if it should hold a value; the two checks above have
        // already confirmed that.
        if (local) {
            QCOMPARE(counts.local->value("radioid"), 3);
            QCOMPARE(counts.local->value("repeaters"), 2);
            // No hamvoip row was written, so the local side has 0 while the server's JSON says 1.
            // Mixing up the two sides would show here.
            QCOMPARE(counts.local->value("hamvoip"), 0);
        }
        if (server)
            QCOMPARE(counts.server->value("hamvoip"), 1);
    }

    // Quitting while the server's counts are under way cancels the request: the counts end without
    // the server's side, and nothing reads the value the request never had.
    void fetchCountsEndsQuietlyWhenTheClientGoesAway()
    {
        TestContext context;
        writeRadioDatabase(context.documentPath("radio_database.db"), {});
        context.server().route("/repo/main/count.json", 200, R"({"radioid":3})");
        // The answer is held back, so the request is still open when the client is destroyed.
        context.server().hold("/repo/main/count.json");
        // A client of its own, so the test can destroy it while the context and its server live
        // on.
        auto http = std::make_unique<HttpClient>();
        const QFuture<DatabaseCounts> fetched =
            TableCounts::fetchCounts(DatabaseHelper::instance(), *http, context.app().config());
        // The request must have reached the server first; otherwise the test would destroy a
        // client that had nothing under way.
        QTRY_COMPARE(context.server().requestsFor("/repo/main/count.json").size(), 1);

        http.reset();
        // The future has to finish with a value rather than hang or throw, and the local counts
        // must survive the lost request.
        const DatabaseCounts counts = settled(fetched).result();
        QVERIFY(counts.local.has_value());
        QVERIFY(!counts.server.has_value());
    }

    void testerVersionText_data()
    {
        QTest::addColumn<HttpResponse>("response");
        QTest::addColumn<QString>("text");
        QTest::newRow("version and build") << answer(200, "2.3.4 (56)") << "2.3.4 (Build 56)";
        QTest::newRow("surrounded by blanks") << answer(200, "\n  2.3.4 (56)\n") << "2.3.4 (Build 56)";
        // The pattern is searched for within the text, so the leading "v" and the words around it
        // are left out.
        QTest::newRow("found anywhere") << answer(200, "release v10.0.1 (7) stable") << "10.0.1 (Build 7)";
        // Exactly one blank may stand between the version and the build number.
        QTest::newRow("two spaces") << answer(200, "2.3.4  (56)") << "Invalid format in version file";
        QTest::newRow("version only") << answer(200, "2.3.4") << "Invalid format in version file";
        // The status is looked at before the body, which would be readable here. The text is the
        // same as for a lost connection.
        QTest::newRow("404") << answer(404, "2.3.4 (56)")
                             << "Failed to fetch version. Check your Internet Connection";
        QTest::newRow("no connection")
            << noAnswer() << "Failed to fetch version. Check your Internet Connection";
    }

    void testerVersionText()
    {
        QFETCH(HttpResponse, response);
        QFETCH(QString, text);
        QCOMPARE(AppInfo::testerVersionText(response), text);
    }

    void storeVersionText_data()
    {
        QTest::addColumn<HttpResponse>("response");
        QTest::addColumn<QString>("text");
        // The block's class list holds a second name and the description lies two levels further
        // in, so the search must cope with both.
        const auto page = [](const char* description) {
            return answer(
                200,
                QByteArray("<html><body><div class=\"x SfzRHd\"><div><div itemprop=\"description\">") +
                    description + "</div></div></div></body></html>",
                "text/html; charset=utf-8");
        };
        // A version counts only when it has four parts and a note between two stars follows it.
        // The rows after this one take away one condition at a time.
        QTest::newRow("version and starred note")
            << page("<b>What's new</b><br>Version 1.4.2.42<br>*Faster first import*") << "1.4.2.42";
        // With several matches the first in the page wins.
        QTest::newRow("first of two versions") << page("1.4.2.42 *new* 1.4.1.40") << "1.4.2.42";
        QTest::newRow("no starred note")
            << page("Version 1.4.2.42, faster first import") << "Version not found";
        // The note must open and close on the same line.
        QTest::newRow("stars on two lines") << page("1.4.2.42 *faster\nimport*") << "Version not found";
        QTest::newRow("three-part version") << page("Version 1.4.2 *new*") << "Version not found";
        // A page nested this deeply gives the plain failure text, not "Version not found", which
        // is for a description that was read but did not match.
        QTest::newRow("description 40,000 levels down")
            << answer(200,
                      QByteArray("<div>").repeated(40000) +
                          "<div class=\"SfzRHd\"><div itemprop=\"description\">1.4.2.42 *x*</div></div>",
                      "text/html")
            << "Failed to fetch version";
        // The version stands at the very start, but the blanks push the page past kMaxBytes. The
        // page is refused as a whole, not cut to size.
        QTest::newRow("page larger than any real page")
            << answer(200,
                      "<div class=\"SfzRHd\"><div itemprop=\"description\">1.4.2.42 *x*</div></div>" +
                          QByteArray(HtmlDocument::kMaxBytes, ' '),
                      "text/html")
            << "Failed to fetch version";
        // Both elements exist, but side by side; the description counts only inside the block.
        QTest::newRow("description outside the block")
            << answer(200, "<div itemprop=\"description\">1.4.2.42 *x*</div><div class=\"SfzRHd\"></div>")
            << "Failed to fetch version";
        // For the store, a 404 has its own text, apart from a lost connection.
        QTest::newRow("404") << answer(404, "") << "Failed to fetch version. Not found in store. :(";
        QTest::newRow("no connection")
            << noAnswer() << "Failed to fetch version. Check your Internet Connection";
    }

    void storeVersionText()
    {
        QFETCH(HttpResponse, response);
        QFETCH(QString, text);
        QCOMPARE(AppInfo::storeVersionText(response), text);
    }

    void lastUploadTextInTheLocalZone_data()
    {
        QTest::addColumn<HttpResponse>("response");
        QTest::addColumn<QString>("text");
        // The list holds a second commit from 2020, so a reader that took the wrong entry would
        // show a different date.
        const auto commits = [](const char* date) {
            const QByteArray head = "[{\"sha\":\"1\",\"commit\":{\"committer\":{\"name\":\"x\",\"date\":\"";
            const QByteArray tail = "\"}}},{\"commit\":{\"committer\":{\"date\":\"2020-01-01T00:00:00Z\"}}}]";
            return answer(200, head + date + tail);
        };
        const QString failed = "Failed to fetch last upload time. Check your Internet Connection";
        // Central European summer time is two hours ahead of UTC, winter time one.
        QTest::newRow("month end in summer") << commits("2024-08-31T23:30:00Z") << "01:30:00 01-09-2024";
        // 23:30 UTC plus one hour is 00:30 on the next day, so the month changes from January to
        // February along with the time.
        QTest::newRow("month end in winter") << commits("2024-01-31T23:30:00Z") << "00:30:00 01-02-2024";
        // The commit list follows the same charset rules as the other JSON feeds.
        QTest::newRow("sent as utf-16")
            << answer(200,
                      encoded(R"([{"commit":{"committer":{"date":"2024-08-31T23:30:00Z"}}}])",
                              QStringConverter::Utf16, true),
                      "application/json; charset=utf-16")
            << "01:30:00 01-09-2024";
        QTest::newRow("larger than a feed may be")
            << answer(200, paddedJson(R"([{"commit":{"committer":{"date":"2024-08-31T23:30:00Z"}}}])"))
            << failed;
        // An empty list is a valid answer and has its own text, not the failure text.
        QTest::newRow("no commits") << answer(200, "[]") << "No commits found.";
        // An error status is shown with its number, whereas a body that cannot be used gives the
        // general failure text.
        QTest::newRow("403") << answer(403, "{}") << "Error fetching upload time: 403";
        QTest::newRow("not an array") << answer(200, R"({"message":"x"})") << failed;
        QTest::newRow("missing committer") << answer(200, R"([{"commit":{}}])") << failed;
        QTest::newRow("not a date") << commits("yesterday") << failed;
        QTest::newRow("no connection") << noAnswer() << failed;
    }

    void lastUploadTextInTheLocalZone()
    {
        QFETCH(HttpResponse, response);
        QFETCH(QString, text);
        const QTimeZone berlin("Europe/Berlin");
        // An unknown zone name gives an invalid zone, so this check names the cause when the
        // system has no data for Berlin.
        QVERIFY(berlin.isValid());
        QCOMPARE(AppInfo::lastUploadText(response, berlin), text);
    }

    void lastUpdateTextShowsTheStoredLocalTime_data()
    {
        // The optional separates a time that was never stored from a stored text, whatever that
        // text holds.
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("never") << std::optional<QString>() << "Never";
        QTest::newRow("milliseconds")
            << std::optional<QString>("2025-03-01T14:05:09.123") << "14:05:09 01-03-2025";
        // The fraction is dropped, not rounded; otherwise 23:59:59.123456 could move into the next
        // year.
        QTest::newRow("microseconds")
            << std::optional<QString>("2025-12-31T23:59:59.123456") << "23:59:59 31-12-2025";
        // A stored text that is not a time is shown unchanged.
        QTest::newRow("not a time") << std::optional<QString>("garbage") << "garbage";
    }

    void lastUpdateTextShowsTheStoredLocalTime()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(QString, text);
        QCOMPARE(AppInfo::lastUpdateText(stored), text);
    }

    void feedsAndPagesAreReadOffTheUiThread_data()
    {
        QTest::addColumn<ReaderThread>("reader");
        // Each reader starts one fetch and answers the thread on which its future finished, so one
        // test body can serve fetches with different result types.
        QTest::newRow("tester version") << ReaderThread([](const AppContext& app) {
            return finishingThread(AppInfo::fetchTesterVersion(app.http(), app.config()));
        });
        QTest::newRow("store version") << ReaderThread([](const AppContext& app) {
            return finishingThread(AppInfo::fetchStoreVersion(app.http(), app.config()));
        });
        QTest::newRow("commit list") << ReaderThread([](const AppContext& app) {
            return finishingThread(AppInfo::fetchLastUploadTime(app.http(), app.config(), QTimeZone::utc()));
        });
        QTest::newRow("news") << ReaderThread([](const AppContext& app) {
            return finishingThread(NewsFeed::fetchNews(app.http(), app.config()));
        });
        QTest::newRow("server counts") << ReaderThread([](const AppContext& app) {
            return finishingThread(TableCounts::fetchServerCounts(app.http(), app.config()));
        });
    }

    void feedsAndPagesAreReadOffTheUiThread()
    {
        QFETCH(ReaderThread, reader);
        TestContext context;
        // All five routes are set for every row, so whichever fetch runs gets an answer. The bare
        // block is enough, since only the thread is checked and not the text.
        context.server().route("/store", 200, "<div class=\"SfzRHd\"></div>", "text/html");
        context.server().route("/repo/refs/heads/main/release_version", 200, "2.3.4 (56)", "text/plain");
        context.server().route("/api/repos/vornalix/vornalix-data/commits", 200, "[]");
        context.server().route("/repo/main/news.json", 200, newsArray({newsObject("A", "1")}));
        context.server().route("/repo/main/count.json", 200, R"({"radioid":1})");
        QThread* thread = reader(context.app());
        // A null result would also differ from the current thread, so it is ruled out before the
        // comparison.
        QVERIFY(thread);
        // The test runs on the main thread, which is the UI thread in an application with windows.
        QVERIFY(thread != QThread::currentThread());
    }

    void installedVersionIsTheProjectVersionWithItsBuild()
    {
        const QString version = AppInfo::installedVersion();
        // The build number is left open, so only the text around it is checked. VORNALIX_VERSION
        // has to be a string literal to join with the text beside it.
        QVERIFY2(version.startsWith(QStringLiteral(VORNALIX_VERSION " (Build ")), qPrintable(version));
        QVERIFY(version.endsWith(')'));
    }
};

// Runs under a QCoreApplication, which gives the fetches an event loop without needing a display.
QTEST_GUILESS_MAIN(TestInfoCore)
#include "tst_info_core.moc"
