/*
 * Runs the map screens in a test window against a fixture tile server and the local radio
 * database, and checks markers, places, zooming, input, links and tile fetching. A typical test
 * writes rows with seed, opens a screen, waits for its markers, centres the camera on a known
 * point and clicks where that point is projected. The window, navigator, launcher and server are
 * all reached through m_stack, which is built before a test and destroyed after it. Rows therefore
 * have to be seeded before the screen opens, and the camera moved before a position on screen is
 * computed. Two tests near the end leave the screens out and drive TileSource and TileLayer
 * directly with a MapCamera.
 */
#include "map_fixtures.h"
#include "maps/map_places.h"
#include "maps/screens/hackerspaces_screen.h"
#include "maps/screens/repeaters_book_screen.h"
#include "maps/screens/repeaters_radio_id_screen.h"
#include "maps/screens/tile_layer.h"
#include "maps/screens/tile_map_view.h"
#include "maps/tile_source.h"
#include "maps/web_mercator.h"
#include "platform/http_client.h"
#include "radiodb/database_helper.h"
#include "support/future_wait.h"
#include "support/screen_stack.h"
#include "support/test_context.h"
#include "support/test_files.h"
#include "ui/details_dialog.h"
#include "ui/link_label.h"
#include "ui/navigator.h"
#include "ui/notice_queue.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>
#include <SQLiteCpp/Database.h>
#include <algorithm>
#include <memory>

namespace {

// Tests put a marker here and then centre the map on the same point, so the marker lies near the
// middle of the view, well away from the corners.
const GeoPoint kUtrecht{52.09, 5.12};

// Builds one row for the radioidmaps table. The coordinates are QJsonValue rather than double so
// that a test can also pass text or null.
QJsonObject repeater(const QString& callsign, const QJsonValue& lat, const QJsonValue& lng)
{
    QJsonObject row;
    row["locator"] = QString(callsign + "-1");
    row["callsign"] = callsign;
    row["city"] = "Utrecht";
    row["lat"] = lat;
    row["lng"] = lng;
    row["status"] = "No";
    row["color_code"] = 1;
    return row;
}

} // namespace

// Qt Test runs the private slots; a slot ending in _data fills the table for the slot of the same
// name. The helpers above the slots section are plain members, so they are not run as tests.
class TestMapScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenStack> m_stack;

    // Both accessors dereference m_stack, so they are valid only between init and cleanup.
    TestContext& context() { return m_stack->context(); }
    Navigator& navigator() { return m_stack->navigator(); }

    // Writes the rows as a JSON file among the documents and imports it into the table of the same
    // name. A failing check returns from this helper alone: the test is marked failed, but its
    // caller carries on with the next line.
    void seed(const QString& table, const QJsonArray& rows)
    {
        const QString path = context().documentPath(table + ".json");
        QVERIFY(writeFile(path, QJsonDocument(rows).toJson()));
        QCOMPARE(failureOf(DatabaseHelper::instance().updateDatabaseFromFile(table, path)), QString());
    }

    // Returns as soon as the screen is pushed, while its rows may still be loading. Tests that
    // need the markers use openLoaded instead.
    template <typename S> S* open()
    {
        auto* screen = new S(context().app());
        navigator().push(screen);
        return screen;
    }

    // Waits until the screen's rows are in (the marker list always ends with the pin).
    template <typename S> S* openLoaded(qsizetype markers)
    {
        // The count leaves out the pin: two usable rows give a markerCount of 2 and a controller
        // list of 3. After five seconds without a match this only warns and still returns the
        // screen, so the caller's own checks decide the result.
        S* screen = open<S>();
        if (!QTest::qWaitFor([&] { return screen->markerCount() == markers; }, 5000))
            qWarning("the screen shows %lld markers", qlonglong(screen->markerCount()));
        return screen;
    }

    // Tests with a local variable called notice have to write this->notice() to reach this
    // function.
    QString notice() { return NoticeQueue::of(&navigator()).currentText(); }

    // Finds the map widget among the screen's descendants; the result is null if there is none.
    static TileMapView* view(QWidget* screen) { return screen->findChild<TileMapView*>(); }

    // Clicks the map where a point lies.
    static void tapAt(MapScreen* screen, const GeoPoint& point)
    {
        // Goes from latitude and longitude to world coordinates and then to view pixels. The
        // result holds for the current camera only, so move the map first, and to where the point
        // is visible.
        const QPointF at = screen->controller().camera().toScreen(WebMercator::toWorld(point));
        QTest::mouseClick(view(screen), Qt::LeftButton, {}, at.toPoint());
    }

