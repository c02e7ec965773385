// Renders the winner registration and the winners list to PNG files for a look at them without a
// display, at phone and desktop width:
//   QT_QPA_PLATFORM=offscreen register_screenshots OUTPUT_DIR
#include "foxhunt/screens/foxhunt_page.h"
#include "foxhunt/screens/register_entry.h"
#include "foxhunt/screens/winners_screen.h"
#include "platform/preference_keys.h"
#include "platform/preferences.h"
#include "shell/my_app.h"
#include "support/screenshots.h"
#include "support/test_context.h"
#include "ui/navigator.h"
#include "ui/screen.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

// Body served for winners.json in the filled-list shot; comments of different lengths show how the
// rows wrap at both widths.
const QByteArray kWinners = R"([
 {"callsign": "PE1QXZ", "comment": "Most repeaters worked in one evening", "date": "05-03-2025"},
 {"callsign": "DK5ZRW", "comment": "Found the last Fox on a hilltop with a handheld", "date": "12-06-2025"},
 {"callsign": "M0XQJ", "comment": "First to contact all twelve provinces", "date": "27-09-2025"},
 {"callsign": "OZ7VFA", "comment": "Ten Foxes in one weekend", "date": "03-11-2025"},
 {"callsign": "EA3JRT", "comment": "Tracked the Fox by its beacon", "date": "19-01-2026"},
 {"callsign": "SP9KLM", "comment": "Club effort of the Krakow team", "date": "08-04-2026"}
])";

// Runs several rounds because handling one event can post another, such as a layout request
// followed by a repaint. It does not wait for time to pass, so replies still under way need the
// wait functions below.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Writes the window as it looks now. Callers first wait for the state they want, since this only
// settles pending events.
void save(QWidget& window, const QString& dir, const QString& name)
{
    settle();
    QPixmap shot = window.grab();
    // Dialogs are windows of their own: paint the open one over the screen, centred as it opens.
    for (QMessageBox* dialog : window.findChildren<QMessageBox*>()) {
        // A closed dialog can remain a child of the window for a while, so only a visible one is
        // painted.
        if (!dialog->isVisible())
            continue;
        QPainter painter(&shot);
        // Dims the screen with black at 90 of 255, about a third, to set the dialog off.
        painter.fillRect(shot.rect(), QColor(0, 0, 0, 90));
        const QPixmap face = dialog->grab();
        // Centres by halving the spare room: a dialog 300 wide on a 412 wide window starts at x =
        // 56.
        painter.drawPixmap((shot.width() - face.width()) / 2, (shot.height() - face.height()) / 2, face);
    }
    shot.save(QDir(dir).filePath(name));
}

// Polls for up to five seconds. A timeout only warns, so the remaining shots are still taken.
void waitForDialog(QWidget* screen)
{
    if (!QTest::qWaitFor([&] { return !screen->findChildren<QMessageBox*>().isEmpty(); }, 5000))
        qWarning("no dialog appeared");
}

// The winners list on top has shown its list, its empty line or its failure.
void waitForWinners(Navigator& navigator)
{
    // The cast gives null when another screen is on top, which ends in the same warning as a
    // timeout.
    auto* winners = qobject_cast<WinnersScreen*>(navigator.top());
    if (!winners || !QTest::qWaitFor([winners] { return !winners->isLoading(); }, 5000))
        qWarning("the winners did not load");
}

// Rejects the dialogs as Escape would, then settles so that whatever the screen does on closing is
// done before the next step.
void closeDialogs(QWidget& window)
{
    for (QMessageBox* dialog : window.findChildren<QMessageBox*>())
        dialog->reject();
    settle();
}

// Takes one set of shots in a window of its own. The order matters: the refused registration comes
// before the accepted one, and each server answer is set before the step that requests it.
void shoot(TestContext& context, const QSize& size, const QString& dir, const QString& suffix)
{
    FixtureServer& server = context.server();
    MyApp window(context.app(), 0);
    window.resize(size);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return;
    Navigator& navigator = window.navigator();

    navigator.push(new Screen(QStringLiteral("Final")));
    openRegisterScreenInPlaceOf(context.app(), navigator);
    // Kept across both attempts: after the refusal the same form is still open, so the second
    // click sends the fields as typed.
    Screen* registration = navigator.top();
    save(window, dir, "register" + suffix);

    QTest::keyClicks(registration->findChild<QLineEdit*>("callsignField"), "PA0FOX");
    QTest::keyClicks(registration->findChild<QLineEdit*>("commentField"), "All ten Foxes, at last!");
    // The refusal is in the JSON body; the HTTP status is 200 as for a success.
    server.route("service/register/964167", 200,
                 R"({"status": "error", "message": "This callsign is already registered."})");
    registration->findChild<QPushButton*>("registerButton")->click();
    waitForDialog(registration);
    save(window, dir, "register_failed" + suffix);
    closeDialogs(window);

    // Replaces the refusal on the same path. Both answers are in place before the click, as
    // requests may leave at once.
    server.route("service/register/964167", 200, R"({"status": "success"})");
    server.route("service/register/181966", 200, "{}");
    registration->findChild<QPushButton*>("registerButton")->click();
    waitForDialog(registration);
    save(window, dir, "register_success" + suffix);
    closeDialogs(window);
    navigator.popToRoot();

    server.route("repo/refs/heads/main/winners.json", 200, kWinners);
    // Holds the reply back so the loading state can be captured. It has to be released before
    // waitForWinners, which would otherwise run into its timeout.
    server.hold("repo/refs/heads/main/winners.json");
    openWinnersScreen(context.app(), navigator);
    save(window, dir, "winners_loading" + suffix);
    server.release("repo/refs/heads/main/winners.json");
    waitForWinners(navigator);
    save(window, dir, "winners" + suffix);
    navigator.pop();

    server.route("repo/refs/heads/main/winners.json", 200, "[]");
    openWinnersScreen(context.app(), navigator);
    waitForWinners(navigator);
    save(window, dir, "winners_empty" + suffix);
    navigator.pop();

    // Well-formed JSON with status 200, but the entry has a number for its date and no callsign,
    // so the failure comes from the content and not from the connection.
    server.route("repo/refs/heads/main/winners.json", 200, "[{\"date\": 5}]");
    openWinnersScreen(context.app(), navigator);
    waitForWinners(navigator);
    save(window, dir, "winners_failed" + suffix);
    navigator.pop();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString dir = prepareScreenshots(app, argc, argv);

    TestContext context;
    shoot(context, QSize(412, 860), dir, "_phone.png");
    // The registration completes the hunt; the second run starts where the first began.
    context.preferences().remove(PreferenceKeys::foundEasterEggs());
    // Both runs share one context, so progress stored by the first would otherwise show in the
    // second.
    context.preferences().remove(PreferenceKeys::easterEggFound(10));
    shoot(context, QSize(1280, 800), dir, "_desktop.png");
    return 0;
}
