/*
 * Runs the winner registration and the winners list against a fixture server, through the real
 * screens or by calling the Foxhunt functions directly. A network test first routes the answers it
 * needs, then acts, then compares what the server recorded with the dialogs, screens and stored
 * preferences. A registration is two POSTs in sequence, the second sent only after the first was
 * accepted, and the preferences change only when both succeed. The winners list comes from a file,
 * with a service as second source. The fixture, created anew before each data row, owns the
 * server, preferences and navigator that the helpers use.
 */
#include "foxhunt/screens/easteregg_screen.h"
#include "foxhunt/screens/foxhunt_page.h"
#include "foxhunt/screens/register_entry.h"
#include "foxhunt/screens/register_screen.h"
#include "foxhunt/screens/winner_card.h"
#include "foxhunt/screens/winners_screen.h"
#include "foxhunt/winner_registration.h"
#include "foxhunt/winners_list.h"
#include "platform/http_client.h"
#include "platform/json_body.h"
#include "platform/preference_keys.h"
#include "platform/preferences.h"
#include "support/future_wait.h"
#include "support/label_texts.h"
#include "support/network_idle.h"
#include "support/screen_stack.h"
#include "support/test_context.h"
#include "ui/busy_spinner.h"
#include "ui/navigator.h"
#include "ui/state_view.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringEncoder>
#include <QTest>
#include <QToolButton>

namespace {

// Recorded requests are looked up by path with a leading slash, while routes, holds and releases
// name the same path without it.
const QString kFirstPath = "/service/register/964167";
const QString kSecondPath = "/service/register/181966";
const QString kFilePath = "/repo/refs/heads/main/winners.json";
const QString kServicePath = "/service/winners";
// Answer to the first request. Acceptance needs both status 200 and this "success" in the body;
// for the second request the status alone decides, so its body can be "{}".
const QByteArray kAccepted = R"({"status": "success", "message": "Registered"})";

// The second entry has an unknown key that reading must ignore, and the third an empty comment,
// which is allowed, unlike a missing one.
const QByteArray kThreeWinners = R"([
 {"callsign": "PE1QXZ", "comment": "Most repeaters worked in one evening", "date": "05-03-2025"},
 {"callsign": "DK5ZRW", "comment": "Best logbook", "date": "12-06-2025", "extra": 7},
 {"callsign": "M0XQJ", "comment": "", "date": "27-09-2025"}
])";

// What a desktop other than a Mac says about itself, around the typed callsign and comment.
QByteArray desktopFirstBody(const QByteArray& callsign, const QByteArray& comment)
{
    // Compared byte for byte with what was sent, so the key order and the compact form matter.
    // Both arguments are pasted in as they are and must already be escaped for JSON.
    return R"({"data":{"apikey":"","brand":"","callsign":")" + callsign + R"(","comment":")" + comment +
           R"(","device":"Unknown","deviceid":"Unsupported Platform","devicekey":"default_device_key",)"
           R"("dmrid":"","hardware":"","manufacturer":"","model":"","name":"",)"
           R"("serial":"Unsupported Platform","version":"Unknown"}})";
}

// The date goes out as day, month, year: 2 January 2026 becomes 02-01-2026. It is formatted here
// and not with registrationDate(), so the expectation does not depend on the code under test.
QByteArray secondBody(const QByteArray& callsign, const QByteArray& comment, const QDate& date)
{
    return R"({"data":{"callsign":")" + callsign + R"(","comment":")" + comment + R"(","date":")" +
           date.toString("dd-MM-yyyy").toUtf8() + R"("}})";
}

// The dialog a screen has open, if any.
QMessageBox* openDialog(const QWidget* screen)
{
    // A dialog that has been closed can remain a child of the screen until it is deleted, so being
    // found is not enough; it must also be visible.
    for (QMessageBox* box : screen->findChildren<QMessageBox*>()) {
        if (box->isVisible())
            return box;
    }
    return nullptr;
}

// For use once the screen is gone and openDialog() has nothing left to search. A message box is a
// window of its own even with a parent, so it appears among the top-level widgets.
bool anyDialogOpen()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(window) && window->isVisible())
            return true;
    }
    return false;
}

} // namespace

