/*
 * Checks the Settings tab and the screens reached from its cards: which cards the feature switches
 * bring up, what a card opens, and how the callsign is saved and cleared. The link between the
 * parts is the preferences, where a test stores values before it opens a page or reads them back
 * after acting on one. The helpers write the switches, walk from the tab to the user settings and
 * turn the visible column into text lines for comparison. Pages are looked up again after
 * navigation, since a tab change replaces them.
 */
#include "maps/screens/map_screen.h"
#include "platform/preferences.h"
#include "shell/settings_screen.h"
#include "shell/settingsuser_screen.h"
#include "shell_fixture.h"
#include "ui/toggle_switch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

class TestSettings : public QObject {
    Q_OBJECT

private:
    // The Settings tab's column from top to bottom: "title / subtitle" per card, the heading as is.
    static QStringList menu(QWidget* settings)
    {
        // Cards and heading go into one list of plain widgets so that they can be sorted together
        // by position.
        QList<QWidget*> items;
        for (LinkCard* card : settings->findChildren<LinkCard*>())
            items << card;
        // The heading is missing when no extra feature is on, and the result then simply has no
        // line for it.
        if (auto* heading = settings->findChild<QLabel*>("extraFeaturesHeading"))
            items << heading;
        // Sorts by height on the page, because the order in which findChildren returns widgets
        // need not match the layout. Mapping to the settings page makes positions comparable even
        // if the widgets have different parents.
        std::sort(items.begin(), items.end(), [settings](QWidget* a, QWidget* b) {
            return a->mapTo(settings, QPoint()).y() < b->mapTo(settings, QPoint()).y();
        });
        QStringList lines;
        for (QWidget* item : items) {
            // Whatever is not a card must be the heading label, as nothing else was added, so the
            // cast in the other branch cannot yield null.
            if (auto* card = qobject_cast<LinkCard*>(item))
                lines << card->title() + " / " + card->subtitle();
            else
                lines << qobject_cast<QLabel*>(item)->text();
        }
        return lines;
    }
    // Returns null if the page at index 4 is of another type. The pointer is good only until
    // another tab is selected, since that discards the page.
    static SettingsScreen* openSettings(ShellFixture& f)
    {
        f.main->_onItemTapped(4);
        return qobject_cast<SettingsScreen*>(f.main->currentPage());
    }
    // Goes the way a user would, through the tab and its first card, and leaves the new screen on
    // top of the navigator. The result is null if the click opened something else.
    static SettingsUserScreen* openUserSettings(ShellFixture& f)
    {
        SettingsScreen* settings = openSettings(f);
        QTest::mouseClick(cardTitled(settings, "Open User Settings"), Qt::LeftButton, {}, QPoint(40, 40));
        return qobject_cast<SettingsUserScreen*>(f.navigator.top());
    }
    // Writes all six keys, not just those switched on: {2, 5} stores true for features 2 and 5 and
    // an explicit false for 1, 3, 4 and 6. Call it before opening the Settings tab so that the
    // page is built with these values.
    static void setSwitches(Preferences& preferences, const QList<int>& on)
    {
        for (int feature = 1; feature <= 6; ++feature)
            preferences.setBool(QString("feature%1Enabled").arg(feature), on.contains(feature));
    }

private slots:
    void titleAndCardsFollowTheSwitches_data()
    {
        // These three lines come first in every row, as the cards don't depend on any switch.
        const QStringList fixed = {"Open User Settings / Enter your Callsign and enable extra features.",
                                   "Open Database Page / Update Database and Test Network Connection.",
                                   "Application & Database Info / View app version, build number and more."};
        QTest::addColumn<QList<int>>("on");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("none") << QList<int>{} << "Settings" << fixed;
        // One switch can bring more than one card: feature 1 adds both repeater maps, and the
        // heading appears with them.
        QTest::newRow("repeater maps only")
            << QList<int>{1} << "Settings - Extra"
            << fixed + QStringList{"Extra Features:", "Repeater Map / Explore RadioID Repeaters on a Map.",
                                   "Repeater Map / Explore RepeaterBook Repeaters on a Map."};
        QTest::newRow("logbook only")
            << QList<int>{6} << "Settings - Extra"
            << fixed + QStringList{"Extra Features:", "Logbook / Log your QSO`s in the logbook."};
        // The cards don't follow the numbers of the switches: feature 3 adds the export card at
        // the top, while feature 1 adds the repeater maps further down. Six switches give seven
        // cards, so with the heading and the three fixed cards the column has eleven lines.
        QTest::newRow("all six") << QList<int>{1, 2, 3, 4, 5, 6} << "Settings - Extra"
                                 << fixed +
                                        QStringList{"Extra Features:",
                                                    "Export Databases / Export Databases for your devices.",
                                                    "Users per Country / Show amount of Users per Country.",
                                                    "Repeater Map / Explore RadioID Repeaters on a Map.",
                                                    "Repeater Map / Explore RepeaterBook Repeaters on a Map.",
                                                    "Hackerspaces Map / Explore Hackerspaces on a Map.",
                                                    "Listen to DMR / Listen to DMR thru Hoseline.",
                                                    "Logbook / Log your QSO`s in the logbook."};
    }
    void titleAndCardsFollowTheSwitches()
    {
        QFETCH(QList<int>, on);
        QFETCH(QString, title);
        QFETCH(QStringList, cards);
        ShellFixture f;
        setSwitches(f.context.preferences(), on);
        QVERIFY(f.show());
        SettingsScreen* settings = openSettings(f);
        QCOMPARE(settings->title(), title);
        // Retried because the widgets get their final positions from the layout, and until then
        // sorting by height may give another order.
        QTRY_COMPARE(menu(settings), cards);
    }

