/*
 * Keeps an expected counter and set of flags beside the running app and compares them with the
 * preferences as eggs are found. The steps are plain private methods, called in a fixed order from
 * a single test slot, because each relies on the state left by the ones before. Eggs with a reward
 * screen all pass through expectRewardAndGoBack, which advances the expected values and closes
 * that screen again. The app is started three times on one TestContext, so only what was stored
 * carries over from one start to the next.
 */
#include "contact/screens/contact_screen.h"
#include "foxhunt/foxhunt_rules.h"
#include "foxhunt/screens/easteregg_screen.h"
#include "foxhunt/screens/price_screen.h"
#include "foxhunt/screens/register_screen.h"
#include "info/screens/news_screen.h"
#include "platform/preference_keys.h"
#include "platform/preferences.h"
#include "radiodb/screens/database_screen.h"
#include "radiodb/search_fixtures.h"
#include "radiodb/search_form.h"
#include "shell/home_screen.h"
#include "shell/main_screen.h"
#include "shell/my_app.h"
#include "shell/settings_screen.h"
#include "shell/settingsuser_screen.h"
#include "shell/startup.h"
#include "support/link_cards.h"
#include "support/radio_fixtures.h"
#include "support/test_context.h"
#include "ui/bottom_navigation_bar.h"
#include "ui/icon_popup.h"
#include "ui/link_card.h"
#include "ui/navigator.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <array>
#include <memory>

using namespace std::chrono_literals;

namespace {

// The values double as button positions in the bottom bar and are compared with the selected
// index, so their order must match the order of the tabs.
enum Tab { Home, Search, News, Databases, Settings, Contact };

const QString kDatabaseFileRoute = QStringLiteral("/page/raw/refs/heads/main/radio_database.db");
const QString kFirstRegistration = QStringLiteral("/service/register/964167");
const QString kSecondRegistration = QStringLiteral("/service/register/181966");
const QString kCallsign = QStringLiteral("PA3XYZ");
const QString kWinnersFile = QStringLiteral("/repo/refs/heads/main/winners.json");

} // namespace

// The whole hunt as a user plays it: from a fresh profile through the screens that hide the eggs,
// in the running app, then the start that follows the ninth egg and the winner registration.
class TestFoxhuntWalk : public QObject {
    Q_OBJECT

    std::unique_ptr<TestContext> m_context;
    // Declared after the context it runs on, so it is destroyed first.
    std::unique_ptr<MyApp> m_app;
    // What the store should hold after each step.
    int m_counter = 0;
    // Egg n is at index n - 1, as in the marks it is compared with.
    std::array<bool, 10> m_found{};

    Preferences& prefs() { return m_context->preferences(); }
    Navigator& navigator() { return m_app->navigator(); }
    MainScreen* mainScreen() { return qobject_cast<MainScreen*>(navigator().root()); }
    // Gives null when the current tab is not of the requested type, so the right tab has to be
    // opened first.
    template <typename Page> Page* page() { return qobject_cast<Page*>(mainScreen()->currentPage()); }

