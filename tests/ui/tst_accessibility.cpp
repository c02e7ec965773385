/*
 * Drives the app's screens and dialogs under Qt Test the way a keyboard or screen-reader user
 * meets them, checking roles, names, Tab order, visible focus marks and key presses. A table row
 * carries a function that opens its subject; the test fetches it, builds a fresh ScreenStack, lets
 * openSettled run it and wait for loading to end, then walks the controls below the widget it
 * returns. Checks of single controls build their widgets by hand instead. Where keys are pressed
 * and focus is followed, the window has to be active first, because Qt reports no focus widget for
 * an inactive application. The walks gather their faults in a list and give the verdict last, so
 * one failing row names them together.
 */
#include "channels/screens/channel_list_dialog.h"
#include "contact/contact_targets.h"
#include "contact/screens/contact_screen.h"
#include "contact/screens/contactonline_screen.h"
#include "contact/screens/contactphone_screen.h"
#include "contact/screens/privacy_screen.h"
#include "contact/screens/service_dialog.h"
#include "contact/screens/testers_screen.h"
#include "foxhunt/egg.h"
#include "foxhunt/screens/easteregg_screen.h"
#include "foxhunt/screens/price_screen.h"
#include "foxhunt/screens/register_screen.h"
#include "foxhunt/screens/reward_screens.h"
#include "foxhunt/screens/winners_screen.h"
#include "info/info_fixtures.h"
#include "info/screens/appinfo_screen.h"
#include "info/screens/full_news_dialog.h"
#include "info/screens/info_screen.h"
#include "info/screens/news_screen.h"
#include "logbook/qso_model.h"
#include "logbook/screens/export_adif_screen.h"
#include "logbook/screens/logbook_edit_screen.h"
#include "logbook/screens/logbook_list_screen.h"
#include "logbook/screens/logbook_screen.h"
#include "logbook/screens/logbook_view_screen.h"
#include "logbook/screens/picker_dialog.h"
#include "logbook/screens/qso_input_screen.h"
#include "maps/screens/hackerspaces_screen.h"
#include "maps/screens/repeaters_book_screen.h"
#include "maps/screens/repeaters_radio_id_screen.h"
#include "radiodb/export_filter.h"
#include "radiodb/screens/count_screen.h"
#include "radiodb/screens/database_screen.h"
#include "radiodb/screens/databasemaint2_screen.h"
#include "radiodb/screens/databasemaint_screen.h"
#include "radiodb/screens/export_filter_dialog.h"
#include "radiodb/screens/export_screen.h"
#include "radiodb/screens/operator_details_dialog.h"
#include "radiodb/screens/search_screen.h"
#include "shell/home_screen.h"
#include "shell/main_screen.h"
#include "shell/my_app.h"
#include "shell/settings_screen.h"
#include "shell/settingsuser_screen.h"
#include "support/accessible_controls.h"
#include "support/screen_stack.h"
#include "ui/action_button.h"
#include "ui/bottom_navigation_bar.h"
#include "ui/link_card.h"
#include "ui/link_label.h"
#include "ui/message_dialog.h"
#include "ui/notice_queue.h"
#include "ui/progress_dialog.h"
#include "ui/scroll_column.h"
#include "ui/share_sheet_dialog.h"
#include "ui/state_view.h"
#include "ui/title_bar.h"
#include "ui/toggle_switch.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <memory>

using namespace AccessibleControls;

// Opens what is to be checked on the stack: a screen pushed on it, or a dialog over it. Answers
// the window part to walk.
using Opener = std::function<QWidget*(ScreenStack&)>;
// Lets the function travel inside a QVariant from the data table to QFETCH. The macro specialises
// a Qt template, so it stands at global scope, outside the unnamed namespace, and ahead of the
// first use of the type in a column.
Q_DECLARE_METATYPE(Opener)

// Makes one control of a shared kind, and the signal its click gives.
struct ControlUnderTest {
    // Owned through the parent given to the maker. It may sit deeper than a direct child: the back
    // arrow and the tab are made inside their bars.
    QWidget* widget;
    // The text that SIGNAL() builds, not a member pointer, so that controls with different
    // signals, clicked(), activated() or toggled(bool), fit one field and one QSignalSpy
    // constructor.
    const char* signal;
};
using ControlMaker = std::function<ControlUnderTest(QWidget* parent)>;
Q_DECLARE_METATYPE(ControlMaker)