// A slot named x_data() fills the table for x(), which then runs once per row with init() and
// cleanup() around it. Helpers have to stay above the private slots, because Qt Test would run a
// slot without arguments as a test.
class TestFoxhuntRegister : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenStack> m_stack;

    // This and the accessors below reach through m_stack, so they work only between init() and
    // cleanup().
    TestContext& context() { return m_stack->context(); }
    Navigator& navigator() { return m_stack->navigator(); }

    FixtureServer& server() { return context().server(); }
    Preferences& prefs() { return context().preferences(); }

    // The registration as the final screen opens it: in place of that screen, above the main window.
    RegisterScreen* openRegistration()
    {
        // A plain screen is pushed first so that there is something to replace. The depth of 1
        // afterwards shows that the form took its place; on top of it the depth would be 2.
        navigator().push(new Screen("Final"));
        openRegisterScreenInPlaceOf(context().app(), navigator());
        auto* screen = qobject_cast<RegisterScreen*>(navigator().top());
        Q_ASSERT(screen && navigator().depth() == 1);
        return screen;
    }

    static void fill(RegisterScreen* screen, const QString& callsign, const QString& comment)
    {
        // Fields are found by object name. Typing adds to what a field already holds, and an empty
        // text leaves it untouched.
        for (const auto& [name, text] :
             {std::pair{"callsignField", callsign}, std::pair{"commentField", comment}}) {
            auto* field = screen->findChild<QLineEdit*>(QString::fromLatin1(name));
            // A line break cannot be typed into a one-line field; everything else is typed.
            if (text.contains('\n'))
                field->setText(text);
            else
                QTest::keyClicks(field, text);
        }
    }

    static void press(RegisterScreen* screen, const char* button)
    {
        QTest::mouseClick(screen->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }

    // The second route is set up even when the first answer is a failure, so a second request sent
    // by mistake is recorded and can be counted.
    void routeRegistration(int firstStatus, const QByteArray& firstAnswer, int secondStatus = 200)
    {
        server().route("service/register/964167", firstStatus, firstAnswer);
        server().route("service/register/181966", secondStatus, "{}");
    }

    // Looks for the keys themselves: even a stored 0 or false would count as something written.
    bool nothingStored()
    {
        return !prefs().contains(PreferenceKeys::foundEasterEggs()) &&
               !prefs().contains(PreferenceKeys::easterEggFound(10));
    }

    // Both values must be there: the flag of egg 10 and the total of 10. One without the other is
    // no completed hunt.
    bool huntCompleted()
    {
        return prefs().getBool(PreferenceKeys::easterEggFound(10)) == std::optional<bool>(true) &&
               prefs().getInt(PreferenceKeys::foundEasterEggs()) == std::optional<qint64>(10);
    }

    // Returns null when the screen on top is of another type, so callers can check that the right
    // one opened.
    WinnersScreen* openWinners()
    {
        openWinnersScreen(context().app(), navigator());
        return qobject_cast<WinnersScreen*>(navigator().top());
    }

    // Gives one line per card, callsign and subtitle joined by a slash, in the order of the child
    // widgets. Comparing the whole list therefore covers number, order and texts at once.
    static QStringList shownWinners(const WinnersScreen* screen)
    {
        QStringList lines;
        for (const WinnerCard* card : screen->findChildren<WinnerCard*>()) {
            lines << card->findChild<QLabel*>("winnerCallsign")->text() + " / " +
                         card->findChild<QLabel*>("winnerSubtitle")->text();
        }
        return lines;
    }

    // A widget that does not exist counts as not shown, just like a hidden one. Visibility also
    // needs every parent to be visible.
    static bool shows(const WinnersScreen* screen, const char* objectName)
    {
        const QWidget* widget = screen->findChild<QWidget*>(QString::fromLatin1(objectName));
        return widget && widget->isVisible();
    }

private slots:
    // If the window does not get exposed, the check fails here and Qt Test skips the body of the
    // test.
    void init()
    {
        m_stack = std::make_unique<ScreenStack>();
        QVERIFY(m_stack->exposed());
    }

    // Destroys the old stack before the next init(). Otherwise the assignment there would build
    // the new one while the old one still exists.
    void cleanup() { m_stack.reset(); }

    // Two fixed texts lead to the default key; any other text here gives its SHA-256 digest in
    // lower-case hex, as the widely published value for "abc" shows.
    void deviceKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("unknown") << "Unknown"
                                 << "default_device_key";
        QTest::newRow("unsupported platform") << "Unsupported Platform"
                                              << "default_device_key";
        // The comparison with the fixed texts is case-sensitive: "Unknown" gives the default key,
        // "unknown" a digest.
        QTest::newRow("other case is hashed")
            << "unknown"
            << "b23a6a8439c0dde5515893e7c90c1e3233b8616e634470f20dc4928bcf3609bc";
        QTest::newRow("abc") << "abc"
                             << "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
        // Pins the encoding that is hashed: with umlauts, Latin-1 bytes would give another digest
        // than UTF-8 bytes.
        QTest::newRow("utf-8 bytes") << "Grüße"
                                     << "f83e039796c6453a10f5519e39fd113901572316a1a8ea07cb525d2801dfd074";
    }

    void deviceKey()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QCOMPARE(Foxhunt::generateDeviceKey(text), key);
    }

    // An empty guid becomes the device id "Unknown", and that text in turn leads to the default
    // key. A guid that is present is used unchanged as the id, and the key is derived from it.
    void macDescription_data()
    {
        QTest::addColumn<QString>("guid");
        QTest::addColumn<QString>("deviceId");
        QTest::addColumn<QString>("deviceKey");
        QTest::newRow("no guid") << ""
                                 << "Unknown"
                                 << "default_device_key";
        QTest::newRow("guid") << "C02XK0ABJGH5-4D2F"
                              << "C02XK0ABJGH5-4D2F"
                              << "461c1792b40df483016f68fc86a25767a98afc4a1b817841763f8b6d2f89a786";
    }

    void macDescription()
    {
        QFETCH(QString, guid);
        QFETCH(QString, deviceId);
        QFETCH(QString, deviceKey);
        // The values are passed in and not read from the machine, so this runs on any platform.
        // "Studio" ends up as device, "23.1.0" as version and "Mac14,3" as model.
        const Foxhunt::DeviceDescription mac = Foxhunt::describeMac("Studio", "23.1.0", "Mac14,3", guid);
        QCOMPARE(mac.deviceId, deviceId);
        QCOMPARE(mac.deviceKey, deviceKey);
        // The serial stays "Unknown" even in the row that has a guid; only id and key depend on
        // the guid.
        QCOMPARE(mac.serial, QString("Unknown"));
        QCOMPARE(QStringList({mac.brand, mac.manufacturer, mac.model, mac.hardware, mac.device, mac.version}),
                 QStringList({"Apple", "Apple", "Mac14,3", "MacOS", "Studio", "23.1.0"}));
    }

    // The first two columns hold the text as typed, the last two the same text as it must stand
    // between the quotes of the JSON body.
    void bothBodiesAsSent_data()
    {
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QByteArray>("callsignJson");
        QTest::addColumn<QByteArray>("commentJson");
        QTest::newRow("empty fields") << ""
                                      << "" << QByteArray() << QByteArray();
        QTest::newRow("typed") << "PA0FOX"
                               << "Found all ten!" << QByteArray("PA0FOX") << QByteArray("Found all ten!");
        // Quotes, backslash and line break are escaped, accents go out as plain UTF-8 bytes, and
        // the blank at the end of the callsign is not trimmed. The literal is split after \x9F
        // because the following "e" would otherwise be read as another hex digit of that escape.
        QTest::newRow("quotes, backslash, line break, accents")
            << "pa0\"fox\" "
            << "Grüße \\ from\nDelft" << QByteArray(R"(pa0\"fox\" )")
            << QByteArray("Gr\xC3\xBC\xC3\x9F"
                          R"(e \\ from\nDelft)");
    }

    void bothBodiesAsSent()
    {
        QFETCH(QString, callsign);
        QFETCH(QString, comment);
        QFETCH(QByteArray, callsignJson);
        QFETCH(QByteArray, commentJson);
        routeRegistration(200, kAccepted);
        RegisterScreen* screen = openRegistration();
        fill(screen, callsign, comment);
        // The screen takes the current date itself, so a run across midnight may send either day.
        // Reading the date before the press and again after the second request arrived brackets
        // it: with 31-12-2025 before and 01-01-2026 after, either body is accepted.
        const QDate before = QDate::currentDate();
        press(screen, "registerButton");
        // The second request goes out only after the first was answered, so both are recorded once
        // this one is.
        QTRY_COMPARE(server().requestsFor(kSecondPath).size(), 1);
        const QDate after = QDate::currentDate();

        // value(0) gives an empty request if there is none, so the comparisons below fail with a
        // message instead of reading past the end.
        const FixtureServer::Request first = server().requestsFor(kFirstPath).value(0);
        QCOMPARE(first.method, QByteArray("POST"));
        QCOMPARE(first.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(first.body, desktopFirstBody(callsignJson, commentJson));
        // The texts come back as typed when the body is read as JSON.
        const QJsonObject data = QJsonDocument::fromJson(first.body).object().value("data").toObject();
        QCOMPARE(data.value("callsign").toString(), callsign);
        QCOMPARE(data.value("comment").toString(), comment);

        const FixtureServer::Request second = server().requestsFor(kSecondPath).value(0);
        QCOMPARE(second.method, QByteArray("POST"));
        QCOMPARE(second.header("Content-Type"), QByteArray("application/json"));
        QVERIFY2(second.body == secondBody(callsignJson, commentJson, before) ||
                     second.body == secondBody(callsignJson, commentJson, after),
                 second.body.constData());
        // Waits until the second answer has been handled too, so that the registration is not
        // still running when cleanup() destroys the stack.
        QTRY_VERIFY(openDialog(screen));
    }

    // 5 March shows the leading zeros and that the day comes before the month; 31 December shows
    // two-digit values passing through unchanged.
    void registrationDate()
    {
        QCOMPARE(Foxhunt::registrationDate(QDate(2025, 3, 5)), QString("05-03-2025"));
        QCOMPARE(Foxhunt::registrationDate(QDate(2026, 12, 31)), QString("31-12-2026"));
    }

    // The columns describe both answers, whether the connection is dropped, how many second
    // requests may have been sent, and the exact dialog text. Only the row with the failing second
    // status gets as far as that request.
    void failureShowsItsText_data()
    {
        QTest::addColumn<int>("firstStatus");
        QTest::addColumn<QByteArray>("firstAnswer");
        QTest::addColumn<int>("secondStatus");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<int>("secondRequests");
        QTest::addColumn<QString>("text");
        const QString generic = "An error occurred. Please try again.";
        // The status is judged before the body: an accepting body with status 500 is still a
        // failure, and in the next row the message "gone" of the 404 answer is not shown.
        QTest::newRow("first status 500")
            << 500 << kAccepted << 200 << false << 0 << "Failed to register. Please try again.";
        QTest::newRow("first status 404 with a JSON answer")
            << 404 << QByteArray(R"({"status": "error", "message": "gone"})") << 200 << false << 0
            << "Failed to register. Please try again.";
        // With status 200, the service's own message is shown word for word, tags included.
        QTest::newRow("refused with a message")
            << 200 << QByteArray(R"({"status": "error", "message": "Callsign <b>already</b> registered"})")
            << 200 << false << 0 << "Callsign <b>already</b> registered";
        // From here to the array row the answer offers no usable message: it is missing, a number,
        // or there is no JSON object to take it from. The generic text stands in for each of them.
        QTest::newRow("refused without a message")
            << 200 << QByteArray(R"({"status": "error"})") << 200 << false << 0 << generic;
        QTest::newRow("message is no text")
            << 200 << QByteArray(R"({"status": "failed", "message": 42})") << 200 << false << 0 << generic;
        QTest::newRow("answer is no JSON")
            << 200 << QByteArray("<html>ok</html>") << 200 << false << 0 << generic;
        QTest::newRow("answer is a JSON array") << 200 << QByteArray("[]") << 200 << false << 0 << generic;
        QTest::newRow("second status 503")
            << 200 << kAccepted << 503 << false << 1 << "Second registration failed. Please try again.";
        QTest::newRow("no connection") << 200 << kAccepted << 200 << true << 0 << generic;
    }

    void failureShowsItsText()
    {
        QFETCH(int, firstStatus);
        QFETCH(QByteArray, firstAnswer);
        QFETCH(int, secondStatus);
        QFETCH(bool, dropped);
        QFETCH(int, secondRequests);
        QFETCH(QString, text);
        // The ordinary routes come first, since for the "no connection" row routeDrop() then has
        // to override the one for the first path.
        routeRegistration(firstStatus, firstAnswer, secondStatus);
        if (dropped)
            server().routeDrop("service/register/964167");
        RegisterScreen* screen = openRegistration();
        fill(screen, "PA0FOX", "so close");
        press(screen, "registerButton");
        QTRY_VERIFY(openDialog(screen));

        QMessageBox* dialog = openDialog(screen);
        QCOMPARE(dialog->windowTitle(), QString("Registration Failed"));
        QCOMPARE(dialog->text(), text);
        // Keeps Qt from guessing the format: text from the service with tags in it, such as
        // <b>already</b>, must appear literally and not as rich text.
        QCOMPARE(dialog->textFormat(), Qt::PlainText);
        // The dialog is already open here, so the run has ended and the number of requests is
        // final.
        QCOMPARE(server().requestsFor(kSecondPath).size(), secondRequests);
        QVERIFY(nothingStored());

        auto* ok = dialog->findChild<QPushButton*>("messageDialogButton");
        QCOMPARE(ok->text(), QString("OK"));
        // Closing may need the event loop, hence the waiting check that follows.
        ok->click();
        QTRY_VERIFY(!openDialog(screen));
        // The user stays with what was typed and may try again.
        QCOMPARE(navigator().top(), screen);
        QCOMPARE(screen->findChild<QLineEdit*>("callsignField")->text(), QString("PA0FOX"));
        QCOMPARE(screen->findChild<QLineEdit*>("commentField")->text(), QString("so close"));
    }

    // Names the one route that stalls; the others answer normally. In the "second request" row the
    // first one is therefore accepted before the wait begins.
    void aServiceThatStallsEndsTheRequestsInTime_data()
    {
        QTest::addColumn<QString>("stalled");
        QTest::newRow("first request") << "service/register/964167";
        QTest::newRow("second request") << "service/register/181966";
        QTest::newRow("winners file") << "repo/refs/heads/main/winners.json";
    }

    void aServiceThatStallsEndsTheRequestsInTime()
    {
        QFETCH(QString, stalled);
        routeRegistration(200, kAccepted);
        server().route("repo/refs/heads/main/winners.json", 200, kThreeWinners);
        // Set after the ordinary routes so that it replaces the one for the same path. The answer
        // starts and then stops halfway, so only the transfer timeout can end the request.
        server().route(stalled, {200, {}, kAccepted, FixtureServer::Delivery::StallHalfway});
        AppConfig config = context().app().config();
        // Changes a copy of the configuration and gives it to a client of its own, so the
        // application's client keeps its usual timeout. One second keeps the test short.
        config.transferTimeoutSeconds = "1";
        HttpClient http(config);
        // A timeout while reading the winners file is reported as a failure and does not lead to
        // the service; only an HTTP error status does that.
        if (stalled.startsWith("repo/")) {
            QVERIFY(!failureOf(Foxhunt::fetchWinners(http, config, this)).isEmpty());
            QVERIFY(server().requestsFor(kServicePath).isEmpty());
            return;
        }
        // A timeout is no exception to the caller: the future finishes with an outcome that is not
        // accepted and carries the generic text. Nothing may be stored, even when the first
        // request had been accepted.
        const Foxhunt::RegistrationOutcome outcome =
            settled(Foxhunt::registerWinner(http, config, prefs(), {}, {}, QDate(2026, 1, 2))).result();
        QVERIFY(!outcome.accepted);
        QCOMPARE(outcome.errorText, QString("An error occurred. Please try again."));
        QVERIFY(nothingStored());
    }

    void theClientClosingDuringARegistrationEndsItQuietly()
    {
        routeRegistration(200, kAccepted);
        // Holding the answer keeps the request open, and waiting for its arrival below makes sure
        // that the client is destroyed in the middle of it.
        server().hold("service/register/964167");
        auto http = std::make_unique<HttpClient>();
        QFuture<Foxhunt::RegistrationOutcome> outcome = Foxhunt::registerWinner(
            *http, context().app().config(), prefs(), {}, Foxhunt::describeDevice(), QDate(2026, 1, 2));
        QTRY_COMPARE(server().requestsFor(kFirstPath).size(), 1);
        http.reset();
        QTRY_VERIFY(outcome.isFinished());
        // The future must finish as canceled, with no outcome to show; a future that never
        // finished would leave its waiters hanging.
        QVERIFY(outcome.isCanceled());
        QVERIFY(nothingStored());
        server().release("service/register/964167");
    }

    void successCompletesTheHuntAndOkLeadsToTheMainWindow()
    {
        // Starts one egg short of the total, so the 10 found later must come from the
        // registration.
        prefs().setInt(PreferenceKeys::foundEasterEggs(), 9);
        routeRegistration(200, kAccepted);
        RegisterScreen* screen = openRegistration();
        // Becomes null when the screen is deleted. After that the plain pointer must no longer be
        // used.
        QPointer<RegisterScreen> guard(screen);
        press(screen, "registerButton");
        QTRY_VERIFY(openDialog(screen));

        QMessageBox* dialog = openDialog(screen);
        QCOMPARE(dialog->windowTitle(), QString("Success"));
        QCOMPARE(dialog->text(), QString("Winner Registration successful!"));
        // The stores do not wait for the dialog.
        QVERIFY(huntCompleted());
        QCOMPARE(navigator().top(), screen);

        dialog->findChild<QPushButton*>("messageDialogButton")->click();
        QTRY_VERIFY(guard.isNull());
        // Depth 0 means no screen is left above the main window, so neither the form nor the one
        // it replaced comes back.
        QCOMPARE(navigator().depth(), 0);
        QCOMPARE(navigator().currentWidget(), navigator().root());
    }

    void cancelLeadsToTheMainWindowWithoutSending()
    {
        routeRegistration(200, kAccepted);
        RegisterScreen* screen = openRegistration();
        QPointer<RegisterScreen> guard(screen);
        fill(screen, "PA0FOX", "not now");
        press(screen, "cancelButton");
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(navigator().depth(), 0);
        QCOMPARE(navigator().currentWidget(), navigator().root());
        // Waits for the network to settle first; checking at once could miss a request that is
        // still on its way.
        QVERIFY(networkIdle(context().app().http()));
        QVERIFY(server().requests().isEmpty());
        QVERIFY(nothingStored());
    }

    // The form has no back arrow: only Cancel and a finished registration leave it.
    void theBackKeysKeepTheForm_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
        QTest::newRow("Alt+Left") << QKeySequence(Qt::ALT | Qt::Key_Left);
    }

    void theBackKeysKeepTheForm()
    {
        QFETCH(QKeySequence, keys);
        RegisterScreen* screen = openRegistration();
        // Qt handles shortcuts only in the active window. Without this wait the keys might have no
        // effect at all, and the test would pass without having tried anything.
        navigator().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&navigator()));
        fill(screen, "PA0FOX", "found it");
        auto* callsign = screen->findChild<QLineEdit*>("callsignField");
        callsign->setFocus();
        QTest::keySequence(callsign, keys);
        // Carries out pending deleteLater() calls, so a screen that the keys had closed would
        // really be gone before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(navigator().top(), screen);
        QCOMPARE(callsign->text(), QString("PA0FOX"));
    }

    void leavingBeforeTheAnswerShowsNoDialogButStillStores()
    {
        routeRegistration(200, kAccepted);
        // The held answer makes sure that Cancel is pressed while the first request is still open.
        server().hold("service/register/964167");
        RegisterScreen* screen = openRegistration();
        QPointer<RegisterScreen> guard(screen);
        press(screen, "registerButton");
        QTRY_COMPARE(server().requestsFor(kFirstPath).size(), 1);
        press(screen, "cancelButton");
        QTRY_VERIFY(guard.isNull());
        QVERIFY(nothingStored());

        server().release("service/register/964167");
        // Leaving the form does not abort the registration: once released, the first answer leads
        // to the second request and to the stores. Nothing was stored before, so the total is set
        // to 10 and not counted up from the earlier value.
        QTRY_VERIFY(huntCompleted());
        QCOMPARE(server().requestsFor(kSecondPath).size(), 1);
        // Only when the network is idle has a late dialog had its chance to appear. The screen is
        // gone, so all windows are searched.
        QVERIFY(networkIdle(context().app().http()));
        QVERIFY(!anyDialogOpen());
        QCOMPARE(navigator().depth(), 0);
    }

    void pressesWhileRunningAreIgnoredAndAFailureAllowsAnother()
    {
        // Status 500 makes the first attempt fail, which ends the running state without leaving
        // the form.
        routeRegistration(500, "{}");
        server().hold("service/register/964167");
        RegisterScreen* screen = openRegistration();
        press(screen, "registerButton");
        QTRY_COMPARE(server().requestsFor(kFirstPath).size(), 1);
        QVERIFY(screen->isRegistering());
        // isRegistering() stays true from the press until the outcome, and presses in that time
        // must not send anything. The count of 1 after the dialog opens confirms it.
        press(screen, "registerButton");
        press(screen, "registerButton");
        // The form stays usable meanwhile.
        QTest::keyClicks(screen->findChild<QLineEdit*>("commentField"), "typing on");
        QCOMPARE(screen->findChild<QLineEdit*>("commentField")->text(), QString("typing on"));

        server().release("service/register/964167");
        QTRY_VERIFY(openDialog(screen));
        QCOMPARE(server().requestsFor(kFirstPath).size(), 1);
        QVERIFY(!screen->isRegistering());
        openDialog(screen)->findChild<QPushButton*>("messageDialogButton")->click();
        QTRY_VERIFY(!openDialog(screen));

        // The route is no longer held, so this attempt is answered without a further release.
        press(screen, "registerButton");
        QTRY_COMPARE(server().requestsFor(kFirstPath).size(), 2);
        QTRY_VERIFY(openDialog(screen));
        // The second attempt carries the text typed during the first, so the fields are read anew
        // at each press. Index 1 is the second request; the callsign was never filled in.
        QCOMPARE(server().requestsFor(kFirstPath).value(1).body, desktopFirstBody("", "typing on"));
    }

    void theScreenAsShown()
    {
        RegisterScreen* screen = openRegistration();
        QCOMPARE(screen->title(), QString("Foxhunt Winner Registration"));
        QVERIFY(hasLabel(screen, "Callsign"));
        QVERIFY(hasLabel(screen, "Comment"));
        QVERIFY(!screen->findChild<QLabel*>("registerPicture")->pixmap().isNull());
        auto* cancel = screen->findChild<QPushButton*>("cancelButton");
        auto* submit = screen->findChild<QPushButton*>("registerButton");
        QCOMPARE(cancel->text(), QString("Cancel"));
        QCOMPARE(submit->text(), QString("Register"));
        // Both positions are mapped to the screen, because x() alone is relative to each button's
        // own parent. Cancel has to be on the left.
        QVERIFY(cancel->mapTo(screen, QPoint()).x() < submit->mapTo(screen, QPoint()).x());
        // No way back to the final screen: the registration took its place.
        navigator().pop();
        // Had the earlier screen stayed underneath, one pop would leave a depth of 1.
        QCOMPARE(navigator().depth(), 0);
        QCOMPARE(Foxhunt::describeDevice(), Foxhunt::describeUnsupportedPlatform());
    }

    // Reading is all or nothing: one entry that does not fit refuses the whole list. The count
    // matters only in rows that fit.
    void parseWinners_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("count");
        QTest::newRow("three") << kThreeWinners << true << 3;
        QTest::newRow("empty array") << QByteArray("[]") << true << 0;
        // The first entry is in order, so this row shows that a later bad entry is not simply
        // skipped.
        QTest::newRow("number as date")
            << QByteArray(R"([{"callsign": "A1B", "comment": "c", "date": "01-01-2025"},
                              {"callsign": "A2B", "comment": "c", "date": 20250101}])")
            << false << 0;
        QTest::newRow("comment missing")
            << QByteArray(R"([{"callsign": "A1B", "date": "01-01-2025"}])") << false << 0;
        QTest::newRow("callsign null")
            << QByteArray(R"([{"callsign": null, "comment": "c", "date": "01-01-2025"}])") << false << 0;
        QTest::newRow("element no object") << QByteArray(R"(["A1B"])") << false << 0;
        QTest::newRow("object, not array") << QByteArray(R"({"callsign": "A1B"})") << false << 0;
        QTest::newRow("not JSON") << QByteArray("404: Not Found") << false << 0;
    }

    void parseWinners()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, fits);
        QFETCH(int, count);
        // Refusal is reported by std::runtime_error. Checking fits on both ways out catches a bad
        // list that was read as well as a good one that was refused.
        try {
            const QList<Foxhunt::Winner> winners = Foxhunt::parseWinners(body);
            QVERIFY2(fits, "a list that does not fit was read");
            QCOMPARE(winners.size(), count);
        } catch (const std::runtime_error&) {
            QVERIFY2(!fits, "a list that fits was refused");
        }
    }

    // The Foxhunt page's check reads the list as leniently as a list can be read: only the
    // callsigns, compared exactly; an entry without one names no one. What is no list of entries
    // at all ends the check.
    void listsCallsign_data()
    {
        // The last column holds "named", "not named" or the exact text of the exception, so one
        // comparison covers results and errors alike.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<QString>("outcome");
        // The second entry has no callsign and the third has a number in its place. parseWinners()
        // would refuse such a list; here those entries just match nothing.
        const QByteArray list =
            R"([{"callsign": "PA3XYZ", "name": "Ann"}, {"name": "no call"}, {"callsign": 7}])";
        QTest::newRow("listed") << list << "PA3XYZ"
                                << "named";
        QTest::newRow("other case") << list << "pa3xyz"
                                    << "not named";
        QTest::newRow("blank around") << list << " PA3XYZ"
                                      << "not named";
        QTest::newRow("not listed") << list << "DL1ABC"
                                    << "not named";
        // An empty callsign must not match the entries whose callsign is missing or not a text.
        QTest::newRow("empty callsign") << list << ""
                                        << "not named";
        QTest::newRow("empty list") << QByteArray("[]") << "PA3XYZ"
                                    << "not named";
        QTest::newRow("a full list") << kThreeWinners << "DK5ZRW"
                                     << "named";
        QTest::newRow("an object, not a list") << QByteArray(R"({"callsign": "PA3XYZ"})") << "PA3XYZ"
                                               << "the winners list is not a JSON array";
        QTest::newRow("not JSON") << QByteArray("<html>") << "PA3XYZ"
                                  << "the winners list is not a JSON array";
        // The matching entry comes second, but the check already ends at the bare string before
        // it.
        QTest::newRow("an element that is no entry")
            << QByteArray(R"(["PA3XYZ", {"callsign": "PA3XYZ"}])") << "PA3XYZ"
            << "a winner is not a JSON object";
    }

    void listsCallsign()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, callsign);
        QFETCH(QString, outcome);
        try {
            const bool named = Foxhunt::listsCallsign(json, callsign);
            QCOMPARE(named ? QString("named") : QString("not named"), outcome);
        } catch (const std::runtime_error& error) {
            QCOMPARE(QString::fromUtf8(error.what()), outcome);
        }
    }

    void winnersListInTheDeclaredCharset_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("read");
        // Umlauts in both texts make a wrong decoding visible, as they are two bytes in UTF-8 and
        // one in Latin-1.
        const QString list = R"([{"callsign": "DL1ÄÖ", "comment": "Grüße", "date": "01-01-2026"}])";
        // Encodes the same list in the wanted charset, with a byte order mark on request, so the
        // rows differ only in their bytes and not in content.
        const auto in = [&list](QStringConverter::Encoding encoding, bool byteOrderMark) {
            QStringEncoder encoder(encoding, byteOrderMark ? QStringConverter::Flag::WriteBom
                                                           : QStringConverter::Flag::Default);
            return QByteArray(encoder.encode(list));
        };
        QTest::newRow("utf-8 undeclared")
            << in(QStringConverter::Utf8, false) << QByteArray("application/json") << true;
        QTest::newRow("utf-16 with byte order mark")
            << in(QStringConverter::Utf16, true) << QByteArray("application/json; charset=utf-16") << true;
        QTest::newRow("utf-16le") << in(QStringConverter::Utf16LE, false)
                                  << QByteArray("application/json; charset=utf-16le") << true;
        QTest::newRow("latin-1") << in(QStringConverter::Latin1, false)
                                 << QByteArray("application/json; charset=iso-8859-1") << true;
        // Blanks after the array are valid JSON, so nothing but the size can cause the refusal:
        // the list plus kMaxBytes blanks is over the limit by the length of the list.
        QTest::newRow("larger than a feed may be")
            << in(QStringConverter::Utf8, false) + QByteArray(JsonBody::kMaxBytes, ' ')
            << QByteArray("application/json") << false;
    }

    void winnersListInTheDeclaredCharset()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, read);
        server().route("repo/refs/heads/main/winners.json", 200, body, contentType);
        const QFuture<QList<Foxhunt::Winner>> winners =
            settled(Foxhunt::fetchWinners(context().app().http(), context().app().config(), this));
        // The failure text is empty exactly when the list could be read.
        QCOMPARE(failureOf(winners).isEmpty(), read);
        if (read)
            QCOMPARE(winners.result(), (QList<Foxhunt::Winner>{{"DL1ÄÖ", "Grüße", "01-01-2026"}}));
        // A body that is too large does not lead to the service either.
        QVERIFY(server().requestsFor(kServicePath).isEmpty());
    }

    // The service is asked only when the file is answered with an error status. A lost connection
    // or a file that does not fit ends in the failure message, although the service would have had
    // a list. An empty array is a valid list with its own message.
    void winnersScreen_data()
    {
        QTest::addColumn<int>("fileStatus");
        QTest::addColumn<QByteArray>("fileBody");
        QTest::addColumn<bool>("fileDropped");
        QTest::addColumn<int>("serviceStatus");
        QTest::addColumn<int>("serviceRequests");
        QTest::addColumn<QString>("shown");
        const QByteArray one =
            R"([{"callsign": "F4SVC", "comment": "From the service", "date": "02-02-2026"}])";
        QTest::newRow("list from the file") << 200 << kThreeWinners << false << 200 << 0 << "list";
        QTest::newRow("file 404, list from the service")
            << 404 << QByteArray() << false << 200 << 1 << "service";
        QTest::newRow("file 500, service 404") << 500 << QByteArray() << false << 404 << 1 << "failure";
        QTest::newRow("no connection, no fall-back") << 200 << kThreeWinners << true << 200 << 0 << "failure";
        QTest::newRow("broken file, no fall-back")
            << 200 << QByteArray("{\"callsign\"") << false << 200 << 0 << "failure";
        QTest::newRow("empty array") << 200 << QByteArray("[]") << false << 200 << 0 << "empty";
        QTest::newRow("number as date")
            << 200 << QByteArray(R"([{"callsign": "A1B", "comment": "c", "date": 5}])") << false << 200 << 0
            << "failure";
    }

    void winnersScreen()
    {
        QFETCH(int, fileStatus);
        QFETCH(QByteArray, fileBody);
        QFETCH(bool, fileDropped);
        QFETCH(int, serviceStatus);
        QFETCH(int, serviceRequests);
        QFETCH(QString, shown);
        server().route("repo/refs/heads/main/winners.json", fileStatus, fileBody);
        if (fileDropped)
            server().routeDrop("repo/refs/heads/main/winners.json");
        server().route("service/winners", serviceStatus,
                       R"([{"callsign": "F4SVC", "comment": "From the service", "date": "02-02-2026"}])");
        // Holding the file keeps the screen loading long enough to check the spinner; without it
        // the answer could arrive first.
        server().hold("repo/refs/heads/main/winners.json");
        WinnersScreen* screen = openWinners();
        QVERIFY(screen);
        QCOMPARE(screen->title(), QString("Foxhunt Winners"));
        QVERIFY(screen->isLoading());
        QVERIFY(screen->findChild<BusySpinner*>("stateSpinner")->isVisible());
        server().release("repo/refs/heads/main/winners.json");
        QTRY_VERIFY(!screen->isLoading());

        // The network layer may try a dropped connection once more; that is still the file.
        QVERIFY(!server().requestsFor(kFilePath).isEmpty());
        QCOMPARE(server().requestsFor(kServicePath).size(), serviceRequests);
        if (shown == "list") {
            QVERIFY(shows(screen, "winnersPicture"));
            // The last line has two blanks after the slash: the empty comment leaves nothing
            // between the separator of this helper and the dash before the date.
            QCOMPARE(shownWinners(screen),
                     QStringList({"PE1QXZ / Most repeaters worked in one evening - 05-03-2025",
                                  "DK5ZRW / Best logbook - 12-06-2025", "M0XQJ /  - 27-09-2025"}));
            QVERIFY(screen->findChild<QLabel*>("winnerCallsign")->font().bold());
        } else if (shown == "service") {
            QCOMPARE(shownWinners(screen), QStringList({"F4SVC / From the service - 02-02-2026"}));
        } else {
            QVERIFY(!shows(screen, "winnersPicture"));
            QVERIFY(shownWinners(screen).isEmpty());
        }
        // "list" and "service" are not in the table, so for them no message may be visible, and
        // value() gives an empty text that the StateView must match.
        const QHash<QString, QString> messages = {{"failure", "Failed to load winners!"},
                                                  {"empty", "No winners yet!"}};
        QCOMPARE(shows(screen, "stateMessage"), messages.contains(shown));
        QCOMPARE(screen->findChild<StateView*>()->message(), messages.value(shown));
    }

    void viewWinnersOnTheFoxhuntPageOpensTheList()
    {
        server().route("repo/refs/heads/main/winners.json", 200, kThreeWinners);
        prefs().setInt(PreferenceKeys::foundEasterEggs(), 2);
        navigator().push(new EasterEggScreen(context().app(), navigator()));
        QTest::mouseClick(navigator().top()->findChild<QPushButton*>("viewWinnersButton"), Qt::LeftButton);
        auto* screen = qobject_cast<WinnersScreen*>(navigator().top());
        QVERIFY(screen);
        QTRY_COMPARE(shownWinners(screen).size(), 3);
        // The list was opened on top of the page, so going back must uncover that page and not the
        // main window.
        QTest::mouseClick(screen->findChild<QToolButton*>("backButton"), Qt::LeftButton);
        QVERIFY(qobject_cast<EasterEggScreen*>(navigator().top()));
    }

    void closedBeforeTheAnswerNothingFollows()
    {
        // The 404 would normally send the screen on to the service. Closing it before the answer
        // arrives must stop that second step, which is why the service has a valid list ready.
        server().route("repo/refs/heads/main/winners.json", 404, "");
        server().route("service/winners", 200, kThreeWinners);
        server().hold("repo/refs/heads/main/winners.json");
        QPointer<WinnersScreen> screen = openWinners();
        QTRY_COMPARE(server().requestsFor(kFilePath).size(), 1);
        navigator().pop();
        // The answer is released only after the screen is really deleted, so it meets no living
        // screen.
        QTRY_VERIFY(screen.isNull());
        server().release("repo/refs/heads/main/winners.json");
        QVERIFY(networkIdle(context().app().http()));
        QVERIFY(server().requestsFor(kServicePath).isEmpty());
        QCOMPARE(navigator().depth(), 0);
    }
};

// Provides main() with an application object and runs the slots. The moc output is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestFoxhuntRegister)
#include "tst_foxhunt_register.moc"
