// The News and Databases tabs and the application info, through real widgets against the fixture
// server.
#include "info/feature_switches.h"
#include "info/news_list_model.h"
#include "info/screens/appinfo_screen.h"
#include "info/screens/count_card_widget.h"
#include "info/screens/full_news_dialog.h"
#include "info/screens/info_screen.h"
#include "info/screens/news_card_list.h"
#include "info/screens/news_screen.h"
#include "info/screens/news_text.h"
#include "info_fixtures.h"
#include "platform/preference_keys.h"
#include "platform/preferences.h"
#include "radiodb/screens/database_screen.h"
#include "shell/settings_screen.h"
#include "support/label_texts.h"
#include "support/link_cards.h"
#include "support/screen_stack.h"
#include "support/test_context.h"
#include "ui/busy_spinner.h"
#include "ui/link_card.h"
#include "ui/navigator.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// A screen shown on a navigator's root, as the main window shows its tabs.
struct TabFixture {
    // Members are initialised in the order they are declared, so the stack has to stay first: the
    // two references below are taken from it and live no longer than it does.
    ScreenStack stack{QSize(480, 800)};
    TestContext& context = stack.context();
    Navigator& navigator = stack.navigator();

    // Shows the News tab at a chosen time. The default is a Friday morning, outside the hours in
    // which the paw shows, so a test that cares about the paw or the date passes its own time.
    NewsScreen* news(const QDateTime& now = QDateTime(QDate(2024, 12, 6), QTime(10, 0)))
    {
        auto* screen = new NewsScreen(context.app(), navigator);
        // The lambda copies the time, because the parameter may refer to a default argument that
        // is gone once this call ends. The clock is set before show(), since the screen reads it
        // when it is shown.
        screen->setClock([now] { return now; });
        return show(screen);
    }

    InfoScreen* counts() { return show(new InfoScreen(context.app(), navigator)); }

    // Makes the screen the navigator's root and shows it, which starts its loading. Routes, holds,
    // preferences and the database must therefore be in place before this call. The navigator
    // deletes the screen when another root replaces it, so the returned pointer is only good until
    // then.
    template <typename S> S* show(S* screen)
    {
        navigator.setRoot(screen);
        screen->show();
        return screen;
    }

    // Serves the feed at the first source's path. The default type names UTF-8 as the charset;
    // without a charset the bytes would be read as Latin-1. Call it before news(), which sends the
    // request.
    void routeNews(const QByteArray& json, const QByteArray& contentType = "application/json; charset=utf-8")
    {
        context.server().route("/repo/main/news.json", 200, json, contentType);
    }
};

// What the card of a row shows, by NewsListModel's roles.
QVariant newsData(const NewsScreen* screen, int row, int role)
{
    // The result stays a QVariant so that a test can tell an invalid value from an empty text: a
    // card that shows its news whole has no preview at all.
    return screen->list()->model()->index(row, 0).data(role);
}

// The headers from top to bottom as the model orders them, so one comparison checks sorting,
// filtering and the number of rows together.
QStringList newsHeaders(const NewsScreen* screen)
{
    QStringList headers;
    for (int row = 0; row < screen->list()->model()->rowCount(); ++row)
        headers << newsData(screen, row, NewsListModel::HeaderRole).toString();
    return headers;
}

// The list paints its cards instead of holding a button for each, so the click goes to the
// viewport at the place the list reports for "Read More". The row must have one: the list gives an
// empty rectangle for a card that shows its news whole.
void clickReadMore(const NewsScreen* screen, int row)
{
    QTest::mouseClick(screen->list()->viewport(), Qt::LeftButton, {}, screen->list()->partRect(row).center());
}

// Searches the whole widget tree below the screen. The cards come in the order they were added,
// which lets a test look at the last one.
QList<CountCardWidget*> countCards(const QWidget* screen)
{
    return screen->findChildren<CountCardWidget*>();
}

// Finds a card by its visible title, or gives nullptr when none has it. A reload may replace the
// cards, so the tests look a card up again after one instead of keeping the old pointer.
CountCardWidget* countCard(const QWidget* screen, const QString& title)
{
    for (CountCardWidget* card : countCards(screen)) {
        // Relies on every count card having a "countTitle" label; the result of findChild is used
        // without a check.
        if (card->findChild<QLabel*>("countTitle")->text() == title)
            return card;
    }
    return nullptr;
}

// Gives an empty string when there is no such label, so a comparison with an expected text fails
// with a readable message instead of crashing. The widget itself must not be null.
QString labelText(const QWidget* within, const char* name)
{
    const auto* label = within->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

// The position is passed on as viewport coordinates, so the link has to be scrolled into view
// before the click.
void clickLink(NewsText* text, int index)
{
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, text->linkPosition(index));
}