private slots:
    // Sends QStandardPaths to its separate test locations, so the files written here stay out of
    // the user's own folders. It has to happen before the first context is created.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // The fixed size gives the pixel positions used below a known frame. If the window is not
        // exposed, the check fails and Qt Test skips the test function.
        m_stack = std::make_unique<ScreenStack>(QSize(800, 600));
        QVERIFY(m_stack->exposed());
    }

    // Destroys the stack now rather than at the next init, where make_unique would build the new
    // one while the old one was still alive.
    void cleanup() { m_stack.reset(); }

    void rowsWithoutAPositionGetNoMarker()
    {
        // Four rows, two usable: "abc" is no number and null is no position, while the texts
        // "52.3" and "5.3" are read as numbers. The fourth row therefore becomes the marker at
        // index 1.
        seed("radioidmaps", {repeater("PI1AAA", 52.1, 5.1), repeater("PI2BAD", 52.1, "abc"),
                             repeater("PI3NUL", QJsonValue::Null, 5.2), repeater("PI4CCC", "52.3", "5.3")});
        auto* screen = openLoaded<RepeatersRadioIDScreen>(2);
        const QList<MapMarker>& markers = screen->controller().markers();
        QCOMPARE(markers.size(), 3);
        QCOMPARE(markers[1].point, (GeoPoint{52.3, 5.3}));
        // The pin of the chosen place comes last, above the markers, and lets taps through.
        QCOMPARE(markers.last().point, *MapPlaces::find(MapPlaces::repeaterPlaces(), "Select Country"));
        QVERIFY(!markers.last().tappable);
    }

    void noRowsLeaveThePinAlone_data()
    {
        // The flag chooses the screen to open; an empty notice means that none may appear.
        QTest::addColumn<bool>("repeaterBook");
        QTest::addColumn<QString>("notice");
        QTest::newRow("empty table") << false << QString();
        // The app's own tables never include RepeaterBook's: only a complete database file has it.
        QTest::newRow("missing table")
            << true << QString("Error loading map data: no such table: repeaterbookmaps");
    }

    void noRowsLeaveThePinAlone()
    {
        QFETCH(bool, repeaterBook);
        QFETCH(QString, notice);
        // The casts give both branches the common type MapScreen*, without which the conditional
        // expression would not compile.
        MapScreen* screen = repeaterBook ? static_cast<MapScreen*>(open<RepeatersBookScreen>())
                                         : static_cast<MapScreen*>(open<RepeatersRadioIDScreen>());
        // A later read of the store answers after the screen's own, which has then been shown.
        settledAfterEarlierJobs(DatabaseHelper::instance().getRowCount("radioidmaps"));
        // The two counts differ by the pin, which stays even when the table is empty or missing.
        QCOMPARE(screen->markerCount(), 0);
        QCOMPARE(screen->controller().markers().size(), 1);
        // For the empty table this passes at the first look, so it is the wait above that gives an
        // unwanted notice the chance to appear first.
        QTRY_COMPARE(this->notice(), notice);
        QCOMPARE(screen->title(), QString("Repeaters Map"));
    }

    void placesMoveTheMapAtZoomEight()
    {
        auto* screen = open<RepeatersRadioIDScreen>();
        QCOMPARE(screen->selectedPlace(), QString("Select Country"));
        // Moves away in both position and zoom first, so that the values checked next can only
        // come from choosing the place.
        screen->controller().moveTo({10, 10}, 3);
        screen->_onCitySelected("Vienna");
        const GeoPoint vienna = screen->controller().centre();
        QCOMPARE(screen->controller().zoom(), 8.0);
        screen->_onCitySelected("Austria");
        // Austria shares Vienna's centre, so choosing it must leave the map where it is. The
        // centre is compared with a small tolerance for rounding, the pin below with its exact
        // coordinates.
        QVERIFY(std::abs(screen->controller().centre().latitude - vienna.latitude) < 1e-9);
        QVERIFY(std::abs(screen->controller().centre().longitude - vienna.longitude) < 1e-9);
        QCOMPARE(screen->controller().markers().last().point, (GeoPoint{48.2082, 16.3738}));
        // A name that is no place changes nothing.
        screen->_onCitySelected("Atlantis");
        QCOMPARE(screen->selectedPlace(), QString("Austria"));

        auto* spaces = open<HackerspacesScreen>();
        QCOMPARE(spaces->selectedPlace(), QString("Amsterdam"));
        QCOMPARE(spaces->title(), QString("Hackerspaces Map"));
        // Zoom 12 lies above eight, where the first screen started from 3 below it: choosing a
        // place sets the level from either side.
        spaces->controller().moveTo({0, 0}, 12);
        spaces->_onCitySelected("Netherlands");
        QCOMPARE(spaces->controller().zoom(), 8.0);
        QVERIFY(std::abs(spaces->controller().centre().latitude - 52.378244761677685) < 1e-9);
    }

    void zoomButtonsStopAtTheEnds()
    {
        auto* screen = open<RepeatersRadioIDScreen>();
        auto* zoomIn = screen->findChild<QToolButton*>("zoomInButton");
        auto* zoomOut = screen->findChild<QToolButton*>("zoomOutButton");
        // The screen opens at zoom 8, so one click gives 9. The rest sets the map to the ends of
        // the range, 18 and 1, and shows that a further click leaves the level alone.
        zoomIn->click();
        QCOMPARE(screen->controller().zoom(), 9.0);
        screen->controller().moveTo(screen->controller().centre(), 18);
        zoomIn->click();
        QCOMPARE(screen->controller().zoom(), 18.0);
        screen->controller().moveTo(screen->controller().centre(), 1);
        zoomOut->click();
        QCOMPARE(screen->controller().zoom(), 1.0);
        zoomOut->click();
        QCOMPARE(screen->controller().zoom(), 1.0);
    }

    void aTapOnAMarkerShowsItsDetails()
    {
        seed("radioidmaps", {repeater("PI3UTR", kUtrecht.latitude, kUtrecht.longitude)});
        auto* screen = openLoaded<RepeatersRadioIDScreen>(1);
        // Brings the marker to the middle of the view, so that the click at (20, 20) is far from
        // it.
        screen->controller().moveTo(kUtrecht, 10);
        // The pin lies elsewhere; beside the marker nothing happens.
        QTest::mouseClick(view(screen), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!screen->findChild<DetailsDialog*>());
        tapAt(screen, kUtrecht);
        // Looked up without waiting: the dialog must exist as a child of the screen by the time
        // the click returns.
        auto* dialog = screen->findChild<DetailsDialog*>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QString("PI3UTR"));
        // "No" hides the status line.
        QCOMPARE(dialog->lines(), QStringList({"City: Utrecht", "Latitude: 52.09", "Longitude: 5.12",
                                               "Color Code: 1", "Locator: PI3UTR-1"}));
    }

    // RepeaterBook's rows come only with a whole database file: the table is there as the file has it.
    void aRepeaterBookRowShowsItsFlags()
    {
        // Importing even an empty list comes first because OPEN_READWRITE without OPEN_CREATE
        // fails when the database file does not exist yet.
        seed("radioidmaps", {});
        // The Database is a temporary, so its connection closes at the end of this statement,
        // before the screen reads the new table. A single exec runs both the CREATE and the
        // INSERT.
        SQLite::Database(context().documentPath("radio_database.db").toStdString(), SQLite::OPEN_READWRITE)
            .exec("CREATE TABLE repeaterbookmaps (callsign TEXT, lat REAL, lng REAL, frequency REAL,"
                  " operational_status TEXT, dmr TEXT, fm_analog TEXT);"
                  "INSERT INTO repeaterbookmaps VALUES ('PI3UTR', 52.09, 5.12, 430.0375, 'No', 'Yes', 'No')");
        auto* screen = openLoaded<RepeatersBookScreen>(2);
        screen->controller().moveTo(kUtrecht, 10);
        tapAt(screen, kUtrecht);
        auto* dialog = screen->findChild<DetailsDialog*>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QString("PI3UTR"));
        // The flags that are 'No', operational_status and fm_analog, produce no line; dmr is 'Yes'
        // and does.
        QCOMPARE(dialog->lines(),
                 QStringList({"Latitude: 52.09", "Longitude: 5.12", "Frequency: 430.0375", "DMR: Yes"}));
    }

    void aDragIsNoTap()
    {
        seed("radioidmaps", {repeater("PI3UTR", kUtrecht.latitude, kUtrecht.longitude)});
        auto* screen = openLoaded<RepeatersRadioIDScreen>(1);
        screen->controller().moveTo(kUtrecht, 10);
        // Rounded to whole pixels for the mouse events, which is one reason the final position is
        // compared with a tolerance of two pixels.
        const QPoint at = screen->controller().camera().toScreen(WebMercator::toWorld(kUtrecht)).toPoint();
        QTest::mousePress(view(screen), Qt::LeftButton, {}, at);
        QTest::mouseMove(view(screen), at + QPoint(40, 30));
        QTest::mouseRelease(view(screen), Qt::LeftButton, {}, at + QPoint(40, 30));
        // The release ends 50 pixels from the press (40 across, 30 down), so it must count as a
        // drag although it began right on the marker.
        QVERIFY(!screen->findChild<DetailsDialog*>());
        // Projects the same place again with the moved camera: the marker must have followed the
        // pointer by the same 40 and 30 pixels.
        const QPointF moved = screen->controller().camera().toScreen(WebMercator::toWorld(kUtrecht));
        QVERIFY(std::abs(moved.x() - (at.x() + 40)) < 2 && std::abs(moved.y() - (at.y() + 30)) < 2);
    }

    void wheelAndKeysMoveTheMap()
    {
        auto* screen = open<RepeatersRadioIDScreen>();
        TileMapView* map = view(screen);
        MapController& controller = screen->controller();
        // Chosen away from the middle of the map, so that zooming around the cursor can be told
        // apart from zooming around the centre.
        const QPoint cursor(200, 150);
        const QPointF under = controller.camera().toWorld(cursor);
        // An angle delta of 240 is two notches of a common wheel at 120 each; here it takes the
        // map from 8 to 9.
        QWheelEvent wheel(cursor, map->mapToGlobal(cursor), QPoint(), QPoint(0, 240), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(map, &wheel);
        QCOMPARE(controller.zoom(), 9.0);
        // The world point that was under the cursor before the zoom is projected with the new
        // camera and must still lie within half a pixel of the cursor.
        const QPointF after = controller.camera().toScreen(under);
        QVERIFY(std::abs(after.x() - cursor.x()) < 0.5 && std::abs(after.y() - cursor.y()) < 0.5);

        map->setFocus();
        QTest::keyClick(map, Qt::Key_Plus);
        QCOMPARE(controller.zoom(), 10.0);
        // Two steps down from 10 give 8, one less than the level before the plus key.
        QTest::keyClick(map, Qt::Key_Minus);
        QTest::keyClick(map, Qt::Key_Minus);
        QCOMPARE(controller.zoom(), 8.0);
        const QPointF centre = controller.camera().centreWorld();
        QTest::keyClick(map, Qt::Key_Right);
        // World x grows towards the right, so moving right must increase the centre's x.
        QVERIFY(controller.camera().centreWorld().x() > centre.x());
    }

    // Fingers go down one at a time, as they do on a real screen: the widget must hear the
    // second finger of a sequence whose first touch carried one. (A finger that stays put is sent
    // as moved to where it is: the test library misplaces a stationary one.)
    void twoFingersPinchAndPan()
    {
        auto* screen = open<RepeatersRadioIDScreen>();
        TileMapView* map = view(screen);
        MapController& controller = screen->controller();
        QCOMPARE(controller.zoom(), 8.0);
        QPointingDevice* touch = QTest::createTouchDevice();

        // A second finger joins and the two spread to twice their distance: one level in.
        QTest::touchEvent(map, touch).press(0, {300, 300});
        // Each statement sends one touch event, when the temporary sequence is destroyed at its
        // end. Joining two statements into a kept object would change how the events are
        // delivered.
        QTest::touchEvent(map, touch).move(0, {300, 300}).press(1, {400, 300});
        // The distance grows from 100 to 200 pixels. Doubling it is one level, so the zoom goes
        // from 8 to 9.
        QTest::touchEvent(map, touch).move(0, {250, 300}).move(1, {450, 300});
        // The first finger lifts while the second stays in place; this must not add to the zoom
        // already reached.
        QTest::touchEvent(map, touch).release(0, {250, 300}).move(1, {450, 300});
        QTest::touchEvent(map, touch).release(1, {450, 300});
        QVERIFY(std::abs(controller.zoom() - 9.0) < 1e-9);

        // Two fingers moving together pan, and the one left at the end neither pans nor taps.
        const QPointF before = controller.camera().centreWorld();
        QTest::touchEvent(map, touch).press(0, {300, 300});
        QTest::touchEvent(map, touch).move(0, {300, 300}).press(1, {400, 300});
        // Both fingers go down by 80 pixels and stay 100 apart, so the map pans and the zoom holds
        // at 9.
        QTest::touchEvent(map, touch).move(0, {300, 380}).move(1, {400, 380});
        QTest::touchEvent(map, touch).release(1, {400, 380}).move(0, {300, 380});
        const QPointF panned = controller.camera().centreWorld();
        // The finger left over travels 180 pixels up, far enough to count as a drag by itself. The
        // centre must still equal the one noted just before.
        QTest::touchEvent(map, touch).move(0, {300, 200});
        QTest::touchEvent(map, touch).release(0, {300, 200});
        QVERIFY(std::abs(controller.zoom() - 9.0) < 1e-9);
        // Dragging the map down brings what lies further up to the centre, and world y is smaller
        // there.
        QVERIFY(panned.y() < before.y());
        QCOMPARE(controller.camera().centreWorld(), panned);
    }

    void oneFingerDragsAndTaps()
    {
        seed("radioidmaps", {repeater("PI3UTR", kUtrecht.latitude, kUtrecht.longitude)});
        auto* screen = openLoaded<RepeatersRadioIDScreen>(1);
        screen->controller().moveTo(kUtrecht, 10);
        TileMapView* map = view(screen);
        QPointingDevice* touch = QTest::createTouchDevice();
        // Taken before the touches, as the point to press and as the reference for how far the map
        // moved.
        const QPoint at = screen->controller().camera().toScreen(WebMercator::toWorld(kUtrecht)).toPoint();

        QTest::touchEvent(map, touch).press(0, at);
        QTest::touchEvent(map, touch).move(0, at + QPoint(40, 30));
        QTest::touchEvent(map, touch).release(0, at + QPoint(40, 30));
        QVERIFY(!screen->findChild<DetailsDialog*>());
        const QPointF moved = screen->controller().camera().toScreen(WebMercator::toWorld(kUtrecht));
        QVERIFY(std::abs(moved.x() - (at.x() + 40)) < 2 && std::abs(moved.y() - (at.y() + 30)) < 2);

        // The same finger now presses and lifts in one place, at the marker's new position, and
        // this does count as a tap.
        QTest::touchEvent(map, touch).press(0, moved.toPoint());
        QTest::touchEvent(map, touch).release(0, moved.toPoint());
        auto* dialog = screen->findChild<DetailsDialog*>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QString("PI3UTR"));
    }

    void hackerspaceLinks_data()
    {
        // The label is the start of the link's accessible name. An empty opened means that nothing
        // may be launched, an empty notice that none may be shown.
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("notice");
        // The row has no e-mail field at all, whereas its wiki field is present but empty. Both
        // cases end in a notice instead of a launch.
        QTest::newRow("e-mail without a value") << "Email: " << QString() << "Could not launch email client";
        QTest::newRow("mailing list given as a web address")
            << "Mailinglist: "
            << "mailto:https://lists.example/space" << QString();
        QTest::newRow("empty wiki") << "Wiki: " << QString() << "Could not launch Wiki URL";
        QTest::newRow("website") << "Website: "
                                 << "https://space.example" << QString();
    }

    void hackerspaceLinks()
    {
        QFETCH(QString, label);
        QFETCH(QString, opened);
        QFETCH(QString, notice);
        // One row serves all four cases. It has no address or IRC entry either, and the dialog
        // shows those two as "null".
        seed("hackerspaces", {QJsonObject{{"id", 1},
                                          {"name", "Space"},
                                          {"url", "https://space.example"},
                                          {"lat", kUtrecht.latitude},
                                          {"lng", kUtrecht.longitude},
                                          {"contact_wiki", ""},
                                          {"contact_ml", "https://lists.example/space"}}});
        auto* screen = openLoaded<HackerspacesScreen>(1);
        screen->controller().moveTo(kUtrecht, 10);
        tapAt(screen, kUtrecht);
        auto* dialog = screen->findChild<DetailsDialog*>();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QString("Space"));
        QCOMPARE(dialog->lines(), QStringList({"Name: Space", "Address: null", "IRC: null"}));
        // Stays null if no accessible name starts with the label, and the check after the loop
        // then stops the test before the click.
        LinkLabel* link = nullptr;
        for (LinkLabel* candidate : dialog->findChildren<LinkLabel*>()) {
            if (candidate->accessibleName().startsWith(label))
                link = candidate;
        }
        QVERIFY(link);
        QTest::mouseClick(link, Qt::LeftButton);
        // Compares the whole list, so a second launch would fail as well as a wrong address.
        QCOMPARE(context().launcher().opened, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
        QTRY_COMPARE(this->notice(), notice);
        // The dialog stays open either way.
        QVERIFY(dialog->isVisible());
    }

    // A long e-mail or web address is shown whole, on as many lines as it takes within the
    // dialog, and copied whole from its context menu.
    void longLinksWrapWithinTheDialog()
    {
        // Makes the window narrow enough that neither address fits on one line of the dialog.
        m_stack->navigator().resize(412, 860);
        const QString site = "https://hackerspace.example.org/wiki/Hauptseite_des_Vereins/Kontakt";
        const QString mail = "vorstand.und.kontakt@hackerspace-mit-langem-namen.example.org";
        seed("hackerspaces", {QJsonObject{{"id", 1},
                                          {"name", "Space"},
                                          {"url", site},
                                          {"lat", kUtrecht.latitude},
                                          {"lng", kUtrecht.longitude},
                                          {"contact_email", mail}}});
        auto* screen = openLoaded<HackerspacesScreen>(1);
        screen->controller().moveTo(kUtrecht, 10);
        tapAt(screen, kUtrecht);
        auto* dialog = screen->findChild<DetailsDialog*>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        QStringList shown;
        for (LinkLabel* link : dialog->findChildren<LinkLabel*>()) {
            // Skips links other than the two under test. The comparison of the collected texts
            // after the loop makes sure that both were really met.
            if (link->fullText() != site && link->fullText() != mail)
                continue;
            QString text = link->text();
            // U+200B is the zero-width space, an invisible character at which a line may break. It
            // is taken out so that the visible text can be compared with the plain address.
            shown << text.remove(QChar(0x200B));
            QCOMPARE(link->toolTip(), link->fullText());
            // Converts the link's area to the dialog's coordinates, since a widget's own position
            // is relative to its direct parent.
            const QRect within(link->mapTo(dialog, QPoint(0, 0)), link->size());
            QVERIFY2(dialog->rect().contains(within), qPrintable(link->fullText()));
            // More than one and a half line heights means that the text takes at least two lines.
            QVERIFY2(link->height() > 1.5 * link->fontMetrics().height(), qPrintable(link->fullText()));
        }
        // Both lists are sorted, so the order in which the links are found does not matter, while
        // a link shown twice would still be noticed.
        shown.sort();
        QStringList both{site, mail};
        both.sort();
        QCOMPARE(shown, both);

        LinkLabel* link = nullptr;
        for (LinkLabel* candidate : dialog->findChildren<LinkLabel*>()) {
            if (candidate->fullText() == mail)
                link = candidate;
        }
        // Emptied first, so that text left from earlier cannot make the final comparison pass.
        QGuiApplication::clipboard()->clear();
        const QPoint at = link->rect().center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, link->mapToGlobal(at));
        QCoreApplication::sendEvent(link, &menuEvent);
        QMenu* menu = nullptr;
        // The assignment inside the condition is meant: QTRY_VERIFY repeats it until a popup is
        // active, and the cast leaves null for a popup that is no menu.
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        menu->findChild<QAction*>("copyAction")->trigger();
        menu->close();
        QCOMPARE(QGuiApplication::clipboard()->text(), mail);
        // Copying an address must not open it.
        QVERIFY(context().launcher().opened.isEmpty());
    }

    void aLinkThePlatformCannotOpen()
    {
        // Makes the launcher report that the platform could not open the address. It is set before
        // the click that asks for it.
        context().launcher().platformAnswer = false;
        seed("hackerspaces", {QJsonObject{{"id", 1},
                                          {"name", "Space"},
                                          {"url", "https://space.example"},
                                          {"lat", kUtrecht.latitude},
                                          {"lng", kUtrecht.longitude}}});
        auto* screen = openLoaded<HackerspacesScreen>(1);
        screen->controller().moveTo(kUtrecht, 10);
        tapAt(screen, kUtrecht);
        auto* dialog = screen->findChild<DetailsDialog*>();
        QVERIFY(dialog);
        // If no link matched, nothing would be clicked and the wait for the notice would fail.
        for (LinkLabel* link : dialog->findChildren<LinkLabel*>()) {
            if (link->accessibleName().startsWith("Website: "))
                QTest::mouseClick(link, Qt::LeftButton);
        }
        QTRY_COMPARE(notice(), QString("Could not launch Website URL"));
        QVERIFY(context().launcher().opened.isEmpty());
    }

    void aResultAfterTheScreenClosedIsIgnored()
    {
        seed("radioidmaps", {repeater("PI1AAA", 52.1, 5.1)});
        // Opened without waiting for the markers, so that the query may still be running when the
        // screen goes. The QPointer turns null once the screen is destroyed.
        QPointer<RepeatersRadioIDScreen> screen = open<RepeatersRadioIDScreen>();
        navigator().pop();
        // If popping has already destroyed the screen, data() is null, and deleting null does
        // nothing.
        delete screen.data();
        // The query still answers; nothing may be left to receive it.
        settledAfterEarlierJobs(DatabaseHelper::instance().queryAllRows("radioidmaps"));
        QVERIFY(!screen);
    }

    void tilesAreAskedForOnlyWhereTheMapLooks()
    {
        // The route is set up before the screen opens, because the screen asks for its tiles from
        // the start.
        serveFixtureTiles(context().server());
        auto* screen = open<RepeatersRadioIDScreen>();
        // Every tile the map shows, and the ring around it, is asked for at once: the map asks
        // for nothing else once the server has heard of each.
        const auto shown = [screen] {
            // The argument 1 adds one ring of tiles around the visible ones. Sets are used because
            // the order of the requests does not matter.
            QSet<QString> tiles;
            for (const TileSlot& slot : screen->controller().camera().tiles(1))
                tiles << QString("%1/%2/%3").arg(slot.tile.zoom).arg(slot.tile.x).arg(slot.tile.y);
            return tiles;
        };
        const auto asked = [this] {
            QSet<QString> tiles;
            // Splitting "/tiles/a/8/131/84.png" gives an empty part before the first slash, then
            // "tiles" and "a". Dropping these three leaves "8/131/84.png", and cutting four
            // characters leaves "8/131/84", the form that shown() builds.
            for (const FixtureServer::Request& request : context().server().requests())
                tiles << QString::fromUtf8(request.path.split('/').mid(3).join('/')).chopped(4);
            return tiles;
        };
        // Equal sets mean that no tile is missing and that none was asked for beyond the ring.
        QTRY_COMPARE(asked(), shown());
        // The comparison above ignored the subdomain and the file ending, so the full paths are
        // checked here, with three possible ones for a tile.
        QSet<QByteArray> allowed;
        for (const TileSlot& slot : screen->controller().camera().tiles(1)) {
            for (const QString& subdomain : QStringList{"a", "b", "c"})
                allowed << QString("/tiles/%1/%2/%3/%4.png")
                               .arg(subdomain)
                               .arg(slot.tile.zoom)
                               .arg(slot.tile.x)
                               .arg(slot.tile.y)
                               .toUtf8();
        }
        QSet<QByteArray> subdomains;
        for (const FixtureServer::Request& request : context().server().requests()) {
            QVERIFY2(allowed.contains(request.path), request.path.constData());
            // The app's own client fetches them, naming the app as every request does.
            QCOMPARE(request.header("User-Agent"), context().app().http().userAgent());
            // Part 2 of the path is the subdomain. The count of three at the end shows that the
            // requests are spread over a, b and c.
            subdomains << request.path.split('/').value(2);
        }
        QCOMPARE(subdomains.size(), 3);
    }

    // A map left standing while the tile server was away fills in once the server is back,
    // without a pan to ask for its tiles again.
    void tilesGivenUpOnShowOnceTheServerIsBack()
    {
        // Shared between the test and the route's handler, which the server keeps. Changing the
        // value later changes the answers without a new route.
        auto serverBack = std::make_shared<bool>(false);
        context().server().routeUnder("tiles/", [serverBack](const QByteArray& path) {
            return *serverBack ? fixtureTileAnswer(path) : FixtureServer::Response{503, {}, "away"};
        });
        TileSourceSettings settings = TileSourceSettings::from(context().app().config());
        // Short delays let the failing attempts and the following round pass quickly; the other
        // settings stay as the configuration has them.
        settings.firstRetryDelayMs = 10;
        settings.nextRoundDelayMs = 50;
        // Declared before the source whose signal fills it, so it is destroyed after the source
        // and the captured reference stays valid.
        QSet<TileId> givenUp;
        TileSource source(context().app().http(), settings);
        connect(&source, &TileSource::tileFailed, this, [&givenUp](const TileId& tile) { givenUp << tile; });
        TileLayer layer(source, 16 * 1024 * 1024);
        MapCamera camera;
        camera.setViewport(QSizeF(300, 300));
        camera.moveTo(kUtrecht, 6);
        QSet<TileId> asked;
        // The same margin of one ring as in the screen test. The set is used twice: for the tiles
        // that must fail and later for those that must appear.
        for (const TileSlot& slot : camera.tiles(1))
            asked << slot.tile;

        layer.follow(camera);
        // Waits until every tile has been given up on, so that what appears afterwards comes from
        // a later round and not from a first attempt still under way.
        QTRY_COMPARE_WITH_TIMEOUT(givenUp, asked, 20000);
        *serverBack = true;
        const auto allShown = [&] {
            // Nothing here calls follow again, so the tiles must arrive by the layer's and
            // source's own doing.
            return std::ranges::all_of(asked, [&layer](const TileId& tile) { return layer.holds(tile); });
        };
        QTRY_VERIFY_WITH_TIMEOUT(allShown(), 20000);
    }

    // A tile server answers with a picture of any size it likes; only a tile's size (256 pixels,
    // 512 on high-density servers) is decoded and kept, so a hostile or broken server cannot make
    // the window decode and hold pictures many times a tile's memory.
    void onlyTileSizedPicturesAreKept_data()
    {
        // The strip has a tile's width but 4096 rows, so looking at the width alone would let it
        // through.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("kept");
        QTest::newRow("standard tile") << QSize(256, 256) << true;
        QTest::newRow("high-density tile") << QSize(512, 512) << true;
        QTest::newRow("four tiles wide") << QSize(1024, 1024) << false;
        QTest::newRow("a strip") << QSize(256, 4096) << false;
    }
    void onlyTileSizedPicturesAreKept()
    {
        QFETCH(QSize, size);
        QFETCH(bool, kept);
        // A real, readable PNG in every case, so that its size is the only reason left to refuse
        // it.
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&buffer, "PNG"));
        context().server().routeUnder("tiles/", [png](const QByteArray&) {
            return FixtureServer::Response{200, {{"Content-Type", "image/png"}}, png};
        });
        TileSource source(context().app().http(), TileSourceSettings::from(context().app().config()));
        // Room for every tile the camera asks for, at any of these sizes.
        TileLayer layer(source, 256 * 1024 * 1024);
        QSet<TileId> arrived;
        // Qt calls slots in the order they were connected. Connecting after the layer is built
        // means that the layer has dealt with a tile before it is noted here, so this line must
        // stay below the layer.
        connect(&source, &TileSource::tileArrived, this, [&arrived](const TileId& tile) { arrived << tile; });
        MapCamera camera;
        // A view of 100 pixels touches at most two tiles each way, 16 with the ring. At 4 bytes a
        // pixel the largest picture takes 4 MiB, 64 MiB for all, so a tile that is not held was
        // refused and not pushed out for space.
        camera.setViewport(QSizeF(100, 100));
        camera.moveTo(kUtrecht, 3);
        layer.follow(camera);
        // With a margin of 0 the list holds visible tiles only, so the first one is sure to be
        // wanted.
        const TileId shown = camera.tiles(0).first().tile;
        // The layer hears of a tile before this test does.
        QTRY_VERIFY(arrived.contains(shown));
        QCOMPARE(layer.holds(shown), kept);
    }

    void theCreditOpensTheCopyrightPage()
    {
        auto* screen = open<RepeatersRadioIDScreen>();
        auto* credit = screen->findChild<QToolButton*>("mapAttribution");
        QVERIFY(credit);
        QCOMPARE(credit->text(), QString("© OpenStreetMap contributors"));
        credit->click();
        // One click must open the page exactly once, since the whole list is compared.
        QCOMPARE(context().launcher().opened, QList<QUrl>{QUrl("https://www.openstreetmap.org/copyright")});
    }

    // The zoom buttons float above the map's lower right corner; around them the map and its
    // credit must still take clicks, as the window delivers them.
    void besideTheZoomButtonsTheMapTakesInput()
    {
        auto* screen = open<RepeatersRadioIDScreen>();
        // Clicks are sent to the native window, so Qt itself picks the widget under the point.
        // Sent straight to the credit they would arrive even if something covered it.
        QWindow* window = screen->window()->windowHandle();
        auto* credit = screen->findChild<QToolButton*>("mapAttribution");
        // Three pixels from the credit's right end, the part nearest to the zoom buttons.
        const QPoint creditEnd =
            credit->mapTo(screen->window(), QPoint(credit->width() - 3, credit->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, creditEnd);
        QCOMPARE(context().launcher().opened, QList<QUrl>{QUrl("https://www.openstreetmap.org/copyright")});

        auto* zoomIn = screen->findChild<QToolButton*>("zoomInButton");
        // Four pixels beyond the button's lower right corner in both directions, outside the
        // button but close beside it.
        const QPoint besideZoom =
            zoomIn->mapTo(screen->window(), QPoint(zoomIn->width() + 4, zoomIn->height() + 4));
        // childAt gives the topmost widget at that point. It has to be the map or something inside
        // it, not a container around the buttons.
        QWidget* under = screen->window()->childAt(besideZoom);
        QVERIFY(under == view(screen) || view(screen)->isAncestorOf(under));
        QTest::mouseClick(window, Qt::LeftButton, {},
                          zoomIn->mapTo(screen->window(), zoomIn->rect().center()));
        QCOMPARE(screen->controller().zoom(), 9.0);
    }
};

// Supplies main with a QApplication, which widgets need. The moc include after it is required
// because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestMapScreens)
#include "tst_map_screens.moc"
