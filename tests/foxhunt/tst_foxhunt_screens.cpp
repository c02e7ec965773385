/*
 * Opens the Foxhunt page on a real Navigator and checks its counter line, card ticks, winners
 * button, winners check and reset. Opening the page counts fox 1 at once, and with a callsign
 * stored it also fetches the winners list, which the fixture server supplies. The tests therefore
 * prepare preferences and routes before calling openPage. Where a request matters, they first wait
 * for it to reach the server and then for the client to go idle, before comparing the page with
 * the store.
 */
#include "foxhunt/screens/easteregg_screen.h"
#include "platform/http_client.h"
#include "platform/preference_keys.h"
#include "platform/preferences.h"
#include "support/network_idle.h"
#include "support/screen_stack.h"
#include "support/test_context.h"
#include "ui/link_card.h"
#include "ui/navigator.h"

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// The second winner has no name, so an entry must be accepted on its callsign alone.
const QByteArray kWinners = R"([{"callsign": "PA3WIN", "name": "Wim"}, {"callsign": "DL1ABC"}])";
// Received requests are looked up with a leading slash, while routes are registered without one.
const QString kWinnersPath = "/repo/refs/heads/main/winners.json";

} // namespace

class TestFoxhuntScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenStack> m_stack;

    TestContext& context() { return m_stack->context(); }
    Navigator& navigator() { return m_stack->navigator(); }

    Preferences& prefs() { return context().preferences(); }

    // Fox 1 has been counted by the time this returns, so callers can compare the labels straight
    // away.
    EasterEggScreen* openPage()
    {
        auto* page = new EasterEggScreen(context().app(), navigator());
        navigator().push(page);
        return page;
    }

    static QString foundLine(QWidget* page) { return page->findChild<QLabel*>("foxesFound")->text(); }

    static QList<bool> ticks(QWidget* page)
    {
        QList<bool> found;
        // Cards are numbered from 1 and the list from 0, so foxCard1 ends up at index 0.
        for (int egg = 1; egg <= 10; ++egg)
            found << page->findChild<LinkCard*>(QString("foxCard%1").arg(egg))->property("found").toBool();
        return found;
    }

    void serveWinners() { context().server().route("repo/refs/heads/main/winners.json", 200, kWinners); }