// The same for a link painted on a card of the list: the index counts the links within that row,
// not within the feed.
void clickLink(NewsCardList* list, int row, int index)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->linkPosition(row, index));
}

// The same number for every count key. Used both for the rows in the database and for the server's
// answer, it makes the two sides equal; a test then changes single keys to make them differ.
CountMap tableRows(qint64 each)
{
    CountMap rows;
    for (const auto& [key, table] : TableCounts::countedTables())
        rows.insert(key, each);
    return rows;
}

// Writes the counts as the JSON object the server publishes. The size is 1 while only the brace is
// there, so the first entry gets no comma and later ones do: two keys with 3 rows give
// {"a":3,"b":3}, and an empty map gives {}. Keys are not escaped, so they must be plain names.
QByteArray countJson(const CountMap& counts)
{
    QByteArray json = "{";
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        json += (json.size() > 1 ? "," : "") +
                ("\"" + it.key().toUtf8() + "\":" + QByteArray::number(it.value()));
    return json + "}";
}

} // namespace

// Qt Test runs the private slots in order and calls a slot ending in _data first, to supply the
// rows for the test of the same name. Every test builds its own server, context and screen, so
// none depends on what another left behind. Answers arrive through the event loop, which is why
// most checks wait with the QTRY macros.
class TestInfoScreens : public QObject {
    Q_OBJECT

private slots:
    // Urgent items come first whatever their order, then the higher order. 10 before 9 shows that
    // the orders are compared as numbers: a descending sort of texts would put "9" above "10". The
    // item whose "shownews" is not "true" is left out.
    void newsListsTheFirstSourceSorted()
    {
        TabFixture tab;
        tab.routeNews(newsArray({newsObject("Plain 9", "9"), newsObject("Urgent 1", "1", "true"),
                                 newsObject("Plain 10", "10"), newsObject("Hidden", "x", "false", "no")}));
        NewsScreen* screen = tab.news();
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(newsHeaders(screen), (QStringList{"Urgent 1", "Plain 10", "Plain 9"}));
        QCOMPARE(newsData(screen, 0, NewsListModel::UrgentRole).toBool(), true);
        QCOMPARE(newsData(screen, 2, NewsListModel::UrgentRole).toBool(), false);
        QCOMPARE(newsData(screen, 0, NewsListModel::SublineRole).toString(), "general • 2026-12-01");
        // The second source is only asked when the first gives no news, so a good first answer
        // must leave it untouched.
        QVERIFY(tab.context.server().requestsFor("/service/news").isEmpty());
        // Texts from the feed must not end up in labels that interpret markup.
        QVERIFY(richTextLabels(screen).isEmpty());
    }

    // The byte 0xFC is "ü" in Latin-1 but not valid UTF-8 on its own, so the header only comes out
    // right if the answer is decoded as Latin-1. The escape ends at the "r", which is no hex
    // digit.
    void newsFallsBackToTheSecondSourceDecodedAsLatin1()
    {
        TabFixture tab;
        tab.context.server().route("/repo/main/news.json", 404, "Not Found");
        // No charset named: the bytes are Latin-1.
        tab.context.server().route("/service/news", 200, newsArray({newsObject("J\xfcrgen's net", "1")}),
                                   "application/json");
        NewsScreen* screen = tab.news();
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(newsHeaders(screen), QStringList{"Jürgen's net"});
    }

    // With both sources dropping the connection, the list shows a card made by the app itself. It
    // goes through the same model as real news, so it is urgent, has a subline and is cut like any
    // other.
    void newsWithoutItemsShowsTheNoConnectionCard()
    {
        TabFixture tab;
        tab.context.server().routeDrop("/repo/main/news.json");
        tab.context.server().routeDrop("/service/news");
        NewsScreen* screen = tab.news(QDateTime(QDate(2024, 12, 6), QTime(9, 30)));
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(newsHeaders(screen), QStringList{"No Internet Connection"});
        QCOMPARE(newsData(screen, 0, NewsListModel::UrgentRole).toBool(), true);
        // The date is that of the screen's clock, written day first, not the date of the machine
        // running the test.
        QCOMPARE(newsData(screen, 0, NewsListModel::SublineRole).toString(), "News • 06-12-2024");
        // Its text is 80 code units: cut, with "Read More".
        QCOMPARE(newsData(screen, 0, NewsListModel::PreviewRole).toString(),
                 "Sorry, we couldn't retrieve the news at this time. Please check your c...");
        QVERIFY(!screen->list()->partRect(0).isEmpty());
    }

    void shortNewsShowsWholeWithWorkingLinks_data()
    {
        QTest::addColumn<bool>("platformOpens");
        QTest::newRow("opened") << true;
        QTest::newRow("platform cannot open it") << false;
    }

