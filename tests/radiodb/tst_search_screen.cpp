/*
 * Works the database search screen with simulated keys and clicks and compares what it then shows:
 * rows, count label, error text, notices and the operator details dialog. A test fills the tables,
 * opens the screen through SearchTab and searches; the shared form helper returns once the result
 * model has been reset, so rows can be read straight after. A tap on a card asks the fixture
 * server for a page under /qrz/, and the dialog opens when that lookup has ended. Routes and holds
 * therefore have to be in place before the tap, and fixtures before the search.
 */
#include "platform/app_context.h"
#include "platform/preferences.h"
#include "radiodb/screens/callsign_photo_view.h"
#include "radiodb/screens/operator_details_dialog.h"
#include "radiodb/screens/search_result_list.h"
#include "radiodb/screens/search_screen.h"
#include "radiodb/search_result_model.h"
#include "search_fixtures.h"
#include "search_form.h"
#include "support/future_wait.h"
#include "support/label_texts.h"
#include "support/network_idle.h"
#include "ui/busy_spinner.h"
#include "ui/navigator.h"
#include "ui/notice_queue.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <SQLiteCpp/Database.h>
#include <memory>

// The photo test keeps its expected state in a data column, which stores values as QVariant and so
// needs the type registered. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(CallsignPhotoView::State)

namespace {

// Encodes a real picture in memory, so that the photo view can decode it and a test can recognise
// it by its size.
QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    // The buffer writes into bytes without owning it, so bytes is declared first and outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A page whose "ppic" cell links to the photo. The img inside the link names another address,
// thumb.jpg, so the href is what decides which photo is fetched. The href goes in unescaped and
// must already be fit for an HTML attribute; an empty one gives a page that names no photo.
QByteArray callsignPage(const QString& photoHref)
{
    return "<html><body><table><tr><td class=\"info\">Operator</td>"
           "<td id=\"ppic\"><a href=\"" +
           photoHref.toUtf8() + "\"><img src=\"thumb.jpg\"></a></td></tr></table></body></html>";
}

// The search tab as the main window shows it, on a fresh database.
class SearchTab {
public:
    explicit SearchTab(AppContext& app)
        : screen(std::make_unique<SearchScreen>(app, navigator))
    {
        // A fixed size keeps the card rectangles, from which the taps take their positions,
        // independent of the platform's default window size.
        screen->resize(420, 820);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    }

    // Looks the widget up by object name and type, at any depth. The result is null when either
    // differs, and the callers use it unchecked, so renaming a widget in the screen means changing
    // the name here as well.
    template <typename T> T* find(const char* name) const
    {
        return screen->findChild<T*>(QLatin1String(name));
    }
    QComboBox* databases() const { return find<QComboBox>("databaseList"); }
    QComboBox* types() const { return find<QComboBox>("searchTypeList"); }
    QLineEdit* field() const { return find<QLineEdit>("searchTermField"); }
    QLabel* error() const { return find<QLabel>("searchTermError"); }
    QLabel* count() const { return find<QLabel>("resultCount"); }
    SearchResultList* list() const { return screen->resultList(); }
    const SearchResultModel& results() const { return screen->results(); }

    static void choose(QComboBox* combo, const QString& value) { SearchForm::choose(combo, value); }
    void search(const QString& directory, const QString& type, const QString& term)
    {
        SearchForm::search(screen.get(), directory, type, term);
    }

    // Reads the titles from the model in row order, so comparing them with a list also checks the
    // order of the rows.
    QStringList titles() const
    {
        QStringList texts;
        for (int row = 0; row < results().rowCount(); ++row)
            texts << results().index(row).data(SearchResultModel::TitleRole).toString();
        return texts;
    }

    // The match is exact and the first hit counts: among the rows of a radioid search for "*",
    // G4O'K is row 3. The result is -1 when no row has the callsign.
    int rowOf(const QString& callsign) const { return SearchForm::rowOf(screen.get(), callsign); }

    // Positions are in the coordinates of the list's viewport, the same that visualRect() gives.
    void tap(const QPoint& position) const { SearchForm::tap(screen.get(), position); }
    void tapBadge(int row) const { SearchForm::tapBadge(screen.get(), row); }
    // A tap on the card away from its badge: near its right edge.
    void tapCard(int row) const
    {
        // QRect::right() is the last pixel inside the rectangle: a card from x 0 to 419 is tapped
        // at x 399, halfway down its height.
        const QRect card = list()->visualRect(results().index(row));
        tap(QPoint(card.right() - 20, card.center().y()));
    }

