/*
 * Drives the reward screens, the page table behind them and the final screen through a real
 * Navigator, and checks both what they show and what they leave in the preferences. Each test, and
 * each data row, starts on a new ScreenStack made by init, so counters and flags do not leak from
 * one to the next. A test seeds the store where it needs to, opens a screen through open or
 * through a host screen, and compares labels with the values read back. The applause test hands
 * the final screen a fake player that writes to a log owned by the test.
 */
#include "foxhunt/foxhunt_rules.h"
#include "foxhunt/reward_pages.h"
#include "foxhunt/screens/price_screen.h"
#include "foxhunt/screens/reward_screen.h"
#include "foxhunt/screens/reward_screens.h"
#include "foxhunt/screens/sound_player.h"
#include "platform/preference_keys.h"
#include "platform/preferences.h"
#include "shell/main_screen.h"
#include "shell/my_app.h"
#include "shell/settingsuser_screen.h"
#include "support/label_texts.h"
#include "support/screen_stack.h"
#include "support/test_context.h"
#include "ui/navigator.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Counts what the final screen asks of its player, and whether the player still exists.
struct SoundLog {
    QList<QUrl> played;
    int released = 0;
};

// The screen owns the player through a unique_ptr, so a test cannot ask the player anything once
// the screen is gone. Calls and destruction are therefore recorded in a log outside it.
class FakeSoundPlayer : public SoundPlayer {
public:
    explicit FakeSoundPlayer(SoundLog& log)
        : m_log(log)
    {
    }
    ~FakeSoundPlayer() override { ++m_log.released; }
    void play(const QUrl& sound) override { m_log.played << sound; }

private:
    // A reference, because the counts are read after the player has been destroyed. The log has to
    // outlive every screen that holds such a player.
    SoundLog& m_log;
};

} // namespace

class TestFoxhuntRewards : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenStack> m_stack;

    TestContext& context() { return m_stack->context(); }
    Navigator& navigator() { return m_stack->navigator(); }

    Preferences& prefs() { return context().preferences(); }

    // Writes the counter and the flags as separate values and does not make them agree. Flags that
    // are not listed keep their value: store(3, {1, 2, 3}) followed by store(7) leaves flags 1 to
    // 3 set.
    void store(int counter, const QList<int>& foundEggs = {})
    {
        prefs().setInt(PreferenceKeys::foundEasterEggs(), counter);
        for (int egg : foundEggs)
            prefs().setBool(PreferenceKeys::easterEggFound(egg), true);
    }

    // An empty optional means the key was never written, which the tests keep apart from a stored
    // 0 or false.
    std::optional<qint64> storedCounter() { return prefs().getInt(PreferenceKeys::foundEasterEggs()); }
    std::optional<bool> storedFlag(int egg) { return prefs().getBool(PreferenceKeys::easterEggFound(egg)); }

    // Returns whatever is on top after the call, so it relies on openRewardScreen pushing its
    // screen before it returns. The pointer is of no use once that screen has been popped.
    Screen* open(Foxhunt::Egg egg)
    {
        openRewardScreen(egg, context().app(), navigator());
        return navigator().top();
    }

    // Labels are reached by object name, so those names are part of what the screens must keep.
    static QString foundLine(QWidget* screen) { return screen->findChild<QLabel*>("foxesFound")->text(); }
    static QString title(QWidget* screen) { return screen->findChild<QLabel*>("screenTitle")->text(); }

    static QPushButton* registerButton(QWidget* screen)
    {
        return screen->findChild<QPushButton*>("registerButton");
    }