    // The upper edge of what a card shows whole. The sentence has 66 characters, so four
    // exclamation marks bring it to 70, and the card then has no "Read More", no preview and a
    // link that can be clicked.
    void shortNewsShowsWholeWithWorkingLinks()
    {
        QFETCH(bool, platformOpens);
        TabFixture tab;
        // Set before the click: the fake launcher gives this answer when asked to open a link, and
        // records the link as opened only when the answer is true.
        tab.context.launcher().platformAnswer = platformOpens;
        // Exactly 70 code units, a link among words.
        const QByteArray news = "Net tonight, see https://example.org/net-tonight for the frequency";
        const QByteArray padded = news + QByteArray(70 - news.size(), '!');
        tab.routeNews(newsArray({newsObject("Net", "1", "false", "true", padded.constData())}));
        NewsScreen* screen = tab.news();
        QTRY_VERIFY(!screen->isLoading());
        QVERIFY(screen->list()->partRect(0).isEmpty());
        QVERIFY(!newsData(screen, 0, NewsListModel::PreviewRole).isValid());
        QCOMPARE(newsData(screen, 0, NewsListModel::NewsRole).toString(), QString::fromUtf8(padded));
        QCOMPARE(screen->list()->links(0), QStringList{"https://example.org/net-tonight"});
        clickLink(screen->list(), 0, 0);
        QCOMPARE(tab.context.launcher().opened,
                 platformOpens ? QList<QUrl>{QUrl("https://example.org/net-tonight")} : QList<QUrl>{});
    }