namespace {

// For a screen whose construction needs more than a fixed argument list. `make` is copied into the
// opener, which runs only later, in the test, when the data function has long returned. S has to
// be written out at the call, since a lambda does not let the compiler deduce it through
// std::function.
template <typename S> Opener pushed(std::function<S*(ScreenStack&)> make)
{
    return [make](ScreenStack& stack) -> QWidget* { return stack.push(make(stack)); };
}

// Captures nothing: app and navigator come from the stack of the test that runs the opener, so a
// row fetched by several tests builds a new screen for each.
template <typename S> Opener screenOf()
{
    return [](ScreenStack& stack) -> QWidget* { return stack.push(new S(stack.app(), stack.navigator())); };
}

// The same for a constructor that takes the app alone. The screen's constructor decides which
// helper a row uses; one that does not fit fails to compile.
template <typename S> Opener screenWithContext()
{
    return [](ScreenStack& stack) -> QWidget* { return stack.push(new S(stack.app())); };
}

// Answers the dialog rather than the screen under it, so the walks look only at the dialog's own
// controls.
template <typename D> Opener dialog(std::function<D*(ScreenStack&, QWidget*)> make)
{
    return [make](ScreenStack& stack) -> QWidget* {
        // Gives the dialog a real parent window to open over, and the focus a place it could
        // wrongly stay: the Tab walk fails if the keys are still on this screen.
        auto* below = stack.push(new Screen(QStringLiteral("Below"), Screen::BackArrow::Shown));
        D* shown = make(stack, below);
        shown->setAttribute(Qt::WA_DeleteOnClose);
        // show() returns at once. exec() would run its own event loop here, and the test would not
        // get the dialog back until it had closed.
        shown->show();
        return shown;
    };
}

// The dialog a message function opened over the screen.
Opener message(std::function<void(QWidget*)> open)
{
    return [open](ScreenStack& stack) -> QWidget* {
        auto* below = stack.push(new Screen(QStringLiteral("Below"), Screen::BackArrow::Shown));
        open(below);
        // Works only if the message function makes its dialog a descendant of `below` and returns
        // without waiting for an answer. If there is no dialog the null goes back through
        // openSettled and the test's QVERIFY stops on it.
        return below->findChild<QDialog*>();
    };
}

// A screen that reads its content first is walked once the read has ended, whatever it found.
bool settled(QWidget* root)
{
    // Looks at the descendants of the root on every call, so views made while waiting are counted
    // too. A part without any StateView is settled at once, as none_of is true for an empty list.
    const QList<StateView*> views = root->findChildren<StateView*>();
    return std::none_of(views.begin(), views.end(), [](const StateView* view) { return view->isLoading(); });
}

// WCAG's relative luminance of an sRGB colour, and the contrast ratio of two.
double luminance(QRgb rgb)
{
    // Undoes the sRGB curve for one channel of 0 to 255. Dark values lie on a straight line: 10 /
    // 255 = 0.039 gives about 0.003. From 11 (0.043) upwards the power applies, and 255 gives 1.
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white 1. Pure red gives 0.2126.
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// The lighter colour goes on top, so the order of the arguments does not matter and the result is
// at least 1. The 0.05 keeps the divisor above zero: black and white give 1.05 / 0.05 = 21, red
// and white 1.05 / 0.2626, about 4.
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The control and a little room around it, where a mark around it is drawn, as the window shows it.
QImage shownAround(QWidget* control)
{
    constexpr int room = 3;
    // The picture is taken from the window, since a mark drawn outside the control's own rectangle
    // would not be in a grab of the control itself.
    QWidget* window = control->window();
    // A 40 by 20 control at (10, 10) gives an area of 46 by 26 from (7, 7). At (0, 0) the window's
    // edge cuts it to 43 by 23.
    const QRect area = QRect(control->mapTo(window, QPoint(0, 0)), control->size())
                           .adjusted(-room, -room, room, room)
                           .intersected(window->rect());
    // RGB32 holds each pixel in 32 bits, which markedPixels relies on when it reads the rows as
    // QRgb.
    return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// How many pixels change between the two looks by at least 3:1, as a mark of the focus must.
int markedPixels(const QImage& focused, const QImage& unfocused)
{
    // Pictures of different size cannot be laid over each other, and reading both by one size
    // would run past the smaller. The answer 0 makes such a control count as unmarked.
    if (focused.size() != unfocused.size())
        return 0;
    int marked = 0;
    for (int y = 0; y < focused.height(); ++y) {
        const auto* on = reinterpret_cast<const QRgb*>(focused.constScanLine(y));
        const auto* off = reinterpret_cast<const QRgb*>(unfocused.constScanLine(y));
        // Faint changes do not count. Against white, the other look must have a luminance of 0.30
        // or less, as 1.05 / 0.35 = 3; a light grey halo therefore adds nothing.
        for (int x = 0; x < focused.width(); ++x)
            marked += contrast(on[x], off[x]) >= 3.0 ? 1 : 0;
    }
    return marked;
}

// The hidden entrances of the game are found by looking, never by walking the screen.
const QString kHiddenEntrance = QStringLiteral("a hidden entrance: found by looking, not announced by Tab");

} // namespace

// Qt Test runs the private slots as tests and pairs each with the slot of the same name ending in
// _data, whose rows it runs one by one. The helpers under plain `private` are not slots, so they
// are not taken for tests. The class has no fields; what a test opens lives in that test's own
// stack or window.
class TestAccessibility : public QObject {
    Q_OBJECT

private:
    // Every screen and dialog of the app, each with the controls that Tab leaves out and why.
    static void everyScreen()
    {
        // Every row streams its values in the order of these columns, and Qt Test checks their
        // types while the row is filled. A test fetches by name only what it needs, so the name
        // and the mark checks leave the last two columns alone.
        QTest::addColumn<Opener>("open");
        // Object names of controls that may be passed over. A name only excuses: if Tab does reach
        // the control, or no control bears the name, nothing fails.
        QTest::addColumn<QStringList>("untabbed");
        QTest::addColumn<QString>("reason");

        const QStringList none;
        // Set as the navigator's root instead of pushed on it. The lambda is wrapped in Opener
        // because the stream operator stores the exact type it is given, and a bare lambda would
        // not match the column. A tab not named in the list still has to be reached, which keeps
        // the row of tabs from dropping out of the Tab order altogether.
        QTest::newRow("main window") << Opener([](ScreenStack& stack) -> QWidget* {
            auto* main = new MainScreen(stack.app(), stack.navigator());
            stack.navigator().setRoot(main);
            return main;
        }) << QStringList{"tab_Search", "tab_News", "tab_Databases", "tab_Settings", "tab_Contact"}
                                     << QStringLiteral(
                                            "the row of tabs is one stop for Tab, as any list of tabs: "
                                            "the arrows move along it");
        QTest::newRow("home") << screenOf<HomeScreen>() << none << QString();
        QTest::newRow("search") << screenOf<SearchScreen>() << none << QString();
        QTest::newRow("news") << screenOf<NewsScreen>() << QStringList{"easterEggPaw"} << kHiddenEntrance;
        QTest::newRow("databases") << Opener([](ScreenStack& stack) -> QWidget* {
            // With tables to count, so that their cards and update buttons show.
            CountMap rows;
            // Only the key is used: each counted table gets 3 rows.
            for (const auto& [key, table] : TableCounts::countedTables())
                rows.insert(key, 3);
            // Written before the screen is constructed, so that its first read already finds the
            // tables.
            writeRadioDatabase(stack.context().documentPath("radio_database.db"), rows);
            return stack.push(new InfoScreen(stack.app(), stack.navigator()));
        }) << none << QString();
        QTest::newRow("settings") << screenOf<SettingsScreen>() << QStringList{"easterEggGear"}
                                  << kHiddenEntrance;
        QTest::newRow("contact") << screenOf<ContactScreen>() << QStringList{"foxhuntPaw"} << kHiddenEntrance;
        QTest::newRow("user settings") << screenOf<SettingsUserScreen>() << none << QString();
        QTest::newRow("database") << screenOf<DatabaseScreen>() << none << QString();
        QTest::newRow("maintenance") << screenOf<DatabaseMaintScreen>() << none << QString();
        QTest::newRow("maintenance 2") << screenWithContext<DatabaseMaint2Screen>() << none << QString();
        QTest::newRow("export") << screenWithContext<ExportScreen>() << none << QString();
        // Constructed without app or navigator, so neither of the shorter helpers fits.
        QTest::newRow("users per country")
            << pushed<CountScreen>([](ScreenStack&) { return new CountScreen; }) << none << QString();
        QTest::newRow("logbook") << screenOf<LogbookScreen>() << none << QString();
        QTest::newRow("logbook list") << screenOf<LogbookListScreen>() << none << QString();
        QTest::newRow("logbook view") << screenOf<LogbookViewScreen>() << none << QString();
        QTest::newRow("qso input") << screenOf<QSOInputScreen>() << none << QString();
        // The record is made here and handed straight to the constructor; the row writes nothing
        // to a logbook first.
        QTest::newRow("qso edit") << pushed<LogbookEditScreen>([](ScreenStack& stack) {
            QSO qso;
            qso.id = 1;
            qso.callsign = QStringLiteral("PD1ABC");
            return new LogbookEditScreen(stack.app(), stack.navigator(), qso);
        }) << none << QString();
        QTest::newRow("export adif") << screenOf<ExportAdifScreen>() << QStringList{"databasePathCard"}
                                     << QStringLiteral("the card of the log's path only informs: it is read, "
                                                       "not pressed");
        // One text for the three map rows, whose zoom buttons bear the same object names.
        const QString mapKeys = QStringLiteral("the map keeps the keyboard: its + and - keys zoom it");
        QTest::newRow("repeaters book") << screenWithContext<RepeatersBookScreen>()
                                        << QStringList{"zoomInButton", "zoomOutButton"} << mapKeys;
        QTest::newRow("repeaters radioid") << screenWithContext<RepeatersRadioIDScreen>()
                                           << QStringList{"zoomInButton", "zoomOutButton"} << mapKeys;
        QTest::newRow("hackerspaces") << screenWithContext<HackerspacesScreen>()
                                      << QStringList{"zoomInButton", "zoomOutButton"} << mapKeys;
        QTest::newRow("app info") << screenWithContext<AppInfoScreen>() << none << QString();
        QTest::newRow("privacy") << pushed<PrivacyScreen>([](ScreenStack&) { return new PrivacyScreen; })
                                 << none << QString();
        QTest::newRow("testers") << pushed<TestersScreen>([](ScreenStack&) { return new TestersScreen; })
                                 << none << QString();
        QTest::newRow("contact online") << pushed<ContactOnlineScreen>([](ScreenStack& stack) {
            return new ContactOnlineScreen(stack.app().urlLauncher(),
                                           ContactTargets::onlineTargets(stack.app().config()));
        }) << none << QString();
        QTest::newRow("contact phone") << pushed<ContactPhoneScreen>([](ScreenStack& stack) {
            return new ContactPhoneScreen(stack.app().urlLauncher(),
                                          ContactTargets::phoneServices(stack.app().config()));
        }) << none << QString();
        QTest::newRow("foxhunt") << screenOf<EasterEggScreen>() << none << QString();
        QTest::newRow("foxhunt register") << screenOf<RegisterScreen>() << none << QString();
        QTest::newRow("foxhunt winners") << screenWithContext<WinnersScreen>() << none << QString();
        QTest::newRow("foxhunt price") << screenOf<PriceScreen>() << none << QString();
        // The function pushes the screen itself, so the row picks it up from the top of the stack
        // afterwards.
        QTest::newRow("foxhunt reward") << Opener([](ScreenStack& stack) -> QWidget* {
            openRewardScreen(Foxhunt::Egg::Maker, stack.app(), stack.navigator());
            return stack.top();
        }) << none << QString();

        QTest::newRow("operator details") << dialog<OperatorDetailsDialog>([](ScreenStack& stack,
                                                                              QWidget* below) {
            return new OperatorDetailsDialog(QStringLiteral("PD1ABC"), QUrl(), stack.app().http(), below);
        }) << none << QString();
        QTest::newRow("export filter") << dialog<ExportFilterDialog>([](ScreenStack&, QWidget* below) {
            return new ExportFilterDialog(ExportFilter{}, below);
        }) << none << QString();
        // Both choices are listed although one of them is a Tab stop, so the row holds whichever
        // format is the chosen one.
        QTest::newRow("channel list")
            << dialog<ChannelListDialog>([](ScreenStack& stack, QWidget* below) {
                   return new ChannelListDialog(stack.app().preferences(), placeAt(GeoPoint{52.09, 5.12}),
                                                RepeaterSource::RadioId, below);
               })
            << QStringList{"chirpChoice", "qdmrChoice"}
            << QStringLiteral("the two formats are one group of radio buttons: Tab stops on the chosen "
                              "one, the arrows choose the other");
        // first() needs a list with at least one entry, so the config the stack's app reads must
        // name a phone service.
        QTest::newRow("phone service") << dialog<ServiceDialog>([](ScreenStack& stack, QWidget* below) {
            return new ServiceDialog(stack.app().urlLauncher(),
                                     ContactTargets::phoneServices(stack.app().config()).first(), below);
        }) << none << QString();
        QTest::newRow("full news") << dialog<FullNewsDialog>([](ScreenStack&, QWidget* below) {
            return new FullNewsDialog(QStringLiteral("News of the day, with a link: https://vornalix.org"),
                                      below);
        }) << none << QString();
        // The qt_calendar names are those Qt's calendar widget gives its inner buttons. They have
        // to match Qt's spelling, or the buttons are reported as not reached.
        QTest::newRow("date picker") << dialog<PickerDialog>([](ScreenStack&, QWidget* below) {
            return PickerDialog::forDate(below);
        })
                                     << QStringList{"qt_calendar_prevmonth", "qt_calendar_nextmonth",
                                                    "qt_calendar_monthbutton", "qt_calendar_yearbutton"}
                                     << QStringLiteral(
                                            "the calendar's own month and year buttons: Page Up and "
                                            "Page Down change the month, Ctrl with them the year");
        QTest::newRow("time picker") << dialog<PickerDialog>([](ScreenStack&, QWidget* below) {
            return PickerDialog::forTime(below);
        }) << none << QString();
        QTest::newRow("share sheet") << dialog<ShareSheetDialog>([](ScreenStack&, QWidget* below) {
            return new ShareSheetDialog(QStringLiteral("/tmp/log.adi"), QStringLiteral("My log"), below);
        }) << none << QString();
        QTest::newRow("progress") << dialog<ProgressDialog>([](ScreenStack&, QWidget* below) {
            return new ProgressDialog(QStringLiteral("Updating"), 10, 100, below);
        }) << none << QString();
        QTest::newRow("message") << message([](QWidget* below) {
            showMessage(below, QStringLiteral("Title"), QStringLiteral("Text"), QStringLiteral("OK"));
        }) << none << QString();
        // The action to confirm is empty, since the walks press Tab and never the button.
        QTest::newRow("confirmation") << message([](QWidget* below) {
            askToConfirm(below, QStringLiteral("Title"), QStringLiteral("Text"), QStringLiteral("Delete"),
                         [] {});
        }) << none << QString();
    }

    // Opens the row's screen on a fresh stack, shown and settled.
    static QWidget* openSettled(ScreenStack& stack, const Opener& open)
    {
        // Answers null when the opener gave nothing or the loading did not end in time. It cannot
        // use QVERIFY itself, because that macro returns without a value; each caller therefore
        // checks the result before using it.
        QWidget* root = open(stack);
        if (!root)
            return nullptr;
        // The order matters for dialogs: the navigator's window first, then the dialog as a window
        // of its own, so that the dialog ends up with the keys. A pushed screen is no window and
        // is served by the first call.
        stack.navigator().activateWindow();
        if (root->isWindow())
            root->activateWindow();
        // Runs the event loop while it waits, which lets the reading finish; qWaitFor gives up
        // after its default of five seconds.
        if (!QTest::qWaitFor([&] { return settled(root); }))
            return nullptr;
        // Handles what the end of the loading has queued, such as new layouts, before sizes and
        // visibility are looked at.
        QCoreApplication::processEvents();
        return root;
    }

private slots:
    // The app's own look: its style draws the focus marks.
    void initTestCase() { MyApp::applyTheme(*qApp); }

    // Collects two kinds of fault per control, so a control with neither a proper role nor a name
    // appears twice in the message.
    void everyControlHasARoleAndAName_data() { everyScreen(); }
    void everyControlHasARoleAndAName()
    {
        QFETCH(Opener, open);
        ScreenStack stack;
        QWidget* root = openSettled(stack, open);
        QVERIFY(root);
        const QList<QWidget*> controls = shownControls(root);
        QStringList faults;
        for (QWidget* control : controls) {
            // The role is printed as its number in the QAccessible::Role enumeration.
            if (!isControlRole(roleOf(control)))
                faults << describe(control) + QStringLiteral(": role ") + QString::number(roleOf(control));
            if (nameOf(control).isEmpty())
                faults << describe(control) + QStringLiteral(": no name");
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // Tab is pressed from the control that has the focus at opening until the round is back there,
    // and each focus holder is noted. The shown controls are then compared with that set, less the
    // disabled ones and those the row excuses.
    void tabReachesEveryControl_data() { everyScreen(); }
    void tabReachesEveryControl()
    {
        QFETCH(Opener, open);
        QFETCH(QStringList, untabbed);
        QFETCH(QString, reason);
        ScreenStack stack;
        QWidget* root = openSettled(stack, open);
        QVERIFY(root);
        QVERIFY(QTest::qWaitForWindowActive(root->window()));
        const QList<QWidget*> controls = shownControls(root);
        // Nothing to reach is a pass. This comes before the focus check, because a screen without
        // controls need not give the focus to anything.
        if (controls.isEmpty())
            return;
        QWidget* start = QApplication::focusWidget();
        // The focus may be on the root itself or inside it. For a dialog, this catches keys that
        // stayed on the screen underneath.
        QVERIFY2(start && (start == root || root->isAncestorOf(start)), "the opened screen has no focus");

        // Round the screen once: a control may keep the focus for a few presses (a time field
        // moves from the hours to the minutes first).
        QSet<QWidget*> reached{start};
        QWidget* at = start;
        // Tells a start that keeps the focus from a round completed. If A takes two presses, the
        // focus goes A, B, C, A: after the first press `left` is still false and the walk goes on,
        // and after the fourth it is true and the walk ends.
        bool left = false;
        // The 300 presses bound a round that never returns to its start, for instance when the
        // focus is caught by a later control. A null focus ends the loop before the next key would
        // be sent to it.
        for (int step = 0; step < 300 && at && !(left && at == start); ++step) {
            QTest::keyClick(at, Qt::Key_Tab);
            at = QApplication::focusWidget();
            left = left || at != start;
            reached << at;
        }
        QStringList missed;
        for (QWidget* control : controls) {
            // A control made of parts counts as reached when the focus is on one of the parts.
            const bool inside = std::any_of(reached.begin(), reached.end(), [control](QWidget* focused) {
                return focused == control || control->isAncestorOf(focused);
            });
            // Qt's Tab passes over disabled widgets, so they are not demanded here.
            if (!inside && control->isEnabled() && !untabbed.contains(control->objectName()))
                missed << describe(control);
        }
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QStringLiteral("; "))));
        // Keeps the table honest: a row that excuses a control must say why, even when nothing was
        // missed.
        for (const QString& name : untabbed)
            QVERIFY2(!reason.isEmpty(), qPrintable(name + QStringLiteral(" is left out without a reason")));
    }

    // Wherever Tab goes, the control it reaches shows it: a mark that differs from its unfocused
    // look by at least 3:1, over at least as many pixels as a one-unit line twice along its
    // shorter side.
    void everyFocusedControlShowsAMark_data() { everyScreen(); }
    // Takes two pictures of each control that Tab lands on, one with the focus and one without,
    // and counts the pixels that differ strongly enough. A control Tab does not land on is not
    // judged here; that is the task of tabReachesEveryControl.
    void everyFocusedControlShowsAMark()
    {
        QFETCH(Opener, open);
        ScreenStack stack;
        QWidget* root = openSettled(stack, open);
        QVERIFY(root);
        QVERIFY(QTest::qWaitForWindowActive(root->window()));
        const QList<QWidget*> controls = shownControls(root);
        if (controls.isEmpty())
            return;
        // The pointer away from every control: hovering is a look of its own.
        QCursor::setPos(root->window()->mapToGlobal(QPoint(-500, -500)));
        // Lets the controls drop a hover look before the first picture is taken.
        QCoreApplication::processEvents();
        QStringList unmarked;
        QSet<QWidget*> seen;
        QWidget* at = QApplication::focusWidget();
        // Does not stop at the start: repeats are skipped through `seen`, and the control focused
        // at opening gets its pictures when the round comes back to it. At most 120 presses are
        // made.
        for (int step = 0; step < 120 && at; ++step) {
            QTest::keyClick(at, Qt::Key_Tab);
            at = QApplication::focusWidget();
            // A focus outside the opened part is not judged, but the walk goes on through it. A
            // null focus ends the loop at its condition.
            if (!at || seen.contains(at) || !(at == root || root->isAncestorOf(at)))
                continue;
            seen << at;
            // Tab may stop on a widget that shownControls does not list; no mark is demanded of
            // it.
            if (!controls.contains(at))
                continue;
            // The repaint, and any scrolling that brings the control into view, must be done
            // before the picture, or the two would differ by more than the focus.
            QCoreApplication::processEvents();
            const QImage focused = shownAround(at);
            at->clearFocus();
            QCoreApplication::processEvents();
            const QImage unfocused = shownAround(at);
            // Gives the focus back so that the next Tab goes on from this control; after
            // clearFocus alone the walk would lose its place.
            at->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            // A 24 by 24 icon button needs 48 pixels and a 200 by 40 card 80. The cap of 60 limits
            // the demand on large controls to 120.
            const int needed = 2 * std::min({at->width(), at->height(), 60});
            const int marked = markedPixels(focused, unfocused);
            if (marked < needed)
                unmarked << describe(at) + QStringLiteral(" (%1 of %2)").arg(marked).arg(needed);
        }
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QStringLiteral("; "))));
    }

    // A dialog opens with the keys on its first control, so that what is typed at once lands there
    // rather than nowhere; a field of text takes what is typed.
    void everyDialogOpensWithTheKeysOnItsFirstControl_data()
    {
        QTest::addColumn<Opener>("open");
        // The object name the first control must have, or empty where only its place in the focus
        // chain is checked. Qt Test takes a plain literal into a QString column.
        QTest::addColumn<QString>("first");
        QTest::newRow("choose users") << dialog<ExportFilterDialog>([](ScreenStack&, QWidget* below) {
            return new ExportFilterDialog(ExportFilter{}, below);
        }) << "countrySearch";
        QTest::newRow("program these repeaters")
            << dialog<ChannelListDialog>([](ScreenStack& stack, QWidget* below) {
                   return new ChannelListDialog(stack.app().preferences(), placeAt(GeoPoint{52.09, 5.12}),
                                                RepeaterSource::RadioId, below);
               })
            << QString();
        QTest::newRow("phone service") << dialog<ServiceDialog>([](ScreenStack& stack, QWidget* below) {
            return new ServiceDialog(stack.app().urlLauncher(),
                                     ContactTargets::phoneServices(stack.app().config()).first(), below);
        }) << QString();
        QTest::newRow("date picker") << dialog<PickerDialog>([](ScreenStack&, QWidget* below) {
            return PickerDialog::forDate(below);
        }) << QString();
        QTest::newRow("time picker") << dialog<PickerDialog>([](ScreenStack&, QWidget* below) {
            return PickerDialog::forTime(below);
        }) << "timePickerEdit";
        QTest::newRow("share sheet") << dialog<ShareSheetDialog>([](ScreenStack&, QWidget* below) {
            return new ShareSheetDialog(QStringLiteral("/tmp/log.adi"), QStringLiteral("My log"), below);
        }) << QString();
        QTest::newRow("message") << message([](QWidget* below) {
            showMessage(below, QStringLiteral("Title"), QStringLiteral("Text"), QStringLiteral("OK"));
        }) << QString();
    }
    // Works out from the focus chain which widget Tab would come to first, then demands that the
    // focus is already there. The chain and not the table decides, so a row without a name is a
    // full check too.
    void everyDialogOpensWithTheKeysOnItsFirstControl()
    {
        QFETCH(Opener, open);
        QFETCH(QString, first);
        ScreenStack stack;
        QWidget* shown = openSettled(stack, open);
        QVERIFY(shown);
        // Activation arrives through the event loop, hence the retries. The comparison is with the
        // opened widget itself, so a row here must open a window of its own.
        QTRY_COMPARE(QApplication::activeWindow(), shown);
        QWidget* expected = nullptr;
        // The focus chain is a ring, so coming back to the dialog means that nothing in it takes
        // Tab.
        for (QWidget* widget = shown->nextInFocusChain(); widget && widget != shown && !expected;
             widget = widget->nextInFocusChain()) {
            // Scroll areas accept the focus by default in order to scroll by keys. They are left
            // out because a control inside should have the keys, not the area around it.
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(shown) && widget->isEnabled() &&
                !qobject_cast<QScrollArea*>(widget))
                expected = widget;
        }
        QVERIFY(expected);
        if (!first.isEmpty())
            QCOMPARE(expected->objectName(), first);
        QWidget* focused = QApplication::focusWidget();
        // The focus may sit on a part inside the expected control. If nothing has the focus the
        // check fails as well, and the dialog is described in its place, so that describe is not
        // handed a null.
        QVERIFY2(focused == expected || expected->isAncestorOf(focused),
                 qPrintable(describe(focused ? focused : shown) + " instead of " + describe(expected)));
        // The keys go to whatever has the focus and the text is read from the expected field, so
        // the match proves that the typing landed there. The field must start out empty, or its
        // text would be more than "Ger".
        if (auto* field = qobject_cast<QLineEdit*>(expected)) {
            QTest::keyClicks(QApplication::focusWidget(), "Ger");
            QCOMPARE(field->text(), QString("Ger"));
        }
    }

    // On the menus of the app, Tab reaches each card and Enter on it does what a click does: the
    // same screen opened, the same dialog or the same address launched. (The database menus start
    // downloads, which a second press finds running: their cards are covered by the walk above.)
    void enterOnACardDoesWhatAClickDoes_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::newRow("settings") << screenOf<SettingsScreen>();
        QTest::newRow("logbook") << screenOf<LogbookScreen>();
        QTest::newRow("contact") << screenOf<ContactScreen>();
        QTest::newRow("contact online") << pushed<ContactOnlineScreen>([](ScreenStack& stack) {
            return new ContactOnlineScreen(stack.app().urlLauncher(),
                                           ContactTargets::onlineTargets(stack.app().config()));
        });
    }
    // Presses each card twice, first by mouse and then by Return, and compares what each press
    // left behind as a list of texts. The comparison is fair only because `outcome` puts the
    // screen back to its starting state after each press.
    void enterOnACardDoesWhatAClickDoes()
    {
        QFETCH(Opener, open);
        ScreenStack stack;
        QWidget* screen = openSettled(stack, open);
        QVERIFY(screen);
        QVERIFY(QTest::qWaitForWindowActive(&stack.navigator()));
        // The level to return to. Anything above it was opened by a press; the screen under test
        // itself must stay.
        const int depth = stack.navigator().depth();
        const QList<LinkCard*> found = screen->findChildren<LinkCard*>();
        // QPointer turns null when its card is deleted. Plain pointers would dangle after a press
        // that rebuilds the screen.
        const QList<QPointer<LinkCard>> cards(found.begin(), found.end());
        // Without cards the loop below would pass having checked nothing.
        QVERIFY(!cards.isEmpty());

        // What pressing the card left behind, undone afterwards so the next press starts alike.
        const auto outcome = [&]() {
            QStringList seen;
            if (stack.navigator().depth() > depth)
                seen << "screen: " + stack.top()->title();
            // Goes through all top-level windows, so a dialog is found whatever its parent is.
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (qobject_cast<QDialog*>(window) && window->isVisible())
                    seen << "dialog: " + window->windowTitle();
            }
            // as_const keeps the loop from detaching a shared Qt list. The addresses are cleared
            // below, so that the next press reports only its own.
            for (const QUrl& url : std::as_const(stack.context().launcher().opened))
                seen << "launched: " + url.toString();
            stack.context().launcher().opened.clear();
            for (QWidget* window : QApplication::topLevelWidgets()) {
                // reject() closes as a cancel would, so what the dialog offers is not accepted.
                if (auto* shown = qobject_cast<QDialog*>(window); shown && shown->isVisible())
                    shown->reject();
            }
            // If the screen lies at depth 1 and a press has pushed another, the depth is 2 and one
            // pop restores it.
            while (stack.navigator().depth() > depth)
                stack.navigator().pop();
            // Read after the dialogs and screens have closed, so a notice raised by their closing
            // is part of the outcome. It is dismissed next, or it would be counted again for the
            // following press.
            NoticeQueue& notices = NoticeQueue::of(&stack.navigator());
            if (!notices.currentText().isEmpty())
                seen << "notice: " + notices.currentText();
            notices.dismissCurrent();
            // The window has the keys again once a dialog over it has gone.
            stack.navigator().activateWindow();
            // The result is dropped on purpose: QVERIFY cannot stand in a lambda that returns a
            // value. If the window stays inactive, the Tab walk that follows does not find its
            // card.
            [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&stack.navigator());
            QCoreApplication::processEvents();
            return seen;
        };

        for (const QPointer<LinkCard>& card : cards) {
            // A press may rebuild the screen's cards (a choice made): those gone are not pressed.
            if (!card || !card->isVisibleTo(screen) || !card->isEnabled())
                continue;
            // Copied before the press, since the card may be gone when a message needs its title.
            const QString title = card->title();
            QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
            const QStringList clicked = outcome();
            // A card that vanished through its own click has done something, even with nothing
            // opened or launched.
            QVERIFY2(!clicked.isEmpty() || !card, qPrintable(title + " does nothing when clicked"));
            // There is nothing left to press by key, so the comparison is skipped for this card.
            if (!card)
                continue;

            // Reached by Tab from the screen's first control, as a keyboard user reaches it.
            QWidget* at = QApplication::focusWidget();
            // Needs no press if the card already has the focus, and gives up after 100.
            for (int step = 0; step < 100 && at && at != card; ++step) {
                QTest::keyClick(at, Qt::Key_Tab);
                at = QApplication::focusWidget();
            }
            QVERIFY2(at == card, qPrintable(title + " is not reached by Tab"));
            QTest::keyClick(card, Qt::Key_Return);
            // The lists must agree in content and order. A key that opens the right screen but
            // also launches an address fails.
            QCOMPARE(outcome(), clicked);
        }
    }

    // Every kind of control the screens are built from answers Enter, Return and Space as it
    // answers a click.
    void keysPressAsAClickDoes_data()
    {
        // A row gives the maker, not a finished widget, so that the control is built inside the
        // test and belongs to its window.
        QTest::addColumn<ControlMaker>("make");
        QTest::newRow("action button") << ControlMaker([](QWidget* parent) {
            QPushButton* button = actionButton("action", "Export", "save", Qt::blue, 40);
            // actionButton takes no parent, so ownership passes to the window here and the button
            // is deleted with it.
            button->setParent(parent);
            return ControlUnderTest{button, SIGNAL(clicked())};
        });
        QTest::newRow("text button") << ControlMaker([](QWidget* parent) {
            QPushButton* button = textButton("text", "Close");
            button->setParent(parent);
            return ControlUnderTest{button, SIGNAL(clicked())};
        });
        QTest::newRow("icon button") << ControlMaker([](QWidget* parent) {
            QToolButton* button = iconButton("icon", "update", Qt::red, 24, "Update");
            button->setParent(parent);
            return ControlUnderTest{button, SIGNAL(clicked())};
        });
        QTest::newRow("floating icon button") << ControlMaker([](QWidget* parent) {
            QToolButton* button = floatingIconButton("zoom", "add", 40, "Zoom in");
            button->setParent(parent);
            button->setFocusPolicy(Qt::StrongFocus);
            return ControlUnderTest{button, SIGNAL(clicked())};
        });
        QTest::newRow("back arrow") << ControlMaker([](QWidget* parent) {
            auto* bar = new TitleBar("Title", true, parent);
            return ControlUnderTest{bar->findChild<QToolButton*>("backButton"), SIGNAL(clicked())};
        });
        QTest::newRow("title bar button") << ControlMaker([](QWidget* parent) {
            QToolButton* button = TitleBar::labelledButton("add", "Add", "add");
            button->setParent(parent);
            return ControlUnderTest{button, SIGNAL(clicked())};
        });
        QTest::newRow("link card") << ControlMaker([](QWidget* parent) {
            return ControlUnderTest{new LinkCard("storage", "Database", "Search the tables", parent),
                                    SIGNAL(activated())};
        });
        QTest::newRow("link") << ControlMaker([](QWidget* parent) {
            return ControlUnderTest{new LinkLabel("https://vornalix.org", parent), SIGNAL(activated())};
        });
        QTest::newRow("toggle") << ControlMaker([](QWidget* parent) {
            // Each press flips the switch, so each gives exactly one toggled signal, whichever way
            // it goes.
            return ControlUnderTest{new ToggleSwitch("Show the map", parent), SIGNAL(toggled(bool))};
        });
        QTest::newRow("tab") << ControlMaker([](QWidget* parent) {
            auto* bar = new BottomNavigationBar({{"Home", "home"}, {"Search", "search"}}, parent);
            return ControlUnderTest{bar->button(1), SIGNAL(clicked())};
        });
    }
    // Counts the signals of one control through five presses: the click makes 1, Return 2, Enter
    // 3, Space 4 and the accessibility action 5. The counts are exact, so a key that presses twice
    // fails just as one that does nothing.
    void keysPressAsAClickDoes()
    {
        QFETCH(ControlMaker, make);
        QWidget window;
        new QVBoxLayout(&window);
        const ControlUnderTest control = make(&window);
        // The layout makes the control a direct child of the window. A back arrow or a tab is
        // thereby taken out of its bar and tested on its own.
        window.layout()->addWidget(control.widget);
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy pressed(control.widget, control.signal);

        // Taken after the window is shown, when the layout has given the control its final size.
        const QPoint centre = control.widget->rect().center();
        QTest::mouseClick(control.widget, Qt::LeftButton, {}, centre);
        QCOMPARE(pressed.count(), 1);
        control.widget->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(control.widget->hasFocus());
        int expected = 1;
        // Return on the main keys and Enter on the number pad are different key codes, and a
        // control that handles just one of them would fail here.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            QTest::keyClick(control.widget, key);
            // QCOMPARE evaluates its arguments once, so the count to expect rises by one for each
            // key.
            QCOMPARE(pressed.count(), ++expected);
        }
        // Assistive technology presses it as a click does.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control.widget);
        // actionInterface() is null for a control that offers no actions to assistive technology.
        QVERIFY(face && face->actionInterface());
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Qt's own buttons show the press a moment before they click.
        ++expected;
        // QTRY_COMPARE evaluates its arguments again at each retry, which is why the count is
        // raised beforehand and not inside the macro.
        QTRY_COMPARE(pressed.count(), expected);
    }

    // A card is one control to a screen reader: named by its title, described by its subtitle,
    // with its icon and labels not read again as parts of their own.
    void aCardIsOneNamedButton()
    {
        // Lives on the stack and is never shown: its accessible interface can be asked without a
        // window.
        LinkCard card("storage", "Database", "Search the tables");
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&card);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Button);
        QCOMPARE(face->text(QAccessible::Name), QString("Database"));
        QCOMPARE(face->text(QAccessible::Description), QString("Search the tables"));
        // The icon and the labels are child widgets of the card, yet they must not appear as
        // children in the accessible tree, or the title would be read twice.
        QCOMPARE(face->childCount(), 0);
        QVERIFY(face->state().focusable);

        // Asks for the icon directly, past the card. Even then it must report itself invisible and
        // without a name.
        QAccessibleInterface* icon =
            QAccessible::queryAccessibleInterface(card.findChild<QWidget*>("linkCardIcon"));
        QVERIFY(icon);
        QVERIFY(icon->state().invisible);
        QVERIFY(icon->text(QAccessible::Name).isEmpty());
    }

    // Checks the structure that assistive technology sees: a list of tabs with the selection on
    // the current one alone. With index 1 set, the tabs must answer not selected, selected, not
    // selected.
    void theBottomNavigationIsAListOfTabs()
    {
        BottomNavigationBar bar({{"Home", "home"}, {"Search", "search"}, {"News", "newspaper"}});
        bar.setCurrentIndex(1);
        QCOMPARE(roleOf(&bar), QAccessible::PageTabList);
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(bar.button(i));
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->state().selected, i == 1);
        }
        QCOMPARE(nameOf(bar.button(2)), QString("News"));
    }

    // The arrows move along a column of cards and along the row of tabs, both ways, and leave the
    // page where it is.
    void arrowsMoveAlongCardsAndTabs()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // The cards and the bar are made without a parent; adding them to the layout gives them to
        // the window, which deletes them.
        auto* first = new LinkCard("home", "First", "");
        auto* second = new LinkCard("home", "Second", "");
        auto* bar = new BottomNavigationBar({{"Home", "home"}, {"Search", "search"}});
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(bar);
        // Listens from before the first key, to show at the end that moving the focus has not
        // chosen a page.
        QSignalSpy tapped(bar, &BottomNavigationBar::tapped);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        first->setFocus();
        QTest::keyClick(first, Qt::Key_Down);
        QVERIFY(second->hasFocus());
        QTest::keyClick(second, Qt::Key_Up);
        QVERIFY(first->hasFocus());

        bar->button(0)->setFocus();
        QTest::keyClick(bar->button(0), Qt::Key_Right);
        QVERIFY(bar->button(1)->hasFocus());
        // The row wraps round. With two tabs, Right on the last (1) leads to 0, and Left on 0
        // leads back to 1.
        QTest::keyClick(bar->button(1), Qt::Key_Right);
        QVERIFY(bar->button(0)->hasFocus());
        QTest::keyClick(bar->button(0), Qt::Key_Left);
        QVERIFY(bar->button(1)->hasFocus());
        QCOMPARE(tapped.count(), 0);
    }

    // A screen opens with the keys on its first control, and gives them back to the control that
    // opened it when it closes, by its back arrow or by the keys.
    void theFocusGoesToTheScreenAndBackToItsOpener_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("back arrow") << false;
        QTest::newRow("escape") << true;
    }
    // Follows the focus through one push and one pop. The focus is compared at once, without
    // retries, so the navigator must have moved it by the time push or the closing press returns.
    void theFocusGoesToTheScreenAndBackToItsOpener()
    {
        QFETCH(bool, byKey);
        ScreenStack stack;
        auto* root = new QWidget;
        auto* layout = new QVBoxLayout(root);
        // Stands ahead of the opener so that the two outcomes differ: a navigator that merely
        // focused the first control on return would land here and fail.
        auto* before = new LinkCard("home", "Before", "");
        auto* opener = new LinkCard("home", "Opener", "");
        layout->addWidget(before);
        layout->addWidget(opener);
        stack.navigator().setRoot(root);
        stack.navigator().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&stack.navigator()));
        // Must come before the push, for this is the control the navigator has to remember.
        opener->setFocus();

        auto* screen = new Screen("Pushed", Screen::BackArrow::Shown);
        auto* first = new LinkCard("home", "First", "");
        screen->scrollingBody()->addWidget(first);
        screen->scrollingBody()->addWidget(new LinkCard("home", "Second", ""));
        stack.push(screen);
        QCOMPARE(QApplication::focusWidget(), first);

        // Escape goes to the focused card and not to the screen, as it would for a user, so it has
        // to take effect from inside the content.
        if (byKey)
            QTest::keyClick(first, Qt::Key_Escape);
        else
            QTest::mouseClick(screen->findChild<QToolButton*>("backButton"), Qt::LeftButton);
        // The root does not count towards the depth, so 0 means that the pushed screen is gone.
        QCOMPARE(stack.navigator().depth(), 0);
        QCOMPARE(QApplication::focusWidget(), opener);
    }

    // What appears without the focus moving is an alert whose name is its text, so a screen reader
    // reads it out. (The events themselves reach only a platform's bridge, which the offscreen
    // platform has not.)
    void aNoticeIsAnAlertNamedByItsText()
    {
        ScreenStack stack;
        auto* screen = stack.push(new Screen("Notified", Screen::BackArrow::Shown));
        screen->notify("Database updated");
        QWidget* bar = nullptr;
        // The assignment is inside the macro so that the search is repeated at each retry; the bar
        // may not exist yet at the first. isVisible() is asked only once it has been found.
        QTRY_VERIFY((bar = stack.navigator().findChild<QWidget*>("noticeBar")) && bar->isVisible());
        QCOMPARE(roleOf(bar), QAccessible::AlertMessage);
        QCOMPARE(nameOf(bar), QString("Database updated"));
    }
};

// Supplies main() with a QApplication and runs the slots. The moc output is included after it
// because a class with Q_OBJECT is declared in a source file, and without that code the program
// would not link.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
