// Renders the map screens and their details dialogs to PNG files for a look at them without a
// display, with tiles of our own served locally:
//   QT_QPA_PLATFORM=offscreen maps_screenshots OUTPUT_DIR
#include "channels/screens/channel_list_dialog.h"
#include "map_fixtures.h"
#include "maps/screens/hackerspaces_screen.h"
#include "maps/screens/repeaters_book_screen.h"
#include "maps/screens/repeaters_radio_id_screen.h"
#include "maps/screens/tile_map_view.h"
#include "radiodb/database_helper.h"
#include "shell/my_app.h"
#include "support/future_wait.h"
#include "support/screenshots.h"
#include "support/test_context.h"
#include "ui/navigator.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

namespace {

// Runs the event loop for the given time instead of sleeping, so replies from the local tile
// server arrive and the repaints they cause happen before a picture is taken.
void settle(int ms = 600)
{
    QTest::qWait(ms);
}

// The map screen on a window of the size, shown; nothing when the window cannot be shown.
template <typename MapType> MapType* openMap(Navigator& navigator, TestContext& context, QSize size)
{
    // An empty widget serves as the root, so the map is pushed on top of another page. The size is
    // set before the window is shown.
    navigator.setRoot(new QWidget);
    navigator.resize(size);
    navigator.show();
    if (!QTest::qWaitForWindowExposed(&navigator))
        return nullptr;
    // The screen is built only once the window is exposed, so a failed wait returns null without
    // leaving a screen behind.
    auto* screen = new MapType(context.app());
    navigator.push(screen);
    return screen;
}

template <typename MapType>
void shoot(TestContext& context, const QString& dir, const QString& name, QSize size)
{
    Navigator navigator;
    auto* screen = openMap<MapType>(navigator, context, size);
    if (!screen)
        return;
    // A timeout only warns, and the picture is still taken, so a map without markers can be looked
    // at too.
    if (!QTest::qWaitFor([&] { return screen->markerCount() > 0; }, 5000))
        qWarning("no markers on %s", qPrintable(name));
    screen->_onCitySelected(QStringLiteral("Germany"));
    // This move comes after the city selection, so the position and zoom given here are the last
    // ones asked for.
    screen->controller().moveTo({51.2, 7.5}, 7);
    settle(1500);
    saveScreenshot(navigator, dir, name + QStringLiteral(".png"));

    // The marker nearest the middle of the view, tapped.
    auto* view = screen->template findChild<TileMapView*>();
    const QPoint middle(view->width() / 2, view->height() / 2);
    // Probes outward from the middle along the horizontal and vertical axes, with radii 0, 4, 8 up
    // to 196. That is at most 50 rounds of four clicks, and the search ends once a click has
    // opened a dialog.
    for (int radius = 0; radius < 200 && !screen->template findChild<QDialog*>(); radius += 4) {
        for (const QPoint& offset :
             {QPoint(radius, 0), QPoint(-radius, 0), QPoint(0, radius), QPoint(0, -radius)}) {
            QTest::mouseClick(view, Qt::LeftButton, {}, middle + offset);
            // This break leaves the inner loop only; the outer condition then finds the same
            // dialog and stops as well.
            if (screen->template findChild<QDialog*>())
                break;
        }
    }
    settle(300);
    // When no click opened a dialog, the details picture is left out and the map picture stands
    // alone.
    if (auto* dialog = screen->template findChild<QDialog*>()) {
        saveScreenshot(navigator, dir, name + QStringLiteral("_details.png"), dialog);
        dialog->close();
    }
}

// The dialog that writes the repeaters near the pin, over the map it was opened from.
template <typename MapType>
void shootChannelDialog(TestContext& context, const QString& dir, const QString& name, QSize size)
{
    Navigator navigator;
    auto* screen = openMap<MapType>(navigator, context, size);
    if (!screen)
        return;
    screen->_onCitySelected(QStringLiteral("Germany"));
    settle(1000);
    auto* program = screen->template findChild<QPushButton*>(QStringLiteral("programRepeatersButton"));
    if (!program)
        return;
    program->click();
    // Looked up straight after the click, so the button's handler must have created the dialog,
    // without running it in a blocking loop, by the time click() returns.
    ChannelListDialog* dialog = screen->template findChild<ChannelListDialog*>();
    if (!dialog)
        return;
    auto* count = dialog->findChild<QLabel*>(QStringLiteral("selectedRepeaters"));
    // The label starts with "Counting" until the count is known. If the label is not found, the
    // condition stays false and the full five seconds pass before the warning.
    if (!QTest::qWaitFor([&] { return count && !count->text().startsWith(QStringLiteral("Counting")); },
                         5000))
        qWarning("no count in %s", qPrintable(name));
    settle(300);
    saveScreenshot(navigator, dir, name + QStringLiteral(".png"), dialog);
    dialog->close();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Set before the context and the database are made, so standard paths lead to test locations
    // and not to the user's own data.
    QStandardPaths::setTestModeEnabled(true);
    const QString dir = prepareScreenshots(app, argc, argv);

    TestContext context;
    serveFixtureTiles(context.server());
    // The packaged database, with the sample repeaters and hackerspaces.
    const QString copy = context.documentPath(QStringLiteral("packaged.db"));
    // The copy goes into the context's documents, so the install is handed that file and not the
    // packaged one. An empty failure text means success; otherwise the program ends with 1 before
    // any picture is made.
    if (!QFile::copy(QStringLiteral(VORNALIX_PACKAGED_DATABASE), copy) ||
        !failureOf(DatabaseHelper::instance().installDatabaseFile(copy)).isEmpty())
        return 1;

    // Each size gives up to eight pictures, with names such as map_radioid_desktop.png and
    // map_radioid_desktop_details.png. A picture that is left out does not change the exit code.
    for (const auto& [suffix, size] : {std::pair{QStringLiteral("desktop"), QSize(1280, 800)},
                                       std::pair{QStringLiteral("phone"), QSize(412, 860)}}) {
        shoot<RepeatersRadioIDScreen>(context, dir, QStringLiteral("map_radioid_") + suffix, size);
        shoot<RepeatersBookScreen>(context, dir, QStringLiteral("map_repeaterbook_") + suffix, size);
        shoot<HackerspacesScreen>(context, dir, QStringLiteral("map_hackerspaces_") + suffix, size);
        shootChannelDialog<RepeatersRadioIDScreen>(context, dir,
                                                   QStringLiteral("channels_codeplug_") + suffix, size);
        shootChannelDialog<RepeatersBookScreen>(context, dir, QStringLiteral("channels_chirp_") + suffix,
                                                size);
    }
    return 0;
}