    // The text has 84 characters: 39 up to the space after "and", 40 times "x" and 5 for " more".
    // The preview keeps the first 70, so it ends in the 31st "x".
    void longNewsOpensTheFullNewsDialog()
    {
        TabFixture tab;
        const QByteArray news = "Word https://example.org/long-read and " + QByteArray(40, 'x') + " more";
        QVERIFY(news.size() > 70);
        tab.routeNews(newsArray({newsObject("Long", "1", "false", "true", news.constData())}));
        NewsScreen* screen = tab.news();
        QTRY_VERIFY(!screen->isLoading());
        // The whole address lies within the 70 characters of the preview, yet a cut card offers no
        // links; they work in the dialog.
        QVERIFY(screen->list()->links(0).isEmpty());
        QCOMPARE(newsData(screen, 0, NewsListModel::PreviewRole).toString(),
                 QString::fromUtf8(news.left(70)) + "...");

        clickReadMore(screen, 0);
        // The macro evaluates its condition again until it holds, so the pointer is assigned anew
        // on every try and is set once the dialog is visible.
        FullNewsDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = screen->findChild<FullNewsDialog*>()) && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), "Full News");
        QCOMPARE(dialog->text()->toPlainText(), QString::fromUtf8(news));
        clickLink(dialog->text(), 0);
        QCOMPARE(tab.context.launcher().opened, QList<QUrl>{QUrl("https://example.org/long-read")});
        QTest::mouseClick(dialog->findChild<QPushButton*>("detailsCloseButton"), Qt::LeftButton);
        // Closing also deletes the dialog, and that may take another turn of the event loop, so
        // this waits instead of checking at once.
        QTRY_VERIFY(!screen->findChild<FullNewsDialog*>());
    }

    void fullNewsFitsItsTextWithinTheWindow_data()
    {
        QTest::addColumn<int>("sentences");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("a few lines") << 2 << false;
        QTest::newRow("longer than the window") << 80 << true;
    }

    // The sentence has 59 characters and the link 32, so the texts have 150 and 4752. Both exceed
    // 70, which gives the card the "Read More" this test clicks.
    void fullNewsFitsItsTextWithinTheWindow()
    {
        QFETCH(int, sentences);
        QFETCH(bool, scrolls);
        TabFixture tab;
        QByteArray news;
        for (int i = 0; i < sentences; ++i)
            news += "The net meets on the local repeater every Tuesday evening. ";
        news += "https://example.org/net-schedule";
        tab.routeNews(newsArray({newsObject("Net", "1", "false", "true", news.constData())}));
        NewsScreen* screen = tab.news();
        QTRY_VERIFY(!screen->isLoading());
        clickReadMore(screen, 0);
        // A QPointer turns null when the dialog is deleted, which lets the end of the test wait
        // for the deletion without touching freed memory.
        QPointer<FullNewsDialog> dialog;
        QTRY_VERIFY((dialog = screen->findChild<FullNewsDialog*>()) && dialog->isVisible());
        QCOMPARE(dialog->title(), QString("Full News"));

        // Inside the window whatever the text's length; only a text taller than that scrolls.
        QVERIFY(tab.navigator.geometry().contains(dialog->geometry()));
        auto* scroll = dialog->findChild<QScrollArea*>();
        // A maximum above 0 means the text is taller than the area showing it. The layout may
        // settle after the dialog appears, hence the wait.
        QTRY_COMPARE(scroll->verticalScrollBar()->maximum() > 0, scrolls);
        // Without this a dialog that always takes the full height would pass too: a short text
        // must give a low dialog.
        if (!scrolls)
            QVERIFY(dialog->height() < tab.navigator.height() / 2);
        QCOMPARE(dialog->text()->toPlainText(), QString::fromUtf8(news));

        // The link at the end reaches the launcher once scrolled to.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        // For the short text the maximum is 0 and the scrolling above changes nothing; for the
        // long one the link only comes into view through it.
        clickLink(dialog->text(), 0);
        QCOMPARE(tab.context.launcher().opened, QList<QUrl>{QUrl("https://example.org/net-schedule")});

        // Escape must remove the dialog and the dimming layer behind it; a leftover layer would
        // keep covering the screen.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(dialog.isNull());
        QVERIFY(!tab.navigator.findChild<QWidget*>("detailsScrim"));
    }

    // One more than the longest text shown whole, so together with the test of 70 this fixes the
    // limit from both sides. The cut text is 73 characters, longer than the original, since the
    // dots come on top of the 70.
    void newsWithSeventyOneCodeUnitsIsCut()
    {
        TabFixture tab;
        const QByteArray news(71, 'n');
        tab.routeNews(newsArray({newsObject("71", "1", "false", "true", news.constData())}));
        NewsScreen* screen = tab.news();
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(newsData(screen, 0, NewsListModel::PreviewRole).toString(), QString(70, 'n') + "...");
    }

    void aLongFeedIsOneListNotAWidgetPerItem()
    {
        TabFixture tab;
        QList<QByteArray> items;
        // The number's bytes are a temporary that lives until the end of the statement; newsObject
        // copies them into its result, so the pointer is not kept.
        for (int i = 0; i < 2000; ++i)
            items << newsObject("Item", QByteArray::number(i).constData());
        tab.routeNews(newsArray(items));
        NewsScreen* screen = tab.news();
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(screen->list()->model()->rowCount(), 2000);
        // As few widgets as for a feed of one item: a list, its scroll bars and the screen's own.
        const qsizetype widgets = screen->findChildren<QWidget*>().size();
        // The limit is deliberately loose: even one widget per item would give at least 2000.
        QVERIFY2(widgets < 60, qPrintable(QString::number(widgets)));
        // The last card is laid out and can be scrolled to.
        NewsCardList* list = screen->list();
        const QModelIndex last = list->model()->index(1999, 0);
        // Scrolls again on every try, because the position of the last card can still move while
        // the list lays out the cards before it.
        const auto lastShown = [&] {
            list->scrollTo(last);
            return list->viewport()->rect().intersects(list->visualRect(last));
        };
        QTRY_VERIFY(lastShown());
    }

    // The orders 3, 2 and 1 keep the cards in the sequence written here. The first and third texts
    // have 81 characters and are cut; the second has 25 and shows whole, so it is the card that
    // Tab has to pass over.
    void keysReachReadMoreAsTheButtonsDid()
    {
        TabFixture tab;
        const QByteArray first = "A" + QByteArray(80, 'l');
        const QByteArray third = "C" + QByteArray(80, 'l');
        tab.routeNews(newsArray({newsObject("First", "3", "false", "true", first.constData()),
                                 newsObject("Short", "2", "false", "true", "See https://example.org/x"),
                                 newsObject("Third", "1", "false", "true", third.constData())}));
        NewsScreen* screen = tab.news();
        QTRY_VERIFY(!screen->isLoading());
        NewsCardList* list = screen->list();
        // Tab goes from one "Read More" to the next, over the card without one.
        QTest::keyClick(list, Qt::Key_Tab);
        QCOMPARE(list->currentIndex().row(), 0);
        QTest::keyClick(list, Qt::Key_Tab);
        QCOMPARE(list->currentIndex().row(), 2);
        QTest::keyClick(list, Qt::Key_Space);
        QPointer<FullNewsDialog> dialog;
        QTRY_VERIFY((dialog = screen->findChild<FullNewsDialog*>()) && dialog->isVisible());
        QCOMPARE(dialog->text()->toPlainText(), QString::fromUtf8(third));
        QTest::keyClick(dialog, Qt::Key_Escape);
        // The first dialog must be gone before the next is opened, or the search further down
        // could find the old one.
        QTRY_VERIFY(dialog.isNull());

        // Shift+Tab passes over the middle card as well, from row 2 straight to row 0.
        QTest::keyClick(list, Qt::Key_Backtab);
        QCOMPARE(list->currentIndex().row(), 0);
        // The arrow keys stop at every card; Enter on one without "Read More" opens nothing.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex().row(), 1);
        // That nothing opens here is only checked at the end, where exactly one dialog must exist
        // and it must show the first card's text.
        QTest::keyClick(list, Qt::Key_Return);
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY((dialog = screen->findChild<FullNewsDialog*>()) && dialog->isVisible());
        QCOMPARE(dialog->text()->toPlainText(), QString::fromUtf8(first));
        QCOMPARE(screen->findChildren<FullNewsDialog*>().size(), 1);
    }

    // The window starts 480 wide and is halved. The header then needs more lines, so the card must
    // grow in height while its width stays that of the viewport, with no sideways scrolling.
    void cardsWrapAtTheListsWidth()
    {
        TabFixture tab;
        tab.routeNews(newsArray({newsObject("A header long enough to wrap once the list is narrow", "1")}));
        NewsScreen* screen = tab.news();
        QTRY_VERIFY(!screen->isLoading());
        NewsCardList* list = screen->list();
        const QModelIndex card = list->model()->index(0, 0);
        const int wide = list->visualRect(card).height();
        tab.navigator.resize(240, tab.navigator.height());
        QTRY_VERIFY(list->visualRect(card).height() > wide);
        QCOMPARE(list->visualRect(card).width(), list->viewport()->width());
    }

    // One minute decides: at 20:59 on a Saturday the paw shows, at 21:00 it does not.
    void pawShowsOnlyAtWeekendHours()
    {
        TabFixture tab;
        tab.routeNews(newsArray({newsObject("A", "1")}));
        // 7 December 2024 is a Saturday.
        NewsScreen* screen = tab.news(QDateTime(QDate(2024, 12, 7), QTime(20, 59)));
        QTRY_VERIFY(!screen->isLoading());
        QVERIFY(screen->paw()->isVisible());
        // The spy only records signals emitted after it is created, so it has to exist before the
        // click.
        QSignalSpy eggs(screen, &NewsScreen::easterEggTriggered);
        QTest::mouseClick(screen->paw(), Qt::LeftButton);
        QCOMPARE(eggs.size(), 1);
        QCOMPARE(eggs.first().first().value<Foxhunt::Egg>(), Foxhunt::Egg::WeekendNews);

        // The paw follows the time at the next showing of the tab.
        screen->setClock([] { return QDateTime(QDate(2024, 12, 7), QTime(21, 0)); });
        // Changing the clock alone does nothing; hiding and showing the tab makes it read the time
        // again. It also loads the feed again, hence the two requests at the end.
        screen->hide();
        screen->show();
        QTRY_VERIFY(!screen->isLoading());
        QVERIFY(!screen->paw()->isVisible());
        QCOMPARE(tab.context.server().requestsFor("/repo/main/news.json").size(), 2);
    }

    // Six cards show without any flag, including the closing "Soon more Databases". The maps flag
    // adds two and the hackerspaces flag one more: 6, 8 and 9.
    void countsShowLocalAndServerCards_data()
    {
        QTest::addColumn<bool>("maps");
        QTest::addColumn<bool>("hackerspaces");
        QTest::addColumn<int>("cards");
        QTest::newRow("flags off") << false << false << 6;
        QTest::newRow("maps") << true << false << 8;
        QTest::newRow("both") << true << true << 9;
    }

    // Local and server counts are 3 for every key, so each card must show the tick and none the
    // update button. Flags, database and route are set up before the tab is created, because
    // showing it starts the counting.
    void countsShowLocalAndServerCards()
    {
        QFETCH(bool, maps);
        QFETCH(bool, hackerspaces);
        QFETCH(int, cards);
        TabFixture tab;
        tab.context.preferences().setBool(PreferenceKeys::featureEnabled(1), maps);
        tab.context.preferences().setBool(PreferenceKeys::featureEnabled(2), hackerspaces);
        writeRadioDatabase(tab.context.documentPath("radio_database.db"), tableRows(3));
        tab.context.server().route("/repo/main/count.json", 200, countJson(tableRows(3)));
        InfoScreen* screen = tab.counts();
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(countCards(screen).size(), cards);
        QCOMPARE(countCards(screen).last()->card().title, "Soon more Databases");
        for (const CountCardWidget* card : countCards(screen)) {
            QVERIFY(card->findChild<QLabel*>("currentTick"));
            QVERIFY(!card->findChild<QToolButton*>("updateButton"));
        }
        CountCardWidget* radioid = countCard(screen, "RadioID Database");
        QCOMPARE(labelText(radioid, "localCount"), "Local count: 3");
        QCOMPARE(labelText(radioid, "serverCount"), "Server count: 3");
        QCOMPARE(labelText(radioid, "countDescription"),
                 "Contains information about DMR radio operators worldwide.");
        // This card's numbers are fixed and come from neither side: the database has 3 rows per
        // table and the server says 3. Being equal, they give it a tick as well.
        CountCardWidget* coming = countCard(screen, "Soon more Databases");
        QCOMPARE(labelText(coming, "localCount"), "Local count: 10000000");
        QCOMPARE(labelText(coming, "serverCount"), "Server count: 10000000");
    }

    // Any difference offers the update, not just a server that is ahead: 2 on the server against 5
    // local rows is enough. A key the server leaves out counts as 0, so 5 against 0 offers it too.
    void differingCountsOfferTheUpdateAndCountAgainOnReturn()
    {
        TabFixture tab;
        tab.context.preferences().setBool(PreferenceKeys::featureEnabled(2), true);
        writeRadioDatabase(tab.context.documentPath("radio_database.db"), tableRows(5));
        CountMap server = tableRows(5);
        server["hamvoip"] = 2; // below the local count
        server.remove("hackerspaces");
        tab.context.server().route("/repo/main/count.json", 200, countJson(server));
        InfoScreen* screen = tab.counts();
        QTRY_VERIFY(!screen->isLoading());
        CountCardWidget* hamvoip = countCard(screen, "HamVoIP Database");
        QVERIFY(hamvoip->findChild<QToolButton*>("updateButton"));
        CountCardWidget* spaces = countCard(screen, "Maps Hackerspaces");
        QCOMPARE(labelText(spaces, "serverCount"), "Server count: 0");
        QVERIFY(spaces->findChild<QToolButton*>("updateButton"));
        QVERIFY(countCard(screen, "RadioID Database")->findChild<QLabel*>("currentTick"));

        QTest::mouseClick(hamvoip->findChild<QToolButton*>("updateButton"), Qt::LeftButton);
        QVERIFY(qobject_cast<DatabaseScreen*>(tab.navigator.top()));
        // The new answer must be in place before pop(), since returning to the tab makes it count
        // again at once. With 5 on both sides the button gives way to the tick.
        tab.context.server().route("/repo/main/count.json", 200, countJson(tableRows(5)));
        tab.navigator.pop();
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(tab.context.server().requestsFor("/repo/main/count.json").size(), 2);
        // The card is looked up anew, as the second count may have replaced the one clicked above.
        QVERIFY(countCard(screen, "HamVoIP Database")->findChild<QLabel*>("currentTick"));
    }

    // An empty "after" means that no line about the server remains once it has answered. Both rows
    // send the same body, so only the status decides whether it is used.
    void localCountsShowWhileTheServerIsAwaited_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("after");
        QTest::newRow("the server answers") << 200 << QString();
        QTest::newRow("the server fails") << 500 << "Server counts could not be loaded.";
    }

    // The local counts are known at once: they show while the server's are awaited, and the tab
    // says so; the server's join them when they come, or the tab says that they did not.
    void localCountsShowWhileTheServerIsAwaited()
    {
        QFETCH(int, status);
        QFETCH(QString, after);
        TabFixture tab;
        writeRadioDatabase(tab.context.documentPath("radio_database.db"), tableRows(4));
        tab.context.server().route("/repo/main/count.json", status, countJson(tableRows(4)));
        // Holding the answer keeps the tab in the state between the two counts. The wait after it
        // is therefore for the cards, not for the end of loading, which would not come before
        // release().
        tab.context.server().hold("/repo/main/count.json");
        InfoScreen* screen = tab.counts();
        QTRY_COMPARE(countCards(screen).size(), 6);
        // The server holds its answer, so the request may reach it after the local counts show.
        QTRY_COMPARE(tab.context.server().requestsFor("/repo/main/count.json").size(), 1);
        QVERIFY(screen->isLoading());
        QCOMPARE(labelText(countCard(screen, "RadioID Database"), "localCount"), "Local count: 4");
        // No server line at all may show yet: a count of 0 would look like an answer.
        for (const CountCardWidget* card : countCards(screen))
            QVERIFY(!card->findChild<QLabel*>("serverCount"));
        QCOMPARE(labelText(screen, "serverCountsState"), "Loading server counts...");
        QVERIFY(screen->findChild<QWidget*>("serverCountsLine")->findChild<BusySpinner*>()->isVisible());

        tab.context.server().release("/repo/main/count.json");
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(countCards(screen).size(), 6);
        // The label may be gone after a success, so a missing one reads as an empty text, which is
        // what that row expects.
        QLabel* state = screen->findChild<QLabel*>("serverCountsState");
        QCOMPARE(state ? state->text() : QString(), after);
        const CountCardWidget* radioid = countCard(screen, "RadioID Database");
        // On status 500 the local cards stay but get neither a server count nor a tick, although
        // the body held valid counts.
        QCOMPARE(bool(radioid->findChild<QLabel*>("serverCount")), status == 200);
        QCOMPARE(bool(radioid->findChild<QLabel*>("currentTick")), status == 200);
    }

    // Without the server's counts there is nothing to compare with, so a card may claim neither to
    // be current nor to need an update.
    void offlineCountsShowLocalCountsOnly()
    {
        TabFixture tab;
        writeRadioDatabase(tab.context.documentPath("radio_database.db"), tableRows(4));
        tab.context.server().routeDrop("/repo/main/count.json");
        InfoScreen* screen = tab.counts();
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(countCards(screen).size(), 6);
        for (const CountCardWidget* card : countCards(screen)) {
            QVERIFY(!card->findChild<QLabel*>("serverCount"));
            QVERIFY(!card->findChild<QLabel*>("currentTick"));
            QVERIFY(!card->findChild<QToolButton*>("updateButton"));
        }
        // The description is worded differently from the one shown with server counts: "radio
        // operators on DMR" here, "DMR radio operators" there.
        QCOMPARE(labelText(countCard(screen, "RadioID Database"), "countDescription"),
                 "Contains information about radio operators on DMR worldwide.");
    }

    // The maps flag is off, so no card needs the table, yet it is counted all the same. One failed
    // table replaces all the cards with the message, even though the server answers properly.
    void aMissingLocalTableFailsTheLocalCounts()
    {
        TabFixture tab;
        // A database the app created itself has no repeaterbookmaps, whatever the flags say.
        writeRadioDatabase(tab.context.documentPath("radio_database.db"), tableRows(4), false);
        tab.context.server().route("/repo/main/count.json", 200, countJson(tableRows(4)));
        InfoScreen* screen = tab.counts();
        QTRY_VERIFY(!screen->isLoading());
        QVERIFY(countCards(screen).isEmpty());
        QVERIFY(hasLabel(screen, "Unable to load local data.\n\nno such table: repeaterbookmaps"));
    }

    // The app closing while the tab waits for a slow server ends the request quietly, whether the
    // tab is still shown or was left before: a shown tab draws the local counts alone.
    void quittingWhileCountingEndsQuietly_data()
    {
        QTest::addColumn<bool>("tabLeft");
        QTest::newRow("tab shown") << false;
        QTest::newRow("tab left") << true;
    }

    // Uses a context of its own beside the fixture's, because it must be destroyed in the middle
    // of the test while the navigator and the server live on.
    void quittingWhileCountingEndsQuietly()
    {
        QFETCH(bool, tabLeft);
        TabFixture tab;
        writeRadioDatabase(tab.context.documentPath("radio_database.db"), tableRows(4));
        tab.context.server().route("/repo/main/count.json", 200, countJson(tableRows(4)));
        tab.context.server().hold("/repo/main/count.json");
        QTemporaryDir dir;
        auto app = std::make_unique<AppContext>(
            TestContext::configFor(tab.context.server()), dir.filePath("documents"),
            std::make_unique<Preferences>(dir.filePath("p.ini")), std::make_unique<FakeUrlLauncher>());
        QPointer<InfoScreen> screen = tab.show(new InfoScreen(*app, tab.navigator));
        // Waits until the request has reached the server, which holds the answer; only then does
        // the context end with a request still open.
        QTRY_COMPARE(tab.context.server().requestsFor("/repo/main/count.json").size(), 1);
        if (tabLeft) {
            // A new root makes the navigator delete the screen, so in this row the context ends
            // with a request whose screen is already gone.
            tab.navigator.setRoot(new QWidget);
            QTRY_VERIFY(screen.isNull());
        }

        // In the other row the screen outlives the context it was built with. It must still be
        // told that the request ended, or it would stay loading for good.
        app.reset();
        if (tabLeft)
            return;
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(countCards(screen).size(), 6);
        for (const CountCardWidget* card : countCards(screen))
            QVERIFY(!card->findChild<QLabel*>("serverCount"));
    }

    // The texts follow the order of AppInfo::cards(). The names between percent signs stand for
    // values known only when the test runs, such as the path of the temporary database, and are
    // replaced there.
    void appInfoFillsEachCard_data()
    {
        QTest::addColumn<bool>("serverAnswers");
        QTest::addColumn<QByteArray>("storePage");
        QTest::addColumn<QStringList>("texts");
        const QString path = "%documents%";
        const QByteArray description =
            "<div class=\"SfzRHd\"><div itemprop=\"description\">Version 1.4.2.42 *Faster*</div></div>";
        QTest::newRow("answers") << true << description
                                 << QStringList{"%installed%", "2.3.4 (Build 56)",    "1.4.2.42",
                                                path,          "14:05:09 01-03-2025", "01:30:00 01-09-2024"};
        // The 40,000 open tags come before a description that would give a version in the row
        // above. The store card must report a failure instead of following the nesting to the end,
        // and the other cards must not be affected.
        QTest::newRow("store page nested 40,000 deep")
            << true << QByteArray("<div>").repeated(40000) + description
            << QStringList{"%installed%", "2.3.4 (Build 56)",    "Failed to fetch version",
                           path,          "14:05:09 01-03-2025", "01:30:00 01-09-2024"};
        // Nothing is routed in this row, so the server answers 404. The cards word that failure
        // differently, and the last update reads "Never" because no time was stored.
        QTest::newRow("404") << false << QByteArray()
                             << QStringList{"%installed%",
                                            "Failed to fetch version. Check your Internet Connection",
                                            "Failed to fetch version. Not found in store. :(",
                                            path,
                                            "Never",
                                            "Error fetching upload time: 404"};
    }

    void appInfoFillsEachCard()
    {
        QFETCH(bool, serverAnswers);
        QFETCH(QByteArray, storePage);
        QFETCH(QStringList, texts);
        TabFixture tab;
        // What is served differs from what is shown: "2.3.4 (56)" and a line break become "2.3.4
        // (Build 56)", and the stored update time loses its milliseconds.
        if (serverAnswers) {
            tab.context.server().route("/repo/refs/heads/main/release_version", 200, "2.3.4 (56)\n",
                                       "text/plain");
            tab.context.server().route("/store", 200, storePage, "text/html");
            tab.context.server().route("/api/repos/vornalix/vornalix-data/commits", 200,
                                       R"([{"commit":{"committer":{"date":"2024-08-31T23:30:00Z"}}}])");
            tab.context.preferences().setString(PreferenceKeys::lastUpdateDateTime(),
                                                "2025-03-01T14:05:09.123");
        }
        // The fixed zone makes the result independent of the machine. Berlin is two hours ahead of
        // UTC in August, so 23:30 on 31 August shows as 01:30 on 1 September.
        auto* screen = new AppInfoScreen(tab.context.app(), QTimeZone("Europe/Berlin"));
        tab.navigator.push(screen);
        const QList<AppInfo::Card> cards = AppInfo::cards();
        for (qsizetype i = 0; i < cards.size(); ++i) {
            QString expected = texts.at(i);
            expected.replace("%installed%", AppInfo::installedVersion());
            expected.replace("%documents%",
                             QDir::toNativeSeparators(tab.context.documentPath("radio_database.db")));
            // The cards are filled by separate requests that may finish in any order, so each is
            // waited for by itself.
            QTRY_COMPARE(screen->cardText(cards.at(i)), expected);
        }
        QVERIFY(richTextLabels(screen).isEmpty());
        // The requests are looked up without the query, while the recorded path includes it. The
        // query limits the commits to those that touched the database file.
        QCOMPARE(tab.context.server().requestsFor("/api/repos/vornalix/vornalix-data/commits").first().path,
                 "/api/repos/vornalix/vornalix-data/commits?path=radio_database.db");
    }

    // Builds the context by hand, because the timeout has to be in the configuration before the
    // context is created. The held route would answer 200, so only the timeout can end the wait.
    void appInfoWaitsWithLoadingUntilTheTransferTimeout()
    {
        QTemporaryDir dir;
        FixtureServer server;
        AppConfig config = TestContext::configFor(server);
        config.transferTimeoutSeconds = "0.3";
        AppContext app(config, dir.filePath("documents"),
                       std::make_unique<Preferences>(dir.filePath("p.ini")),
                       std::make_unique<FakeUrlLauncher>());
        server.route("/store", 200, "<div/>", "text/html");
        server.hold("/store");
        // Declared after the context and the server, so it is destroyed before them and takes the
        // screen with it while both still exist.
        Navigator navigator;
        navigator.setRoot(new QWidget);
        auto* screen = new AppInfoScreen(app);
        navigator.push(screen);
        // Checked at once, without waiting: the text must be there before the event loop has run.
        // A timeout then reads as a connection problem, unlike the 404, which says the app is not
        // in the store.
        QCOMPARE(screen->cardText(AppInfo::Card::StoreVersion), "Loading...");
        QTRY_COMPARE(screen->cardText(AppInfo::Card::StoreVersion),
                     "Failed to fetch version. Check your Internet Connection");
    }

    void settingsOpensTheAppInfo()
    {
        TabFixture tab;
        auto* settings = tab.show(new SettingsScreen(tab.context.app(), tab.navigator));
        LinkCard* card = cardTitled(settings, "Application & Database Info");
        QVERIFY(card);
        // Emits the signal directly instead of clicking, so the test does not depend on the card
        // being scrolled into view.
        emit card->activated();
        auto* info = qobject_cast<AppInfoScreen*>(tab.navigator.top());
        QVERIFY(info);
        QCOMPARE(info->title(), "Application Info");
    }
};

// Creates the application object that widgets need and runs the slots. The include after it brings
// in the meta-object code for the class, which is needed here because the class is declared in a
// source file and not in a header.
QTEST_MAIN(TestInfoScreens)
#include "tst_info_screens.moc"