    // A start of the app as start-up makes it: the first screen follows the stored counter.
    void start()
    {
        // The old app goes before the new one is built. With the assignment alone, both would
        // exist for a moment on the same preferences.
        m_app.reset();
        // The counter is read at this moment, so what the last run stored decides which screen
        // comes first.
        m_app = std::make_unique<MyApp>(m_context->app(), readFoundEasterEggs(prefs()));
        m_app->resize(412, 860);
        m_app->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_app.get()));
    }

    void openTab(Tab tab)
    {
        QTest::mouseClick(mainScreen()->findChild<BottomNavigationBar*>()->button(tab), Qt::LeftButton);
        // Catches a tap that selected another tab, before the steps look for widgets on the wrong
        // page.
        QCOMPARE(mainScreen()->selectedIndex(), int(tab));
    }

    static void click(QWidget* within, const char* name)
    {
        auto* button = within->findChild<QAbstractButton*>(QString::fromLatin1(name));
        // A user cannot press a hidden button, so being present is not enough. A failure leaves
        // only this helper, and the caller carries on until someone asks for currentTestFailed.
        QVERIFY2(button && button->isVisible(), name);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static void clickCard(QWidget* within, const QString& title)
    {
        LinkCard* card = cardTitled(within, title);
        QVERIFY2(card, qPrintable(QStringLiteral("no card ") + title));
        QTest::mouseClick(card, Qt::LeftButton);
    }

    static QString foundLine(QWidget* screen) { return screen->findChild<QLabel*>("foxesFound")->text(); }

    void expectStored()
    {
        const Foxhunt::Progress progress = Foxhunt::readProgress(prefs());
        QCOMPARE(progress.found, m_counter);
        QCOMPARE(progress.marks, m_found);
    }

    // The egg's reward screen is on top and counted the egg; its back arrow returns to the
    // screen below.
    void expectRewardAndGoBack(int egg)
    {
        // Guards against reading a screen that has already been deleted, and shows later when the
        // deletion has taken place.
        QPointer<Screen> reward = navigator().top();
        QVERIFY(reward);
        QCOMPARE(reward->objectName(), QStringLiteral("easterEgg%1Screen").arg(egg));
        // The counter follows the order of finding, not the egg's number: egg 3 is found second,
        // so its screen must read 2/10 while index 2 is marked.
        ++m_counter;
        m_found[size_t(egg - 1)] = true;
        QCOMPARE(foundLine(reward), QStringLiteral("Foxes Found: %1/10").arg(m_counter));
        expectStored();

        // Taken before the click, so the check holds wherever the egg was opened: from a tab page
        // it goes from 1 to 0, from a pushed screen from 2 to 1.
        const int depth = navigator().depth();
        click(reward, "backButton");
        // Deletion follows the click with some delay, so the depth is compared only after the
        // screen is gone.
        QTRY_VERIFY(reward.isNull());
        QCOMPARE(navigator().depth(), depth - 1);
    }

    void closeTop()
    {
        QPointer<Screen> top = navigator().top();
        click(top, "backButton");
        QTRY_VERIFY(top.isNull());
    }

    void findEgg1OnTheFoxhuntPage()
    {
        openTab(Contact);
        click(page<ContactScreen>(), "foxhuntPaw");
        auto* foxhunt = qobject_cast<EasterEggScreen*>(navigator().top());
        QVERIFY(foxhunt);
        // The page itself is egg 1 and has no reward screen, so the expected values are set here
        // instead of in expectRewardAndGoBack.
        m_counter = 1;
        m_found[0] = true;
        QTRY_COMPARE(foundLine(foxhunt), QStringLiteral("Foxes Found: 1/10"));
        expectStored();
        closeTop();
        QCOMPARE(navigator().depth(), 0);
    }

    void findEgg3WithTheGear()
    {
        openTab(Settings);
        // Nine taps must leave the stack empty, and only the tenth opens the screen.
        for (int tap = 1; tap < 10; ++tap)
            click(page<SettingsScreen>(), "easterEggGear");
        QCOMPARE(navigator().depth(), 0);
        click(page<SettingsScreen>(), "easterEggGear");
        expectRewardAndGoBack(3);
    }

    void findEgg2BySavingTheCallsign()
    {
        openTab(Settings);
        clickCard(page<SettingsScreen>(), QStringLiteral("Open User Settings"));
        auto* user = qobject_cast<SettingsUserScreen*>(navigator().top());
        QVERIFY(user);
        // The profile is fresh and the field empty, so the typed text is the whole callsign.
        QTest::keyClicks(user->findChild<QLineEdit*>("callsignField"), kCallsign);
        click(user, "saveCallsignButton");
        // From here on a callsign is stored, which makes later visits to the Foxhunt page ask for
        // the winners file.
        QCOMPARE(prefs().getString(PreferenceKeys::username()), std::optional<QString>(kCallsign));
        expectRewardAndGoBack(2);
        // The reward was opened above the user screen, so closing it has to uncover that same
        // screen.
        QCOMPARE(navigator().top(), user);
        closeTop();
    }

    void findEggs4To8InTheSearchResults()
    {
        openTab(Search);
        auto* search = page<SearchScreen>();
        // The asterisk matches all rows of the fixture, so one search serves all three eggs.
        SearchForm::search(search, QStringLiteral("radioid"), QStringLiteral("callsign"),
                           QStringLiteral("*"));
        const AppConfig& config = m_context->app().config();
        for (const auto& [callsign, egg] :
             {std::pair{config.clubCallsign, 4}, std::pair{config.makerCallsign, 7},
              std::pair{config.testerCallsign, 8}}) {
            // The row is looked up by callsign each time, so the test does not depend on how the
            // results are sorted.
            const int row = SearchForm::rowOf(search, callsign);
            QVERIFY2(row >= 0, qPrintable(callsign));
            SearchForm::tapBadge(search, row);
            expectRewardAndGoBack(egg);
            // The results live on a tab page and not on a pushed screen, so closing the reward
            // leaves nothing above the root.
            QCOMPARE(navigator().depth(), 0);
        }
    }

    void findEgg5OnTheNewsAtTheSundayNet()
    {
        openTab(News);
        auto* news = page<NewsScreen>();
        // 8 December 2024 is a Sunday; the tab looks at the time each time it is shown.
        news->setClock([] { return QDateTime(QDate(2024, 12, 8), QTime(13, 30)); });
        // The tab is already on display and has looked at the real time, so it must be shown
        // afresh for the fixed clock to take effect.
        news->hide();
        news->show();
        click(news, "easterEggPaw");
        expectRewardAndGoBack(5);
    }

    void findEgg6ByHoldingTheLogo()
    {
        openTab(Home);
        auto* home = page<HomeScreen>();
        // Shortens the hold, which keeps the test quick and still takes the timed path.
        home->setEggDelay(50ms);
        auto* logo = home->findChild<QWidget*>("homeLogo");
        // Press and release are separate events here, since a plain click would let go before the
        // delay has passed. The popup has to appear while the button is still down.
        QTest::mousePress(logo, Qt::LeftButton);
        QTRY_VERIFY(m_app->findChild<IconPopup*>());
        QTest::mouseRelease(logo, Qt::LeftButton);
        QPointer<IconPopup> popup = m_app->findChild<IconPopup*>();
        // Holding the logo only brings up the icon, and it is this click on the icon that leads to
        // the reward.
        QTest::mouseClick(popup->iconButton(), Qt::LeftButton);
        QTRY_VERIFY(popup.isNull());
        expectRewardAndGoBack(6);
    }

    void findEgg9WithAFullDownload()
    {
        // The route has to exist before the update is started below, because the download asks for
        // it.
        m_context->server().routeFile(kDatabaseFileRoute, publishedDatabase(m_context->documentsDir()));
        openTab(Settings);
        clickCard(page<SettingsScreen>(), QStringLiteral("Open Database Page"));
        auto* database = qobject_cast<DatabaseScreen*>(navigator().top());
        QVERIFY(database);
        // Takes out the pause, so the step waits only for the work itself.
        database->setPauseMs(0);
        clickCard(database, QStringLiteral("Update Database"));
        // The reward opens by itself when the update is done, so its name is awaited before
        // expectRewardAndGoBack takes hold of the top screen.
        QTRY_COMPARE(navigator().top()->objectName(), QStringLiteral("easterEgg9Screen"));
        expectRewardAndGoBack(9);
        QCOMPARE(navigator().top(), database);
        closeTop();
    }

    // The Foxhunt page, opened again from the Contact tab, counts nothing more and ticks the
    // eggs found so far. Leaves the page open.
    void revisitTheFoxhuntPage()
    {
        openTab(Contact);
        click(page<ContactScreen>(), "foxhuntPaw");
        auto* foxhunt = qobject_cast<EasterEggScreen*>(navigator().top());
        QVERIFY(foxhunt);
        // With a callsign stored the page asks the winners file, which does not know it.
        QTRY_VERIFY(!m_context->server().requestsFor(kWinnersFile).isEmpty());
        // The page was counted on the first visit, so the total must not move.
        QCOMPARE(foundLine(foxhunt), QStringLiteral("Foxes Found: %1/10").arg(m_counter));
        for (int egg = 1; egg <= 10; ++egg) {
            const auto* card = foxhunt->findChild<LinkCard*>(QStringLiteral("foxCard%1").arg(egg));
            QCOMPARE(card->property("found").toBool(), m_found[size_t(egg - 1)]);
        }
        expectStored();
    }

    void theFoxhuntPageShowsNineFound()
    {
        revisitTheFoxhuntPage();
        // A failed check inside the helper returns only from the helper, and then the page may not
        // be there to close.
        if (!QTest::currentTestFailed())
            closeTop();
    }

    // Card 10 leads to the final screen, which no longer offers the registration.
    void theFoxhuntPageShowsTheWinner()
    {
        revisitTheFoxhuntPage();
        if (QTest::currentTestFailed())
            return;
        auto* foxhunt = qobject_cast<EasterEggScreen*>(navigator().top());
        QVERIFY(foxhunt);
        // Card 10 answers a click only now that egg 10 is found.
        QTest::mouseClick(foxhunt->findChild<LinkCard*>("foxCard10"), Qt::LeftButton);
        auto* price = qobject_cast<PriceScreen*>(navigator().top());
        QVERIFY(price);
        // With the counter at 10 the button is still part of the screen, but hidden.
        QVERIFY(!price->findChild<QPushButton*>("registerButton")->isVisible());
        closeTop();
        // The final screen was opened above the Foxhunt page, so both have to be closed to get
        // back to the tabs.
        QCOMPARE(navigator().top(), foxhunt);
        closeTop();
        QCOMPARE(navigator().depth(), 0);
    }

    void registerAsTheWinner()
    {
        auto* price = qobject_cast<PriceScreen*>(navigator().top());
        QVERIFY(price);
        // Depth 1 is the final screen alone above the main window, put there by the start that
        // read a counter of 9.
        QCOMPARE(navigator().depth(), 1);
        QPointer<PriceScreen> priceGuard(price);
        click(price, "registerButton");
        QTRY_VERIFY(priceGuard.isNull());
        auto* registration = qobject_cast<RegisterScreen*>(navigator().top());
        QVERIFY(registration);
        // The depth is unchanged because the registration took the place of the final screen.
        QCOMPARE(navigator().depth(), 1);

        // mid(1) drops the leading slash, which routes are registered without and received
        // requests are looked up with.
        m_context->server().route(kFirstRegistration.mid(1), 200, R"({"status": "success"})");
        // The second service answers with an empty object, and the dialog must still report
        // success.
        m_context->server().route(kSecondRegistration.mid(1), 200, "{}");
        QTest::keyClicks(registration->findChild<QLineEdit*>("callsignField"), kCallsign);
        click(registration, "registerButton");
        QMessageBox* dialog = nullptr;
        // The assignment sits inside the condition so that the dialog is looked up anew on each
        // retry, as it appears only after the answers have come in.
        QTRY_VERIFY((dialog = registration->findChild<QMessageBox*>()) && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Success"));
        for (const QString& path : {kFirstRegistration, kSecondRegistration}) {
            const QList<FixtureServer::Request> sent = m_context->server().requestsFor(path);
            // Both services have to hear of the winner, and each exactly once.
            QCOMPARE(sent.size(), 1);
            const QJsonObject data = QJsonDocument::fromJson(sent.first().body).object()["data"].toObject();
            QCOMPARE(data["callsign"].toString(), kCallsign);
        }

        QPointer<RegisterScreen> registrationGuard(registration);
        dialog->findChild<QPushButton*>("messageDialogButton")->click();
        // Closing the message also closes the registration, which uncovers the main window and not
        // the final screen.
        QTRY_VERIFY(registrationGuard.isNull());
        QCOMPARE(navigator().depth(), 0);
        QCOMPARE(navigator().currentWidget(), mainScreen());
        // Registering raises the counter from 9 to 10 and sets flag 10, the one flag that no
        // reward screen writes.
        m_counter = 10;
        m_found[9] = true;
        expectStored();
    }

private slots:
    void init()
    {
        m_context = std::make_unique<TestContext>();
        m_counter = 0;
        m_found = {};
    }

    void cleanup()
    {
        // The app works on the context's preferences and server, so it has to go first.
        m_app.reset();
        m_context.reset();
    }

    void theWholeHuntFromAFreshProfileToTheRegisteredWinner()
    {
        const AppConfig& config = m_context->app().config();
        // The three callsigns that hide eggs are taken from the config, so the fixture follows it.
        // The fourth is an ordinary user without an egg.
        SearchFixtures::fill(*m_context, QStringLiteral("radioid"),
                             QStringLiteral("[{\"CALLSIGN\":\"%1\",\"RADIO_ID\":2041001},"
                                            "{\"CALLSIGN\":\"%2\",\"RADIO_ID\":2049002},"
                                            "{\"CALLSIGN\":\"%3\",\"RADIO_ID\":2049003},"
                                            "{\"CALLSIGN\":\"PD1ABC\",\"RADIO_ID\":2049004}]")
                                 .arg(config.makerCallsign, config.clubCallsign, config.testerCallsign)
                                 .toUtf8());

        start();
        QVERIFY(mainScreen());
        QCOMPARE(navigator().depth(), 0);
        expectStored();

        // The order fixes the expected totals: egg 1 gives 1, egg 3 gives 2, egg 2 gives 3, the
        // search results 4 to 6, then the news 7, the logo 8 and the download 9. The Foxhunt page
        // comes first, while no callsign is stored.
        for (void (TestFoxhuntWalk::*step)() :
             {&TestFoxhuntWalk::findEgg1OnTheFoxhuntPage, &TestFoxhuntWalk::findEgg3WithTheGear,
              &TestFoxhuntWalk::findEgg2BySavingTheCallsign, &TestFoxhuntWalk::findEggs4To8InTheSearchResults,
              &TestFoxhuntWalk::findEgg5OnTheNewsAtTheSundayNet, &TestFoxhuntWalk::findEgg6ByHoldingTheLogo,
              &TestFoxhuntWalk::findEgg9WithAFullDownload, &TestFoxhuntWalk::theFoxhuntPageShowsNineFound}) {
            (this->*step)();
            // A failed check returns only from its own step, so the loop must stop here. Later
            // steps would otherwise run on a state that was never reached.
            if (QTest::currentTestFailed())
                return;
        }

        // The next start opens the final screen above the main window.
        start();
        registerAsTheWinner();
        if (QTest::currentTestFailed())
            return;

        // And the start after that goes straight to the main window.
        start();
        // The stored counter is 10 now, and only a 9 brings up the final screen at start.
        QVERIFY(mainScreen());
        QCOMPARE(navigator().depth(), 0);
        QCOMPARE(navigator().currentWidget(), mainScreen());
        theFoxhuntPageShowsTheWinner();
    }
};

// Supplies the QApplication for the app's windows. MyApp is itself a widget and can therefore be
// built several times within one test.
QTEST_MAIN(TestFoxhuntWalk)
#include "tst_foxhunt_walk.moc"