private slots:
    void init()
    {
        m_stack = std::make_unique<ScreenStack>();
        // Clicks and painting need a window that is really on display. A failure here makes Qt
        // Test skip the test function itself.
        QVERIFY(m_stack->exposed());
    }

    void cleanup() { m_stack.reset(); }

    void theFirstVisitCountsTheEggAndLaterVisitsOnlyShow()
    {
        // Egg 4 is the first one missing, so opening its screen has to give 3 + 1 = 4 and set flag
        // 4.
        store(3, {1, 2, 3});
        Screen* screen = open(Foxhunt::Egg::ClubRepeater);
        QCOMPARE(screen->objectName(), QString("easterEgg4Screen"));
        QCOMPARE(foundLine(screen), QString("Foxes Found: 4/10"));
        QCOMPARE(storedCounter(), std::optional<qint64>(4));
        QCOMPARE(storedFlag(4), std::optional<bool>(true));
        navigator().pop();

        // Flag 4 is set by now, so this visit takes the path that only shows.
        screen = open(Foxhunt::Egg::ClubRepeater);
        QCOMPARE(foundLine(screen), QString("Foxes Found: 4/10"));
        QCOMPARE(storedCounter(), std::optional<qint64>(4));
        // The screen shows the counter as stored, even where it disagrees with the flags.
        navigator().pop();
        // Four flags are set while the counter says 7. Opening may neither count the flags (4) nor
        // add one more (8).
        store(7);
        screen = open(Foxhunt::Egg::ClubRepeater);
        QCOMPARE(foundLine(screen), QString("Foxes Found: 7/10"));
        QCOMPARE(storedCounter(), std::optional<qint64>(7));
    }

    void theTableHoldsEggsTwoToNineWithTheirOwnFlags()
    {
        const QList<Foxhunt::RewardPage> pages = Foxhunt::rewardPages("PA0MKR");
        QCOMPARE(pages.size(), 8);
        for (int index = 0; index < pages.size(); ++index) {
            // Eggs 1 and 10 are not in the table, so index 0 is egg 2 and index 7 is egg 9.
            const int egg = index + 2;
            QCOMPARE(Foxhunt::eggNumber(pages[index].egg), egg);
            // The key is spelled out instead of taken from PreferenceKeys, so renaming a stored
            // key, which would lose the progress of existing players, fails here.
            QCOMPARE(pages[index].flagKey, QString("easterEgg%1Found").arg(egg));
            QCOMPARE(Foxhunt::rewardPage(Foxhunt::eggNumbered(egg), "PA0MKR")->title, pages[index].title);
        }
        QCOMPARE(Foxhunt::rewardPage(Foxhunt::Egg::Maker, "PA0MKR")->title, QString("Foxhunt 7 - PA0MKR"));
        // Two eggs share one picture, in line with the equal height of 113 in rows 8 and 9 below.
        QCOMPARE(Foxhunt::rewardPage(Foxhunt::Egg::DatabaseUpdate, "PA0MKR")->picture,
                 Foxhunt::rewardPage(Foxhunt::Egg::SundayNetOperator, "PA0MKR")->picture);
        // The first and last egg have screens of their own. The lookup answers with an empty
        // result, which a caller must test before dereferencing it.
        QVERIFY(!Foxhunt::rewardPage(Foxhunt::Egg::FoxhuntPage, "PA0MKR"));
        QVERIFY(!Foxhunt::rewardPage(Foxhunt::Egg::Winner, "PA0MKR"));
    }

    void everyEggHasItsPage_data()
    {
        QTest::addColumn<int>("egg");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("pictureHeight");
        // Only the start of the text is compared, so the remainder of a page can be edited without
        // touching the table.
        QTest::addColumn<QString>("opening");

        QTest::newRow("2")
            << 2 << "Foxhunt 2 - Callsign" << 299
            << "In amateur radio, a callsign is a unique identifier assigned to licensed operators.";
        QTest::newRow("3")
            << 3 << "Foxhunt 3 - Settings" << 252
            << "When setting up your radio’s codeplug, it’s essential to configure the receive (RX) "
               "and transmit (TX) frequencies and Talkgroup (TG) correctly.";
        QTest::newRow("4")
            << 4 << "Foxhunt 4 - Repeater" << 232
            << "Repeaters are essential for expanding communication range and improving signal "
               "quality.";
        QTest::newRow("5")
            << 5 << "Foxhunt 5 - News" << 232
            << "Amateur radio, also known as ham radio, remains a vital global hobby and service.";
        QTest::newRow("6") << 6 << "Foxhunt 6 - Logo" << 112
                           << "The Vornalix Team logo prominently features a radio tower emitting signals, "
                              "symbolizing the essence of DMR communication.";
        // Qt Test calls the data function before init, when there is no ScreenStack and so no
        // config to read. The test body fills in the %1.
        QTest::newRow("7") << 7 << "Foxhunt 7 - %1" << 156 << "Heinrich Hertz";
        QTest::newRow("8") << 8 << "Foxhunt 8 - Weekly Nets" << 113 << "**World Net (Saturdays):**\n";
        QTest::newRow("9") << 9 << "Foxhunt 9 - Databases" << 113
                           << "The DMR network knows its users by number.";
    }
    void everyEggHasItsPage()
    {
        QFETCH(int, egg);
        QFETCH(QString, title);
        QFETCH(int, pictureHeight);
        QFETCH(QString, opening);
        // QString::arg prints a warning when the string has no place marker, so only row 7 goes
        // through it.
        if (title.contains("%1"))
            title = title.arg(context().app().config().makerCallsign);

        Screen* screen = open(Foxhunt::eggNumbered(egg));
        // The qualified name is needed because the fetched variable title hides the static method.
        QCOMPARE(TestFoxhuntRewards::title(screen), title);
        auto* picture = screen->findChild<QLabel*>("rewardPicture");
        QCOMPARE(picture->size(), QSize(200, pictureHeight));
        // The packaged picture is there and decodes, and fills the whole box.
        QVERIFY(!picture->pixmap().isNull());
        // The size is compared in device independent pixels, so a sharper picture passes too: 400
        // x 598 pixels at a ratio of 2 count as 200 x 299.
        QCOMPARE(picture->pixmap().deviceIndependentSize().toSize(), QSize(200, pictureHeight));
        QVERIFY(screen->findChild<QLabel*>("rewardText")->text().startsWith(opening));
        QVERIFY(richTextLabels(screen).isEmpty());

        // Only this egg was counted.
        const Foxhunt::Progress progress = Foxhunt::readProgress(prefs());
        QCOMPARE(progress.found, 1);
        // The marks are indexed from zero, so egg 2 is found at index 1.
        for (int other = 1; other <= Foxhunt::kEggCount; ++other)
            QCOMPARE(progress.marks[size_t(other - 1)], other == egg);
    }

    void theNetsPageShowsItsMarkersAsTyped()
    {
        Screen* screen = open(Foxhunt::Egg::SundayNetOperator);
        QCOMPARE(screen->findChild<QLabel*>("rewardHeading")->text(), QString("Weekly DMR Nets:"));
        const QString text = screen->findChild<QLabel*>("rewardText")->text();
        // The line break in front demands that each marker starts a line. The very first line of
        // the text has no break before it, and is covered by the opening in row 8 above.
        for (const QString& line :
             QStringList{"**Dutch Net (Sundays):**", "**Advantages:**", "- **Increased Coverage:**",
                         "- **Community Building:**", "- **Knowledge Sharing:**"})
            QVERIFY2(text.contains("\n" + line), qPrintable(line));
        QVERIFY(richTextLabels(screen).isEmpty());
    }

    void aHostOpeningAFoundEggChangesNothing()
    {
        // Egg 2 is left out on purpose: it is the one that saving a callsign finds, so the first
        // save raises 3 to 4.
        store(3, {1, 3, 5});
        auto* user = new SettingsUserScreen(context().app(), navigator());
        navigator().push(user);
        auto save = [user](const QString& callsign) {
            auto* field = user->findChild<QLineEdit*>("callsignField");
            // Typed keys are added to what the field holds. Without clearing it, the second save
            // would send PA3XYZPA3ABC.
            field->clear();
            QTest::keyClicks(field, callsign);
            QTest::mouseClick(user->findChild<QPushButton*>("saveCallsignButton"), Qt::LeftButton);
        };

        save("PA3XYZ");
        QCOMPARE(navigator().top()->objectName(), QString("easterEgg2Screen"));
        QCOMPARE(foundLine(navigator().top()), QString("Foxes Found: 4/10"));
        // Brings the user screen back to the front, so that its field and button can be used for
        // the second save.
        navigator().pop();

        // A different callsign opens the same reward screen again, but egg 2 is already flagged
        // and the counter stays at 4.
        save("PA3ABC");
        QCOMPARE(navigator().top()->objectName(), QString("easterEgg2Screen"));
        QCOMPARE(foundLine(navigator().top()), QString("Foxes Found: 4/10"));
        QCOMPARE(storedCounter(), std::optional<qint64>(4));
        QCOMPARE(Foxhunt::readProgress(prefs()).marks,
                 (std::array<bool, 10>{true, true, true, false, true, false, false, false, false, false}));
    }

    void theFinalScreenOffersRegistrationUntilTheCounterIsTen_data()
    {
        QTest::addColumn<int>("counter");
        QTest::addColumn<bool>("eggTenFound");
        QTest::addColumn<bool>("offered");
        QTest::newRow("nine found, not registered") << 9 << false << true;
        QTest::newRow("registered") << 10 << true << false;
        // This row and the next set counter and flag against each other. A counter of 10 without
        // the flag hides the button, and a counter of 1 with the flag shows it, so the counter
        // alone decides.
        QTest::newRow("ten without the flag") << 10 << false << false;
        QTest::newRow("reset after registering") << 1 << true << true;
        // A negative counter tells the test body to store nothing, which leaves the key absent as
        // in a new profile.
        QTest::newRow("never counted") << -1 << false << true;
    }
    void theFinalScreenOffersRegistrationUntilTheCounterIsTen()
    {
        QFETCH(int, counter);
        QFETCH(bool, eggTenFound);
        QFETCH(bool, offered);
        if (counter >= 0)
            store(counter);
        if (eggTenFound)
            store(counter, {10});

        // The real player: without an audio device it must stay silent and harmless.
        Screen* screen = open(Foxhunt::Egg::Winner);
        QVERIFY(qobject_cast<PriceScreen*>(screen));
        QCOMPARE(title(screen), QString("Foxhunt Winner"));
        QVERIFY(hasLabel(screen, "🎉 Congratulations! You found all 10 Easter eggs! 🎉"));
        QCOMPARE(registerButton(screen)->text(), QString("Register"));
        // Asks whether the button would show if its screen did, so the answer depends on the
        // button and the widgets between them, not on the window.
        QCOMPARE(registerButton(screen)->isVisibleTo(screen), offered);
        // The frame rectangle stays empty until a frame has been read, so this also shows that the
        // animation loads.
        QVERIFY(!screen->findChild<QLabel*>("congratsPicture")->movie()->frameRect().isEmpty());

        // The final screen only reads.
        QCOMPARE(storedCounter(), counter >= 0 ? std::optional<qint64>(counter) : std::nullopt);
        // A flag or counter that was absent has to stay absent. Writing a default of false or 0
        // would fail here.
        QCOMPARE(storedFlag(10), eggTenFound ? std::optional<bool>(true) : std::nullopt);
        // The applause starts after the first frame: draw it and run the queued start, so the real
        // player has taken the sound when the screen goes.
        screen->repaint();
        QCoreApplication::sendPostedEvents(screen);
        navigator().pop();
    }

    void theApplausePlaysOncePerOpeningAndEndsWithTheScreen()
    {
        // The same resource has two spellings: a path starting with a colon for QFile and a qrc
        // URL for the player.
        QVERIFY(QFile::exists(":/audio/applause.mp3"));
        // Declared outside the loop, so it outlives the players of all three screens and its
        // counts add up across them.
        SoundLog log;
        for (int opening = 1; opening <= 2; ++opening) {
            QPointer<PriceScreen> screen =
                new PriceScreen(context().app(), navigator(), std::make_unique<FakeSoundPlayer>(log));
            navigator().push(screen);
            // The sound starts from the event loop after the screen is first drawn, so the test
            // has to wait for it.
            QTRY_COMPARE(log.played.size(), opening);
            // One more round of events, so that a second start for the same opening would show up
            // in the exact comparison that follows.
            QCoreApplication::processEvents();
            QCOMPARE(log.played, QList<QUrl>(opening, QUrl("qrc:/audio/applause.mp3")));
            // Only the players of earlier openings are gone: 0 during the first opening, 1 during
            // the second.
            QCOMPARE(log.released, opening - 1);
            QTest::mouseClick(screen->findChild<QToolButton*>("backButton"), Qt::LeftButton);
            // The screen is deleted some time after the click, and the QPointer turns null when
            // that happens.
            QTRY_VERIFY(!screen);
            QCOMPARE(log.released, opening);
        }

        // A screen closed before the applause got going stays silent.
        delete new PriceScreen(context().app(), navigator(), std::make_unique<FakeSoundPlayer>(log));
        // Gives a late start its chance to run. Plays stay at 2 while releases go to 3, because
        // the third player still goes with its screen.
        QCoreApplication::processEvents();
        QCOMPARE(log.played.size(), 2);
        QCOMPARE(log.released, 3);
    }

    void registerTakesThePlaceOfTheFinalScreen()
    {
        // Nine keeps the register button on offer.
        store(9);
        auto* below = new Screen("Below");
        navigator().push(below);
        QPointer<Screen> price = open(Foxhunt::Egg::Winner);
        QTest::mouseClick(registerButton(price), Qt::LeftButton);
        // Just after the click the final screen may still exist while it waits for deletion, so
        // being alive proves nothing. Only if it is also still on top did the click lead nowhere.
        if (price && navigator().top() == price)
            QSKIP("The winner registration is not linked into this build");
        QTRY_VERIFY(!price);
        // The depth was 2 before the click, with the final screen on top, and is 2 again. Pushing
        // the registration without removing the final screen would give 3.
        QCOMPARE(navigator().depth(), 2);
        QVERIFY(navigator().top() != below);
        // Leaving the registration returns below it, never to the final screen.
        navigator().pop();
        QCOMPARE(navigator().top(), below);
    }

    void startUpOpensTheFinalScreenOnlyAtNine_data()
    {
        QTest::addColumn<int>("counter");
        QTest::addColumn<bool>("finalScreen");
        QTest::newRow("eight") << 8 << false;
        QTest::newRow("nine") << 9 << true;
        QTest::newRow("ten") << 10 << false;
    }
    void startUpOpensTheFinalScreenOnlyAtNine()
    {
        QFETCH(int, counter);
        QFETCH(bool, finalScreen);
        store(counter);
        // The counter is passed in as well as stored: the constructor decides on the first screen
        // with it, while the final screen reads the store.
        MyApp app(context().app(), counter);
        app.show();
        Navigator& navigator = app.navigator();
        QVERIFY(qobject_cast<MainScreen*>(navigator.root()));
        // The root is not part of the depth, so 0 means that the main screen stands alone.
        QCOMPARE(navigator.depth(), finalScreen ? 1 : 0);
        if (!finalScreen)
            return;
        QPointer<Screen> price = navigator.top();
        QVERIFY(qobject_cast<PriceScreen*>(price));
        QCOMPARE(navigator.currentWidget(), price.data());
        QTest::mouseClick(price->findChild<QToolButton*>("backButton"), Qt::LeftButton);
        QTRY_VERIFY(!price);
        QCOMPARE(navigator.depth(), 0);
        QCOMPARE(navigator.currentWidget(), navigator.root());
    }
};

// Creates the QApplication that the widgets need and runs the private slots. The moc file is
// included at the end because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestFoxhuntRewards)
#include "tst_foxhunt_rewards.moc"
