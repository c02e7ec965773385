/*
 * Checks the rules of the hunt on nothing but a preferences file: counting an egg, reading
 * progress, resetting, unlocking for a winner, and where a card leads. Each test starts with an
 * empty store in its own temporary directory. Progress is held twice, as a counter and as one flag
 * per egg, and several tests set the two apart to pin which rule touches which value.
 */
#include "foxhunt/foxhunt_rules.h"
#include "platform/preference_keys.h"
#include "platform/preferences.h"

#include <QTemporaryDir>
#include <QTest>

class TestFoxhuntRules : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared after the directory, so at the end it is destroyed before the directory that holds
    // its file.
    std::unique_ptr<Preferences> m_preferences;

    Preferences& prefs() { return *m_preferences; }

    QList<bool> marks()
    {
        const Foxhunt::Progress progress = Foxhunt::readProgress(prefs());
        // The fixed array is copied into a list so that it can be compared with list literals.
        return QList<bool>(progress.marks.begin(), progress.marks.end());
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_preferences = std::make_unique<Preferences>(m_dir->filePath("prefs.ini"));
    }

    void aFreshHuntHasFoundNothing()
    {
        const Foxhunt::Progress progress = Foxhunt::readProgress(prefs());
        QCOMPARE(progress.found, 0);
        QCOMPARE(marks(), QList<bool>(10, false));
    }

    void eachEggCountsOnce()
    {
        // The result says whether the egg was new, so the second call for the same egg returns
        // false and leaves the counter alone.
        QVERIFY(Foxhunt::countEgg(prefs(), Foxhunt::Egg::FoxhuntPage));
        QVERIFY(!Foxhunt::countEgg(prefs(), Foxhunt::Egg::FoxhuntPage));
        QVERIFY(Foxhunt::countEgg(prefs(), Foxhunt::Egg::Maker));
        const Foxhunt::Progress progress = Foxhunt::readProgress(prefs());
        QCOMPARE(progress.found, 2);
        // Eggs 1 and 7 sit at indexes 0 and 6.
        QVERIFY(progress.marks[0] && progress.marks[6]);
        QCOMPARE(prefs().getInt(PreferenceKeys::foundEasterEggs()), std::optional<qint64>(2));
    }

    // The counter and the flags are separate values; the page shows the counter as stored.
    void theCounterIsReadAsStored()
    {
        prefs().setInt(PreferenceKeys::foundEasterEggs(), 10);
        prefs().setBool(PreferenceKeys::easterEggFound(3), true);
        const Foxhunt::Progress progress = Foxhunt::readProgress(prefs());
        QCOMPARE(progress.found, 10);
        QCOMPARE(std::count(progress.marks.begin(), progress.marks.end(), true), 1);
    }

    void aResetKeepsEggTenAndStartsAtOne()
    {
        for (int egg = 1; egg <= 9; ++egg)
            Foxhunt::countEgg(prefs(), Foxhunt::eggNumbered(egg));
        // Flag 10 and the counter are written by hand here, so the store looks as it does after a
        // registration.
        prefs().setBool(PreferenceKeys::easterEggFound(10), true);
        prefs().setInt(PreferenceKeys::foundEasterEggs(), 10);
        Foxhunt::reset(prefs());
        const Foxhunt::Progress progress = Foxhunt::readProgress(prefs());
        // Two marks remain but the counter says 1: egg 1 is counted again, and the kept egg 10 is
        // not.
        QCOMPARE(progress.found, 1);
        QCOMPARE(marks(), (QList<bool>{true, false, false, false, false, false, false, false, false, true}));
        // Egg 10 never found stays unfound.
        init();
        Foxhunt::reset(prefs());
        // The key has to be absent, not false: a reset must not write it at all.
        QVERIFY(!prefs().contains(PreferenceKeys::easterEggFound(10)));
    }

    void aWinnerGetsEggsOneToNineAndTen()
    {
        Foxhunt::unlockForWinner(prefs());
        const Foxhunt::Progress progress = Foxhunt::readProgress(prefs());
        // The counter goes to 10 with only nine flags set, so the two differ by one here as a
        // rule.
        QCOMPARE(progress.found, 10);
        QCOMPARE(marks(), (QList<bool>{true, true, true, true, true, true, true, true, true, false}));
        QVERIFY(!prefs().contains(PreferenceKeys::easterEggFound(10)));
    }

    void cardTargets_data()
    {
        QTest::addColumn<int>("egg");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("target");
        // Egg 1 is the page that holds the cards, so its card leads nowhere even when found.
        // Targets are kept as int, which a failing comparison can print.
        QTest::newRow("egg 1 found") << 1 << true << int(Foxhunt::CardTarget::Nothing);
        QTest::newRow("egg 2 not found") << 2 << false << int(Foxhunt::CardTarget::Nothing);
        QTest::newRow("egg 2 found") << 2 << true << int(Foxhunt::CardTarget::RewardScreen);
        QTest::newRow("egg 9 found") << 9 << true << int(Foxhunt::CardTarget::RewardScreen);
        QTest::newRow("egg 10 found") << 10 << true << int(Foxhunt::CardTarget::PriceScreen);
        QTest::newRow("egg 10 not found") << 10 << false << int(Foxhunt::CardTarget::Nothing);
    }

    void cardTargets()
    {
        QFETCH(int, egg);
        QFETCH(bool, found);
        QFETCH(int, target);
        QCOMPARE(int(Foxhunt::cardTarget(Foxhunt::eggNumbered(egg), found)), target);
    }

    void tenHintsInEggOrder()
    {
        const QStringList hints = Foxhunt::hints();
        QCOMPARE(hints.size(), Foxhunt::kEggCount);
        QCOMPARE(hints.first(), QString("You found this page :)"));
        QCOMPARE(hints.last(),
                 QString("Found all 9 Foxes (wow)? Did you restart the App to find number 10 :)"));
    }
};

// Runs without any GUI, so the rules must stay free of widgets.
QTEST_GUILESS_MAIN(TestFoxhuntRules)
#include "tst_foxhunt_rules.moc"