    void returningFromUserSettingsRereadsTheSwitches()
    {
        ShellFixture f;
        QVERIFY(f.show());
        // Nothing is stored beforehand, so the click below turns feature 6 on rather than off.
        SettingsUserScreen* user = openUserSettings(f);
        QVERIFY(user);
        QTest::mouseClick(user->findChild<ToggleSwitch*>("switch_feature6Enabled"), Qt::LeftButton);
        QTest::mouseClick(user->findChild<QToolButton*>("backButton"), Qt::LeftButton);

        QCOMPARE(f.navigator.depth(), 0);
        // The tab stayed selected underneath, so no tap rebuilds the page here; returning alone
        // must bring the new title and card.
        auto* settings = qobject_cast<SettingsScreen*>(f.main->currentPage());
        // The title may change a little after the pop, hence the wait instead of a direct
        // comparison.
        QTRY_COMPARE(settings->title(), QString("Settings - Extra"));
        QTRY_VERIFY(menu(settings).contains("Logbook / Log your QSO`s in the logbook."));
    }

    void escapeClosesUserSettingsLikeTheBackArrow()
    {
        ShellFixture f;
        QVERIFY(f.show());
        f.navigator.activateWindow();
        SettingsUserScreen* user = openUserSettings(f);
        QTest::mouseClick(user->findChild<ToggleSwitch*>("switch_feature3Enabled"), Qt::LeftButton);
        // Sent to the text field and not to the screen, so the test also covers Escape while the
        // user is typing a callsign.
        QTest::keyClick(user->findChild<QLineEdit*>("callsignField"), Qt::Key_Escape);
        QCOMPARE(f.navigator.depth(), 0);
        QTRY_VERIFY(
            menu(f.main->currentPage()).contains("Export Databases / Export Databases for your devices."));
    }

    // Ten taps on the gear make one egg, after which counting starts again. Taps 1 to 9 give none,
    // the tenth gives the first, and ten more bring the total to two.
    void theTenthGearTapFindsEgg3()
    {
        ShellFixture f;
        QVERIFY(f.show());
        SettingsScreen* settings = openSettings(f);
        auto* gear = settings->findChild<QToolButton*>("easterEggGear");
        // The spy has to exist before the first tap, as it records only signals sent after its
        // creation.
        QSignalSpy eggs(settings, &SettingsScreen::easterEggTriggered);
        for (int tap = 1; tap <= 9; ++tap)
            QTest::mouseClick(gear, Qt::LeftButton);
        QCOMPARE(eggs.count(), 0);
        QTest::mouseClick(gear, Qt::LeftButton);
        QCOMPARE(eggs.count(), 1);
        QCOMPARE(eggs.first().first().value<Foxhunt::Egg>(), Foxhunt::Egg::SettingsGear);
        for (int tap = 1; tap <= 10; ++tap)
            QTest::mouseClick(gear, Qt::LeftButton);
        QCOMPARE(eggs.count(), 2);
    }