    // Null until the details have opened, which is why the tests poll it with QTRY_VERIFY after a
    // tap. It goes through the screen and must not be called once the screen has been reset.
    OperatorDetailsDialog* dialog() const { return screen->findChild<OperatorDetailsDialog*>(); }

    // Declared before the screen, which is constructed with it: members are destroyed in reverse
    // order, so the navigator outlives the screen.
    Navigator navigator;
    // Held by pointer so that a test can destroy the screen while a lookup is still under way.
    std::unique_ptr<SearchScreen> screen;
};

// Goes through the application's top-level widgets instead of the screen's children, so it also
// gives an answer after the screen has been destroyed.
bool anyDetailsDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<OperatorDetailsDialog*>(widget))
            return true;
    }
    return false;
}

} // namespace

// QTest runs the private slots in turn, and a slot ending in _data supplies the rows for the one
// of the same name. The class has no fields: a test builds its own context and tab, with the tab
// declared after the context so that the screen is gone before the app it uses.
class TestSearchScreen : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheFirstDirectoryAndNoResults()
    {
        TestContext context;
        SearchTab tab(context.app());
        QCOMPARE(tab.screen->title(), QStringLiteral("Database Search"));
        QCOMPARE(tab.databases()->currentText(), QStringLiteral("Search RadioID Database"));
        // The tables are not filled here, since the lists of directories and types do not depend
        // on rows. The six types belong to RadioID; dapnet, in the next test, offers four.
        QCOMPARE(tab.databases()->count(), 6);
        QCOMPARE(tab.types()->currentText(), QStringLiteral("Callsign"));
        QCOMPARE(tab.types()->count(), 6);
        QCOMPARE(tab.count()->text(), QStringLiteral("Result(s): 0"));
        QVERIFY(!tab.error()->isVisible());
    }

    // "name" is picked because it is neither the default type nor among those dapnet offers.
    // Keeping the old choice would thus show up both in searchType() and in the label.
    void changingTheDirectoryResetsTheType()
    {
        TestContext context;
        SearchTab tab(context.app());
        SearchTab::choose(tab.databases(), QStringLiteral("hamvoip"));
        SearchTab::choose(tab.types(), QStringLiteral("name"));
        QCOMPARE(tab.screen->searchType(), QStringLiteral("name"));

        SearchTab::choose(tab.databases(), QStringLiteral("dapnet"));
        QCOMPARE(tab.screen->selectedDatabase(), QStringLiteral("dapnet"));
        QCOMPARE(tab.screen->searchType(), QStringLiteral("callsign"));
        QCOMPARE(tab.types()->currentText(), QStringLiteral("Callsign"));
        QStringList labels;
        for (int i = 0; i < tab.types()->count(); ++i)
            labels << tab.types()->itemText(i);
        QCOMPARE(labels, (QStringList{"Callsign", "City", "State", "Country"}));
    }

    void emptyTermIsRefused()
    {
        TestContext context;
        SearchFixtures::fillAll(context);
        SearchTab tab(context.app());
        QSignalSpy arrived(&tab.results(), &QAbstractItemModel::modelReset);
        // The field is given the focus first, so that finding it without focus afterwards shows
        // that Return took it away, even though the term was refused.
        tab.field()->setFocus();
        QTest::keyClick(tab.field(), Qt::Key_Return);
        QVERIFY(tab.error()->isVisible());
        QCOMPARE(tab.error()->text(), QStringLiteral("Please enter a search term"));
        QVERIFY(!tab.field()->hasFocus());

        // Spaces are a term: the check passes and the message goes.
        tab.search(QStringLiteral("radioid"), QStringLiteral("city"), QStringLiteral("   "));
        QVERIFY(!tab.error()->isVisible());
        // Blanks around a term are not part of what is matched, so three spaces ask for an empty
        // city, and DL2XYZ is the row that has one.
        QCOMPARE(tab.titles(), QStringList{"DL2XYZ"});
    }

    // Within one directory a term has to fit the whole value, with * standing for any rest; "lazy"
    // goes through the tables together and also finds a term that is just part of a value. Letter
    // case does not matter in either.
    void searches_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("prefix, any case") << "radioid"
                                          << "callsign"
                                          << "pd1*" << QStringList{"PD1ABC", "pd1abcd"};
        // The same letters as in the row above but without the star: pd1abcd is one letter too
        // long and drops out.
        QTest::newRow("whole value only") << "radioid"
                                          << "callsign"
                                          << "pd1abc" << QStringList{"PD1ABC"};
        QTest::newRow("blanks around the term") << "radioid"
                                                << "callsign"
                                                << "  PD1ABC " << QStringList{"PD1ABC"};
        QTest::newRow("apostrophe") << "radioid"
                                    << "callsign"
                                    << "g4o'k" << QStringList{"G4O'K"};
        // Read as SQL, the OR part would hold for every row. The empty list shows that the term is
        // matched as plain text.
        QTest::newRow("apostrophe matching nothing") << "radioid"
                                                     << "first_name"
                                                     << "x' OR '1'='1" << QStringList{};
        // The pattern works on ids as it does on text: 2041001 fits 2041*, while 2341004 and
        // 2621003 do not.
        QTest::newRow("by id") << "radioid"
                               << "radio_id"
                               << "2041*" << QStringList{"PD1ABC", "pd1abcd"};
        QTest::newRow("every row") << "radioid"
                                   << "callsign"
                                   << "*"
                                   << QStringList{"PD1ABC", "pd1abcd", "PI4VNX", "G4O'K", "DL2XYZ", "abc3"};
        QTest::newRow("hamvoip by name") << "hamvoip"
                                         << "name"
                                         << "karl" << QStringList{"DL5HV"};
        QTest::newRow("repeaters by city") << "repeaters"
                                           << "city"
                                           << "utrecht" << QStringList{"PI3UTR"};
        // PI3UTR does not contain "Pd1" itself; it is listed because its trustee is PD1ABC.
        QTest::newRow("all tables, mixed case, trustee")
            << "lazy"
            << "callsign"
            << "Pd1" << QStringList{"PD1ABC", "pd1abcd", "PI3UTR"};
        // With the blanks gone the term is empty and is part of any callsign, so the tables are
        // listed one after another: six rows from radioid, two from hamvoip and one repeater.
        QTest::newRow("all tables, spaces only")
            << "lazy"
            << "callsign"
            << "  " << QStringList{"PD1ABC", "pd1abcd", "PI4VNX", "G4O'K", "DL2XYZ",
                                   "abc3",   "PA3HV",   "DL5HV",  "PI3UTR"};
    }

    // Rows come in the tables' key order. A null callsign is LIKE no pattern, so a callsign search
    // never lists the row without one.
    void searches()
    {
        QFETCH(QString, directory);
        QFETCH(QString, type);
        QFETCH(QString, term);
        QFETCH(QStringList, titles);
        TestContext context;
        SearchFixtures::fillAll(context);
        SearchTab tab(context.app());
        tab.search(directory, type, term);
        QStringList found = tab.titles();
        QCOMPARE(found, titles);
        // The comparison above has settled how many rows there are, so here the label only has to
        // agree with the model: two titles must read "Result(s): 2".
        QCOMPARE(tab.count()->text(), QStringLiteral("Result(s): %1").arg(tab.results().rowCount()));
    }

    void cardsShowTheirLines()
    {
        TestContext context;
        SearchFixtures::fillAll(context);
        SearchTab tab(context.app());
        tab.search(QStringLiteral("hamvoip"), QStringLiteral("callsign"), QStringLiteral("PA3HV"));
        // On the card the name line stays and reads "null", unlike the empty city, which the
        // details leave out.
        QCOMPARE(tab.results().index(0).data(SearchResultModel::LinesRole).toStringList(),
                 (QStringList{"Extension: 4711", "Name: null"}));
        // Repeaters are matched on their trustee.
        tab.search(QStringLiteral("lazy"), QStringLiteral("callsign"), QStringLiteral("pd1abc"));
        // The term also fits PD1ABC in radioid, whose rows come earlier, so the repeater's row is
        // looked up instead of assumed.
        QCOMPARE(tab.results()
                     .index(tab.rowOf(QStringLiteral("PI3UTR")))
                     .data(SearchResultModel::LinesRole)
                     .toStringList(),
                 QStringList{"Found in rptrs database"});
    }

    void enterInTheFieldSearchesAndTheListTakesTheKeys()
    {
        TestContext context;
        SearchFixtures::fillAll(context);
        context.server().route(QStringLiteral("/qrz/pd1abcd"), 200, callsignPage(QString()), "text/html");
        SearchTab tab(context.app());
        QSignalSpy arrived(&tab.results(), &QAbstractItemModel::modelReset);
        QTest::keyClicks(tab.field(), QStringLiteral("PD1*"));
        QTest::keyClick(tab.field(), Qt::Key_Return);
        QTRY_COMPARE(tab.count()->text(), QStringLiteral("Result(s): 2"));
        QVERIFY(!tab.field()->hasFocus());

        QVERIFY(tab.list()->hasFocus());
        // No row is current after a search: the first Down goes to row 0 and the second to row 1,
        // which is pd1abcd.
        QTest::keyClick(tab.list(), Qt::Key_Down);
        QTest::keyClick(tab.list(), Qt::Key_Down);
        QCOMPARE(tab.list()->currentIndex().row(), 1);
        QTest::keyClick(tab.list(), Qt::Key_Return);
        QTRY_VERIFY(tab.dialog());
        QCOMPARE(tab.dialog()->title(), QStringLiteral("pd1abcd"));
    }

    void latestSearchWins()
    {
        TestContext context;
        SearchFixtures::fillAll(context);
        SearchTab tab(context.app());
        // What the list shows each time an answer lands.
        QList<QStringList> shown;
        // The titles are noted at the moment of the reset, so a list that was shown briefly and
        // then replaced is recorded too.
        connect(&tab.results(), &QAbstractItemModel::modelReset, this, [&] { shown << tab.titles(); });

        // The second search is issued while the first is still under way, and their rows differ.
        QTest::keyClicks(tab.field(), QStringLiteral("PD1*"));
        QTest::keyClick(tab.field(), Qt::Key_Return);
        // setText() replaces the old term where typing would add to it. The key click is sent
        // straight to the field and so works although the first Return has taken the focus away.
        tab.field()->setText(QStringLiteral("DL*"));
        QTest::keyClick(tab.field(), Qt::Key_Return);

        // Whatever was still under way has landed by the time the store answers a later question.
        settledAfterEarlierJobs(DatabaseHelper::instance().getRowCount(QStringLiteral("radioid")));
        // The first search may or may not have reached the list, so one or two entries are both
        // fine: the pd1 rows followed by DL2XYZ, or DL2XYZ alone. What counts is the last one.
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.last(), QStringList{"DL2XYZ"});
        QCOMPARE(tab.titles(), QStringList{"DL2XYZ"});
        QCOMPARE(tab.count()->text(), QStringLiteral("Result(s): 1"));
    }

    void failingSearchKeepsThePreviousResultsAndSaysWhy()
    {
        TestContext context;
        SearchFixtures::fillAll(context);
        SearchTab tab(context.app());
        tab.search(QStringLiteral("radioid"), QStringLiteral("callsign"), QStringLiteral("pd1*"));
        QCOMPARE(tab.results().rowCount(), 2);

        // A replaced file without the table, as an older published file could be.
        SQLite::Database(context.documentPath(QStringLiteral("radio_database.db")).toStdString(),
                         SQLite::OPEN_READWRITE)
            .exec("DROP TABLE radioid");
        // Created after the successful search, so its reset is not counted.
        QSignalSpy arrived(&tab.results(), &QAbstractItemModel::modelReset);
        tab.field()->setText(QStringLiteral("DL*"));
        QTest::keyClick(tab.field(), Qt::Key_Return);
        // The question goes to hamvoip because radioid no longer exists. Its answer means the
        // failing search has finished; without that wait, the zero resets checked next could just
        // mean that it had not run yet.
        settledAfterEarlierJobs(DatabaseHelper::instance().getRowCount(QStringLiteral("hamvoip")));
        QCOMPARE(arrived.size(), 0);
        QCOMPARE(tab.titles(), (QStringList{"PD1ABC", "pd1abcd"}));
        QCOMPARE(tab.count()->text(), QStringLiteral("Result(s): 2"));
        // The notice is polled for, as it may appear after the job has ended. Its text carries
        // SQLite's own message behind the screen's words.
        QTRY_COMPARE(NoticeQueue::of(tab.screen.get()).currentText(),
                     QStringLiteral("Error loading search results: no such table: radioid"));
    }

    void badgeTapOpensRewardOnlyForTheNamedCallsigns()
    {
        TestContext context;
        SearchFixtures::fillAll(context);
        SearchTab tab(context.app());
        tab.search(QStringLiteral("radioid"), QStringLiteral("callsign"), QStringLiteral("*"));
        QSignalSpy eggs(tab.screen.get(), &SearchScreen::easterEggTriggered);

        tab.tapBadge(tab.rowOf(QStringLiteral("PI4VNX")));
        QCOMPARE(eggs.size(), 1);
        // The first emission's first argument, which names the reward.
        QCOMPARE(eggs.first().first().value<Foxhunt::Egg>(), Foxhunt::Egg::ClubRepeater);
        tab.tapBadge(tab.rowOf(QStringLiteral("abc3")));
        tab.tapBadge(tab.rowOf(QStringLiteral("PD1ABC")));
        QCOMPARE(eggs.size(), 1);

        // The badge taps looked nothing up: the first request is the card tap's.
        context.server().route(QStringLiteral("/qrz/PI4VNX"), 200, callsignPage(QString()), "text/html");
        tab.tapCard(tab.rowOf(QStringLiteral("PI4VNX")));
        QTRY_VERIFY(tab.dialog());
        QCOMPARE(tab.dialog()->title(), QStringLiteral("PI4VNX"));
        QCOMPARE(eggs.size(), 1);
        QStringList asked;
        // Only lookups are collected, so other requests to the server do not disturb the
        // comparison. A lookup started by a badge tap would add a second path to the list.
        for (const FixtureServer::Request& request : context.server().requests()) {
            if (request.path.startsWith("/qrz/"))
                asked << QString::fromUtf8(request.path);
        }
        QCOMPARE(asked, QStringList{"/qrz/PI4VNX"});
    }

    void detailsShowThePhotoOrTheStandIn_data()
    {
        QTest::addColumn<QByteArray>("page"); // empty: no page at all (404)
        QTest::addColumn<bool>("photoServed");
        QTest::addColumn<CallsignPhotoView::State>("state");
        // The server's address is not known while the data rows are built, so the link holds a
        // marker that the test replaces once its server runs.
        const QString photo = QStringLiteral("PHOTO");
        QTest::newRow("page with a photo") << callsignPage(photo) << true << CallsignPhotoView::State::Photo;
        // A path alone has to be completed with the server's address before the photo can be
        // fetched.
        QTest::newRow("photo link without host")
            << callsignPage(QStringLiteral("/photos/pd1abc.png")) << true << CallsignPhotoView::State::Photo;
        QTest::newRow("page without the photo cell")
            << QByteArray("<html><body><td id=\"other\"><a href=\"x.png\">x</a></td></body></html>") << true
            << CallsignPhotoView::State::Placeholder;
        QTest::newRow("no such page") << QByteArray() << true << CallsignPhotoView::State::Placeholder;
        // The photo address still answers with status 200, but with HTML, so it is the decoding
        // that fails and not the request.
        QTest::newRow("photo that cannot be loaded")
            << callsignPage(photo) << false << CallsignPhotoView::State::Placeholder;
    }

    void detailsShowThePhotoOrTheStandIn()
    {
        QFETCH(QByteArray, page);
        QFETCH(bool, photoServed);
        QFETCH(CallsignPhotoView::State, state);
        TestContext context;
        SearchFixtures::fillAll(context);
        FixtureServer& server = context.server();
        // Done before the route takes the page. Pages without the marker, the empty one included,
        // stay as they are.
        page.replace("PHOTO", server.url(QStringLiteral("photos/pd1abc.png")).toUtf8());
        if (!page.isEmpty())
            server.route(QStringLiteral("/qrz/PD1ABC"), 200, page, "text/html; charset=utf-8");
        if (photoServed)
            server.route(QStringLiteral("/photos/pd1abc.png"), 200, pngBytes(120, 160), "image/png");
        else
            server.route(QStringLiteral("/photos/pd1abc.png"), 200, "<html>not a picture</html>",
                         "text/html");

        SearchTab tab(context.app());
        tab.search(QStringLiteral("radioid"), QStringLiteral("callsign"), QStringLiteral("PD1ABC"));
        tab.tapCard(0);
        QTRY_VERIFY(tab.dialog());
        OperatorDetailsDialog* dialog = tab.dialog();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->title(), QStringLiteral("PD1ABC"));
        QCOMPARE(dialog->lines(), (QStringList{"Radio ID: 2041001", "First Name: Jan", "City: Utrecht",
                                               "Country: Netherlands"}));
        // Polled, because the photo is a request of its own and may arrive after the dialog has
        // opened with its lines.
        QTRY_COMPARE(dialog->photo()->state(), state);
        if (state == CallsignPhotoView::State::Photo) {
            QCOMPARE(dialog->photo()->image().size(), QSize(120, 160));
        } else {
            QCOMPARE(dialog->photo()->image(), CallsignPhotoView::placeholder());
            // Two null images compare equal, so the check above would also pass if there were no
            // placeholder picture at all.
            QVERIFY(!dialog->photo()->image().isNull());
        }
        QCOMPARE(dialog->photo()->width(), CallsignPhotoView::kWidth);
    }

    void textsFromTheDirectoryShowAsTyped()
    {
        TestContext context;
        SearchFixtures::fill(context, QStringLiteral("radioid"),
                             "[{\"CALLSIGN\":\"PA0HTM\",\"CITY\":\"<i>Ede</i>\",\"COUNTRY\":\"Netherlands\","
                             "\"FIRST_NAME\":\"<b>59</b>\",\"RADIO_ID\":2040001}]");
        SearchTab tab(context.app());
        tab.search(QStringLiteral("radioid"), QStringLiteral("callsign"), QStringLiteral("PA0HTM"));
        tab.tapCard(0);
        QTRY_VERIFY(tab.dialog());
        QVERIFY(hasLabel(tab.dialog(), QStringLiteral("First Name: <b>59</b>")));
        // A QLabel left to choose its own format would take <b>59</b> for markup and show a bold
        // 59. No label in the dialog or on the screen may be in rich text.
        QCOMPARE(richTextLabels(tab.dialog()), QStringList());
        QCOMPARE(richTextLabels(tab.screen.get()), QStringList());
    }

    void unreachableServiceGivesTheStandIn()
    {
        TestContext context;
        SearchFixtures::fillAll(context);
        // The second app context shares the filled documents folder, so the search finds its rows
        // as usual and just the lookup address leads nowhere.
        AppConfig config = TestContext::configFor(context.server());
        config.qrzLookupBase = FixtureServer::unreachableUrl(QStringLiteral("qrz/"));
        QTemporaryDir dir;
        AppContext offline(config, context.documentsDir(),
                           std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.ini"))),
                           std::make_unique<FakeUrlLauncher>());
        SearchTab tab(offline);
        tab.search(QStringLiteral("radioid"), QStringLiteral("callsign"), QStringLiteral("PD1ABC"));
        tab.tapCard(0);
        QTRY_VERIFY(tab.dialog());
        QCOMPARE(tab.dialog()->photo()->state(), CallsignPhotoView::State::Placeholder);
    }

    void detailsOfOtherRows_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        // The same repeater appears twice in this table: found through all tables it has two
        // lines, found in its own directory, further down, it has eight.
        QTest::newRow("all tables, repeater")
            << "lazy"
            << "callsign"
            << "PD1ABC"
            << "/qrz/PI3UTR"
            << "PI3UTR" << QStringList{"Found in rptrs database", "Trustee: PD1ABC"};
        QTest::newRow("empty city left out")
            << "radioid"
            << "callsign"
            << "DL2XYZ"
            << "/qrz/DL2XYZ"
            << "DL2XYZ"
            << QStringList{"Radio ID: 2621003", "First Name: Jürgen", "State: Bayern", "Country: Germany"};
        // The row has no callsign, so the lookup path ends right after /qrz/ and the title is a
        // fixed text.
        QTest::newRow("no callsign") << "radioid"
                                     << "first_name"
                                     << "Nobody"
                                     << "/qrz/"
                                     << "No Callsign"
                                     << QStringList{"Radio ID: 2049999", "First Name: Nobody", "City: Zwolle",
                                                    "Country: Netherlands"};
        QTest::newRow("repeater fields")
            << "repeaters"
            << "callsign"
            << "PI3UTR"
            << "/qrz/PI3UTR"
            << "PI3UTR" << QStringList{"City: Utrecht",       "Country: Netherlands", "Trustee: PD1ABC",
                                       "Frequency: 439.1000", "Offset: -7.600",       "Color Code: 1",
                                       "Timeslot: TS1 TS2",   "Network: BM"};
        // The apostrophe travels percent-encoded as %27 in the path but stays as typed in the
        // title.
        QTest::newRow("callsign with an apostrophe")
            << "radioid"
            << "callsign"
            << "G4O'K"
            << "/qrz/G4O%27K"
            << "G4O'K"
            << QStringList{"Radio ID: 2341004", "First Name: Seán", "City: Leeds", "State: England",
                           "Country: United Kingdom"};
    }

    void detailsOfOtherRows()
    {
        QFETCH(QString, directory);
        QFETCH(QString, type);
        QFETCH(QString, term);
        QFETCH(QString, page);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        TestContext context;
        SearchFixtures::fillAll(context);
        SearchTab tab(context.app());
        tab.search(directory, type, term);
        // "No Callsign" is the dialog's wording and not a value in the model, so that row is found
        // by an empty callsign.
        const int row = tab.rowOf(title == QLatin1String("No Callsign") ? QString() : title);
        QVERIFY(row >= 0);
        tab.tapCard(row);
        QTRY_VERIFY(tab.dialog());
        QCOMPARE(tab.dialog()->title(), title);
        QCOMPARE(tab.dialog()->lines(), lines);
        // No page is routed in this test, so no photo request can follow the lookup and it stays
        // the last one.
        QCOMPARE(context.server().requests().last().path, page.toUtf8());
    }

    // The photo page may take long to come: the tapped card shows a turning mark until the
    // details open.
    void aTappedCardShowsItIsWorkingUntilTheDetailsOpen()
    {
        TestContext context;
        SearchFixtures::fillAll(context);
        FixtureServer& server = context.server();
        server.route(QStringLiteral("/qrz/PD1ABC"), 200, callsignPage(QString()), "text/html");
        // Held before the tap, so that the answer stays out for as long as the test looks at the
        // mark.
        server.hold(QStringLiteral("/qrz/PD1ABC"));
        SearchTab tab(context.app());
        tab.search(QStringLiteral("radioid"), QStringLiteral("callsign"), QStringLiteral("PD1ABC"));
        BusySpinner* mark = tab.list()->findChild<BusySpinner*>("cardBusyMark");
        QVERIFY(mark);
        QVERIFY(!mark->isVisible());
        tab.tapCard(0);
        // Once the request has reached the server, the lookup is surely under way and the mark can
        // be checked without polling.
        QTRY_COMPARE(server.requestsFor(QStringLiteral("/qrz/PD1ABC")).size(), 1);
        QVERIFY(mark->isVisible());
        QVERIFY(mark->isTurning());
        QVERIFY(tab.list()->visualRect(tab.results().index(0)).contains(mark->geometry()));
        QVERIFY(!tab.dialog());

        server.release(QStringLiteral("/qrz/PD1ABC"));
        QTRY_VERIFY(tab.dialog());
        QVERIFY(!mark->isVisible());
    }

    void leavingTheTabDuringTheLookupOpensNothing_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("tab closed") << true;
        QTest::newRow("screen hidden") << false;
    }

    void leavingTheTabDuringTheLookupOpensNothing()
    {
        QFETCH(bool, closed);
        TestContext context;
        SearchFixtures::fillAll(context);
        FixtureServer& server = context.server();
        // The page links to a photo, so a lookup that carried on after the user had left would
        // give itself away by asking for /p.png.
        server.route(QStringLiteral("/qrz/PD1ABC"), 200, callsignPage(server.url(QStringLiteral("p.png"))),
                     "text/html");
        server.hold(QStringLiteral("/qrz/PD1ABC"));
        SearchTab tab(context.app());
        tab.search(QStringLiteral("radioid"), QStringLiteral("callsign"), QStringLiteral("PD1ABC"));
        tab.tapCard(0);
        // The screen is left only after the server has the request; leaving earlier might mean
        // that no lookup was interrupted.
        QTRY_COMPARE(server.requestsFor(QStringLiteral("/qrz/PD1ABC")).size(), 1);

        if (closed)
            tab.screen.reset();
        else
            tab.screen->hide();
        server.release(QStringLiteral("/qrz/PD1ABC"));
        // The checks below are for things that must not happen, so they mean something only once
        // the network has come to rest.
        QVERIFY(networkIdle(context.app().http()));
        QVERIFY(!anyDetailsDialog());
        QVERIFY(server.requestsFor(QStringLiteral("/p.png")).isEmpty());
    }
};

// Widgets need a QApplication, which this macro creates before running the tests. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSearchScreen)
#include "tst_search_screen.moc"