private slots:
    void init()
    {
        m_stack = std::make_unique<ScreenStack>();
        QVERIFY(m_stack->exposed());
    }

    void cleanup() { m_stack.reset(); }

    void theFirstVisitFindsFoxOneAndTheSecondCountsNothing()
    {
        EasterEggScreen* page = openPage();
        QCOMPARE(foundLine(page), QString("Foxes Found: 1/10"));
        QCOMPARE(ticks(page),
                 (QList<bool>{true, false, false, false, false, false, false, false, false, false}));
        QCOMPARE(prefs().getInt(PreferenceKeys::foundEasterEggs()), std::optional<qint64>(1));
        // A fox that has not been found still shows its hint.
        QCOMPARE(page->findChild<LinkCard*>("foxCard4")->subtitle(),
                 QString("Maybe a repeater in Holland has a hidden Fox."));
        navigator().pop();

        // This is a new page on the same preferences, so only the stored flag can keep fox 1 from
        // being counted twice.
        page = openPage();
        QCOMPARE(foundLine(page), QString("Foxes Found: 1/10"));
        QCOMPARE(prefs().getInt(PreferenceKeys::foundEasterEggs()), std::optional<qint64>(1));
    }

    void viewWinnersFromThreeFound_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("shown");
        // Fox 1 is counted on opening: a stored 1 shows 2, a stored 2 shows 3.
        QTest::newRow("two found") << 1 << false;
        QTest::newRow("three found") << 2 << true;
    }

    void viewWinnersFromThreeFound()
    {
        QFETCH(int, stored);
        QFETCH(bool, shown);
        prefs().setInt(PreferenceKeys::foundEasterEggs(), stored);
        EasterEggScreen* page = openPage();
        QCOMPARE(page->findChild<QPushButton*>("viewWinnersButton")->isVisibleTo(page), shown);
    }

    void theStoredCounterIsShownAsItIs()
    {
        prefs().setInt(PreferenceKeys::foundEasterEggs(), 10);
        // With fox 1 already flagged, opening the page adds nothing. Without this line the counter
        // would go past 10.
        prefs().setBool(PreferenceKeys::easterEggFound(1), true);
        EasterEggScreen* page = openPage();
        QCOMPARE(foundLine(page), QString("Foxes Found: 10/10"));
        QCOMPARE(ticks(page).count(true), 1);
    }

    void noCallsignNoRequest()
    {
        // The list is there to be fetched, so an empty request log can only mean that the page did
        // not ask.
        serveWinners();
        openPage();
        // Lets anything under way finish first, since a request that is merely late would
        // otherwise be missed.
        QVERIFY(networkIdle(context().app().http()));
        QVERIFY(context().server().requestsFor(kWinnersPath).isEmpty());
    }

    void winnersCheck_data()
    {
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<bool>("winner");
        QTest::newRow("listed") << "PA3WIN" << true;
        // Callsigns are compared exactly, so a lower case spelling of a winner does not count.
        QTest::newRow("other case") << "pa3win" << false;
        QTest::newRow("not listed") << "PD0XYZ" << false;
    }

    void winnersCheck()
    {
        QFETCH(QString, callsign);
        QFETCH(bool, winner);
        serveWinners();
        // Has to be stored before the page opens, as opening is what starts the check.
        prefs().setString(PreferenceKeys::username(), callsign);
        EasterEggScreen* page = openPage();
        // Waiting for the request comes first: a client that has not sent anything yet would pass
        // as idle, and the labels would be compared too early.
        QTRY_COMPARE(context().server().requestsFor(kWinnersPath).size(), 1);
        QVERIFY(networkIdle(context().app().http()));
        QCOMPARE(foundLine(page), winner ? QString("Foxes Found: 10/10") : QString("Foxes Found: 1/10"));
        // A winner sees ten ticks although flag 10 is not stored, so the tick on card 10 does not
        // depend on its flag alone.
        QCOMPARE(ticks(page).count(true), winner ? 10 : 1);
        QCOMPARE(prefs().getInt(PreferenceKeys::foundEasterEggs()), std::optional<qint64>(winner ? 10 : 1));
        QCOMPARE(prefs().getBool(PreferenceKeys::easterEggFound(9)).value_or(false), winner);
        // Egg 10 belongs to the registration alone.
        QVERIFY(!prefs().contains(PreferenceKeys::easterEggFound(10)));
    }

    void aWinnerWhoLeftEarlyStillGetsTheFoxes()
    {
        serveWinners();
        // Holds the answer back, so that the page can be closed while the request is still open.
        context().server().hold("repo/refs/heads/main/winners.json");
        prefs().setString(PreferenceKeys::username(), "DL1ABC");
        QPointer<EasterEggScreen> page = openPage();
        QTRY_COMPARE(context().server().requestsFor(kWinnersPath).size(), 1);
        navigator().pop();
        // Removes the page now instead of at some later moment. If popping it has already deleted
        // it, the pointer is null and this does nothing.
        delete page.data();
        context().server().release("repo/refs/heads/main/winners.json");
        // The foxes arrive with the page gone, so the handling of the answer must not hang on the
        // page's lifetime.
        QTRY_COMPARE(prefs().getInt(PreferenceKeys::foundEasterEggs()), std::optional<qint64>(10));
    }

    void aFailedCheckChangesNothing()
    {
        // The status is 200 and only the body is broken, so the failure has to be noticed while
        // parsing.
        context().server().route("repo/refs/heads/main/winners.json", 200, "not json");
        prefs().setString(PreferenceKeys::username(), "PA3WIN");
        EasterEggScreen* page = openPage();
        QTRY_COMPARE(context().server().requestsFor(kWinnersPath).size(), 1);
        QVERIFY(networkIdle(context().app().http()));
        QCOMPARE(foundLine(page), QString("Foxes Found: 1/10"));
    }

    // The check is held to the same limit as every small answer: a server that stalls or
    // trickles, the list naming the player at its end, cannot keep it going for longer, and a
    // check that gave up changes nothing, as any failed check.
    void aCheckThatTakesTooLongGivesUp_data()
    {
        QTest::addColumn<FixtureServer::Delivery>("delivery");
        QTest::newRow("stalled halfway") << FixtureServer::Delivery::StallHalfway;
        QTest::newRow("trickled") << FixtureServer::Delivery::Trickle;
    }

    void aCheckThatTakesTooLongGivesUp()
    {
        QFETCH(FixtureServer::Delivery, delivery);
        // Every other limit, and the trickle, far outlast the wait below.
        m_stack = std::make_unique<ScreenStack>(
            QList<QPair<QString, QString>>{{"transferTimeoutSeconds", "1"},
                                           {"networkTimeoutSeconds", "120"},
                                           {"networkRateWindowSeconds", "120"}});
        // This stack replaces the one from init, so its window has to be waited for again.
        QVERIFY(m_stack->exposed());
        // Spaces after the list are legal JSON, so the padded answer would make PA3WIN a winner if
        // it were accepted. The names come first and the padding makes the rest slow to arrive.
        context().server().route("repo/refs/heads/main/winners.json",
                                 {200, {}, kWinners + QByteArray(4000, ' '), delivery, 50});
        prefs().setString(PreferenceKeys::username(), "PA3WIN");
        EasterEggScreen* page = openPage();
        QTRY_COMPARE(context().server().requestsFor(kWinnersPath).size(), 1);
        QVERIFY(networkIdle(context().app().http(), 20000));
        QCOMPARE(foundLine(page), QString("Foxes Found: 1/10"));
        QCOMPARE(ticks(page).count(true), 1);
        QCOMPARE(prefs().getInt(PreferenceKeys::foundEasterEggs()), std::optional<qint64>(1));
        // An absent flag 9 shows that the unlocking never began, not merely that the counter was
        // left alone.
        QVERIFY(!prefs().contains(PreferenceKeys::easterEggFound(9)));
    }

    void resetAsksFirstAndKeepsFoxTen_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("cancel") << false;
        QTest::newRow("ok") << true;
    }

    void resetAsksFirstAndKeepsFoxTen()
    {
        QFETCH(bool, confirmed);
        // Everything is found beforehand, so opening the page counts nothing and the reset has all
        // ten flags to act on.
        for (int egg = 1; egg <= 10; ++egg)
            prefs().setBool(PreferenceKeys::easterEggFound(egg), true);
        prefs().setInt(PreferenceKeys::foundEasterEggs(), 10);
        EasterEggScreen* page = openPage();
        page->findChild<QToolButton*>("foxhuntReset")->click();
        // The dialog is found right after the click returned, so it has to open without a nested
        // event loop. A blocking exec would keep the test from ever pressing a button.
        auto* dialog = page->findChild<QMessageBox*>("confirmDialog");
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QString("Confirm Reset"));
        QCOMPARE(dialog->text(), QString("Are you sure you want to reset all found Foxes?"));
        dialog->findChild<QPushButton*>(confirmed ? "confirmAccept" : "confirmCancel")->click();
        if (!confirmed) {
            QCOMPARE(foundLine(page), QString("Foxes Found: 10/10"));
            QCOMPARE(prefs().getInt(PreferenceKeys::foundEasterEggs()), std::optional<qint64>(10));
            return;
        }
        // The open page has to follow the reset by itself, as it is not opened again here.
        QCOMPARE(foundLine(page), QString("Foxes Found: 1/10"));
        // Fox 10 keeps its tick but is not in the counter, which gives two ticks beside 1/10.
        QCOMPARE(ticks(page),
                 (QList<bool>{true, false, false, false, false, false, false, false, false, true}));
        QCOMPARE(prefs().getInt(PreferenceKeys::foundEasterEggs()), std::optional<qint64>(1));
        QCOMPARE(prefs().getBool(PreferenceKeys::easterEggFound(10)), std::optional<bool>(true));
        // Flags that are reset are stored as false and not removed, unlike flag 10, which is left
        // as it was.
        QCOMPARE(prefs().getBool(PreferenceKeys::easterEggFound(5)), std::optional<bool>(false));
    }
};

// The cards, buttons and dialog are widgets, so a full QApplication is needed.
QTEST_MAIN(TestFoxhuntScreens)
#include "tst_foxhunt_screens.moc"