    // Five taps before leaving and nine after make fourteen in all. A counter that survived the
    // tab change would reach ten at the fifth tap after the return and send an egg.
    void theTapCounterStartsAfreshWithThePage()
    {
        ShellFixture f;
        QVERIFY(f.show());
        SettingsScreen* settings = openSettings(f);
        for (int tap = 1; tap <= 5; ++tap)
            QTest::mouseClick(settings->findChild<QToolButton*>("easterEggGear"), Qt::LeftButton);
        // Leaving the tab discards the page. Without this step the second openSettings() would
        // find the tab already selected.
        f.main->_onItemTapped(0);
        settings = openSettings(f);
        // Attached to the new page; a spy on the old one would count nothing and the test would
        // pass for the wrong reason.
        QSignalSpy eggs(settings, &SettingsScreen::easterEggTriggered);
        for (int tap = 1; tap <= 9; ++tap)
            QTest::mouseClick(settings->findChild<QToolButton*>("easterEggGear"), Qt::LeftButton);
        QCOMPARE(eggs.count(), 0);
    }

    void listenToDmrOpensHoselineWhenThePlatformCan_data()
    {
        QTest::addColumn<bool>("platformCan");
        QTest::newRow("can open") << true;
        QTest::newRow("cannot open: nothing, no message") << false;
    }
    // Runs the same key press with a launcher that succeeds and one that refuses. The address is
    // expected in the list of opened ones only in the first case, and no notice may appear in
    // either.
    void listenToDmrOpensHoselineWhenThePlatformCan()
    {
        QFETCH(bool, platformCan);
        ShellFixture f;
        // Set before the card is activated, since the answer decides what that activation does.
        f.context.launcher().platformAnswer = platformCan;
        setSwitches(f.context.preferences(), {5});
        QVERIFY(f.show());
        SettingsScreen* settings = openSettings(f);
        LinkCard* card = cardTitled(settings, "Listen to DMR");
        // Space is sent to the focused card, so this covers opening a card from the keyboard
        // rather than with the mouse.
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Space);
        const QList<QUrl> expected =
            platformCan ? QList<QUrl>{QUrl(f.context.app().config().hoselineUrl)} : QList<QUrl>{};
        QCOMPARE(f.context.launcher().opened, expected);
        QCOMPARE(f.notice(), QString());
    }

    // Qt Test pairs this with its test by name, so it works although other functions stand between
    // them. Each title listed here belongs to a single card, unlike "Repeater Map".
    void cardsOpenTheirScreens_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("screenTitle");
        QTest::newRow("database page") << "Open Database Page"
                                       << ""
                                       << "Database Settings";
        QTest::newRow("export") << "Export Databases"
                                << ""
                                << "Export Databases";
        QTest::newRow("users per country") << "Users per Country"
                                           << ""
                                           << "Country User Counts";
        QTest::newRow("logbook") << "Logbook"
                                 << ""
                                 << "Logbook Options";
    }

    // The two repeater map cards share their title: each must still open the map of its own table.
    void mapCardsOpenTheMapOfTheirTable_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("screenTitle");
        QTest::addColumn<QString>("table");
        QTest::newRow("RadioID") << "Repeater Map"
                                 << "Explore RadioID Repeaters on a Map."
                                 << "Repeaters Map"
                                 << "radioidmaps";
        QTest::newRow("RepeaterBook") << "Repeater Map"
                                      << "Explore RepeaterBook Repeaters on a Map."
                                      << "Repeaters Map"
                                      << "repeaterbookmaps";
        QTest::newRow("hackerspaces") << "Hackerspaces Map"
                                      << "Explore Hackerspaces on a Map."
                                      << "Hackerspaces Map"
                                      << "hackerspaces";
    }

    // Looks a card up by title and subtitle together, because the title alone would fit both
    // repeater cards.
    void mapCardsOpenTheMapOfTheirTable()
    {
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, screenTitle);
        QFETCH(QString, table);
        ShellFixture f;
        // Feature 1 brings both repeater maps and feature 2 the hackerspaces map, so these two
        // cover all rows.
        setSwitches(f.context.preferences(), {1, 2});
        QVERIFY(f.show());
        LinkCard* link = cardTitled(openSettings(f), title, subtitle);
        QVERIFY(link);
        // Emitting the signal directly replaces the tap, so the position of the card on the page
        // plays no part.
        emit link->activated();
        auto* map = qobject_cast<MapScreen*>(f.navigator.top());
        QVERIFY(map);
        QCOMPARE(map->title(), screenTitle);
        // This is the check that tells the two repeater maps apart, since their screens have the
        // same title.
        QCOMPARE(map->table(), table);
    }

    void cardsOpenTheirScreens()
    {
        QFETCH(QString, card);
        QFETCH(QString, subtitle);
        QFETCH(QString, screenTitle);
        ShellFixture f;
        // Features 3, 4 and 6 supply the export, user count and logbook cards; the database card
        // is there without any switch.
        setSwitches(f.context.preferences(), {1, 2, 3, 4, 6});
        QVERIFY(f.show());
        SettingsScreen* settings = openSettings(f);
        LinkCard* link = cardTitled(settings, card, subtitle);
        QVERIFY(link);
        emit link->activated();
        // Depth 1 means the card pushed exactly one screen, so a double connection would fail
        // here.
        QCOMPARE(f.navigator.depth(), 1);
        QCOMPARE(f.navigator.top()->title(), screenTitle);
    }

    void userSettingsShowTheStoredValues()
    {
        ShellFixture f;
        f.context.preferences().setString("username", "PA3XYZ");
        // Two switches on and four off, so that a screen which ignores the stored values or shifts
        // them by one does not match.
        setSwitches(f.context.preferences(), {2, 5});
        QVERIFY(f.show());
        SettingsUserScreen* user = openUserSettings(f);
        QCOMPARE(user->title(), QString("User Settings"));
        QCOMPARE(user->findChild<QLineEdit*>("callsignField")->text(), QString("PA3XYZ"));
        QStringList labels;
        QList<ToggleSwitch*> switches = user->findChildren<ToggleSwitch*>();
        // y() is relative to the parent widget, so this gives the order on screen as long as the
        // switches share one parent.
        std::sort(switches.begin(), switches.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        QStringList on;
        for (ToggleSwitch* toggle : switches) {
            labels << toggle->text();
            if (toggle->isChecked())
                on << toggle->text();
        }
        // The order on screen differs from the key numbers: "Export Feature" stands first but
        // belongs to feature 3.
        QCOMPARE(labels, QStringList({"Export Feature", "Users per Country", "Repeater Maps",
                                      "Hackerspaces Maps", "Hoseline Link", "Logbook Feature"}));
        QCOMPARE(on, QStringList({"Hackerspaces Maps", "Hoseline Link"}));
    }

    // The field's name stays readable above it once a callsign fills the field.
    void callsignFieldIsNamedAboveIt_data()
    {
        // An invalid QVariant means that no callsign is stored at all, which a plain string column
        // could not express as clearly.
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("empty") << QVariant();
        QTest::newRow("stored") << QVariant("PA3XYZ");
    }
    void callsignFieldIsNamedAboveIt()
    {
        QFETCH(QVariant, stored);
        ShellFixture f;
        if (stored.isValid())
            f.context.preferences().setString("username", stored.toString());
        QVERIFY(f.show());
        SettingsUserScreen* user = openUserSettings(f);
        auto* field = user->findChild<QLineEdit*>("callsignField");
        QLabel* name = nullptr;
        // The label is found by its text, as it is looked up without an object name. If none
        // matches, the pointer stays null and the check after the loop fails.
        for (QLabel* label : user->findChildren<QLabel*>()) {
            if (label->text() == "Enter your Callsign")
                name = label;
        }
        QVERIFY(name);
        QVERIFY(name->isVisible());
        // The buddy ties the label to the field, so a shortcut in the label would move the focus
        // there.
        QCOMPARE(name->buddy(), field);
        // Compares the lower edge of the label with the upper edge of the field, both mapped to
        // the screen: a label at 100 with height 20 ends at 120, so the field may start at 120 or
        // below.
        QVERIFY(name->mapTo(user, QPoint(0, name->height())).y() <= field->mapTo(user, QPoint(0, 0)).y());
        // Assistive technology reads this name, which has to match the visible label.
        QCOMPARE(field->accessibleName(), QString("Enter your Callsign"));
    }

    // Starts with no switch stored and clicks a single one. Afterwards the other five keys must
    // exist too, with the value false.
    void anySwitchWritesAllSixKeys()
    {
        ShellFixture f;
        QVERIFY(f.show());
        SettingsUserScreen* user = openUserSettings(f);
        QTest::mouseClick(user->findChild<ToggleSwitch*>("switch_feature4Enabled"), Qt::LeftButton);
        Preferences& preferences = f.context.preferences();
        // getBool returns an optional, and an empty one is not equal to one that holds false. The
        // comparison therefore fails for a key that was never written.
        for (int feature = 1; feature <= 6; ++feature)
            QCOMPARE(preferences.getBool(QString("feature%1Enabled").arg(feature)),
                     std::optional<bool>(feature == 4));
        // Switching off again stores false and keeps the key, instead of removing it.
        QTest::mouseClick(user->findChild<ToggleSwitch*>("switch_feature4Enabled"), Qt::LeftButton);
        QCOMPARE(preferences.getBool("feature4Enabled"), std::optional<bool>(false));
    }

    // Each row gives the typed text, the way of saving, the value expected in the preferences, the
    // notice and the number of eggs. An invalid QVariant means that nothing may be stored.
    void saveCallsign_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("eggs");
        QTest::newRow("plain") << "DL1ABC" << false << QVariant("DL1ABC") << "Callsign saved!" << 1;
        // Blanks at both ends go, but the case stays: the result is "dl1abc" in lower case.
        QTest::newRow("blanks around are trimmed")
            << "  dl1abc \t" << false << QVariant("dl1abc") << "Callsign saved!" << 1;
        QTest::newRow("enter saves too") << "G4XYZ" << true << QVariant("G4XYZ") << "Callsign saved!" << 1;
        QTest::newRow("empty is refused")
            << "" << false << QVariant() << "Please enter a valid Callsign" << 0;
        QTest::newRow("only blanks is refused")
            << "    " << true << QVariant() << "Please enter a valid Callsign" << 0;
    }
    // Types a callsign, saves it by Return or by the button, and then checks everything a save may
    // touch: the preference, the notice and the egg signal.
    void saveCallsign()
    {
        QFETCH(QString, typed);
        QFETCH(bool, byEnter);
        QFETCH(QVariant, stored);
        QFETCH(QString, notice);
        QFETCH(int, eggs);
        ShellFixture f;
        QVERIFY(f.show());
        SettingsUserScreen* user = openUserSettings(f);
        QSignalSpy found(user, &SettingsUserScreen::easterEggTriggered);
        auto* field = user->findChild<QLineEdit*>("callsignField");
        QTest::keyClicks(field, typed);
        if (byEnter)
            QTest::keyClick(field, Qt::Key_Return);
        else
            QTest::mouseClick(user->findChild<QPushButton*>("saveCallsignButton"), Qt::LeftButton);

        const std::optional<QString> username = f.context.preferences().getString("username");
        // Compares presence first, so refused input must leave the key absent and not store a
        // blank value.
        QCOMPARE(username.has_value(), stored.isValid());
        // Guards the dereference below, which is valid only if a value is present.
        if (stored.isValid())
            QCOMPARE(*username, stored.toString());
        QCOMPARE(f.notice(), notice);
        QCOMPARE(found.count(), eggs);
        // Refused input sends no signal, and calling first() on the empty spy would be invalid.
        if (eggs)
            QCOMPARE(found.first().first().value<Foxhunt::Egg>(), Foxhunt::Egg::SavedCallsign);
    }

    // Follows the callsign through the whole path: typed with blanks as " OE1ABC ", stored
    // trimmed, and shown by Home as "Welcome OE1ABC".
    void savedCallsignGreetsOnHome()
    {
        ShellFixture f;
        QVERIFY(f.show());
        SettingsUserScreen* user = openUserSettings(f);
        QTest::keyClicks(user->findChild<QLineEdit*>("callsignField"), " OE1ABC ");
        QTest::mouseClick(user->findChild<QPushButton*>("saveCallsignButton"), Qt::LeftButton);
        f.navigator.pop();
        // Opening the user settings had moved to tab 4, so this tap is a real change and builds a
        // Home page that reads the new name.
        f.main->_onItemTapped(0);
        QCOMPARE(f.page()->title(), QString("Welcome OE1ABC"));
    }

    void clearCallsign()
    {
        ShellFixture f;
        // Stored before the screen opens, so that there is both a field text and a key to clear.
        f.context.preferences().setString("username", "DL1ABC");
        QVERIFY(f.show());
        SettingsUserScreen* user = openUserSettings(f);
        QTest::mouseClick(user->findChild<QPushButton*>("clearCallsignButton"), Qt::LeftButton);
        QCOMPARE(user->findChild<QLineEdit*>("callsignField")->text(), QString());
        // The key itself has to be gone; a stored empty text would still count as contained.
        QVERIFY(!f.context.preferences().contains("username"));
        QCOMPARE(f.notice(), QString("Callsign cleared!"));
    }

    void aNoticeOfAClosedScreenIsDropped()
    {
        ShellFixture f;
        QVERIFY(f.show());
        SettingsUserScreen* user = openUserSettings(f);
        QTest::mouseClick(user->findChild<QPushButton*>("clearCallsignButton"), Qt::LeftButton);
        // Makes sure a notice is showing before the screen closes. Without this the last check
        // would also pass if none had ever appeared.
        QCOMPARE(f.notice(), QString("Callsign cleared!"));
        f.navigator.pop();
        // Retried, since the notice may disappear only once the event loop has run after the pop.
        QTRY_COMPARE(f.notice(), QString());
    }
};

// Defines a main() of its own, so this test has to be built as a program separate from the main
// screen test.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
