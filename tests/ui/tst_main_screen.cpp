/*
 * Drives the main screen of the app through simulated taps, keys, drags and long presses, and
 * checks which tab and page result. Each test builds its own ShellFixture, sends input to the tab
 * bar, the navigator or the current page, and then compares the selected index, the checked button
 * and the page title. Tests that depend on focus, visibility or real mouse input show the fixture
 * first. Results that may arrive through the event loop are polled with the QTRY macros, while
 * those due at once use plain comparisons. The long press tests also follow the popup that opens
 * under the navigator and the signal that the home page emits when its icon is clicked.
 */
#include "platform/preferences.h"
#include "shell/home_screen.h"
#include "shell/settings_screen.h"
#include "shell_fixture.h"
#include "ui/bottom_navigation_bar.h"
#include "ui/icon_popup.h"
#include "ui/long_press_filter.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QToolButton>

using namespace std::chrono_literals;

// Qt Test runs the private slots as tests and takes a slot with the suffix _data as the row source
// for the test of the same name. The helpers sit outside the slots section so that they are not
// run as tests.
class TestMainScreen : public QObject {
    Q_OBJECT

private:
    // Indexed by tab position, so the order must match the tab bar. These are page titles, which
    // differ from the button labels: index 3 is "Database Information" here but "Databases" on its
    // button.
    static const QStringList& pageTitles()
    {
        static const QStringList titles = {"Welcome to our App",   "Database Search", "Vornalix News",
                                           "Database Information", "Settings",        "Contact Options"};
        return titles;
    }
    // Looks the bar up on each call and dereferences it unchecked, so the main screen must already
    // hold one.
    static QToolButton* tab(ShellFixture& f, int index)
    {
        return f.main->findChild<BottomNavigationBar*>()->button(index);
    }
    // A horizontal mouse drag across the page, as a finger or mouse would do it. The page follows
    // the pointer, so each point is mapped from the screen position the pointer has reached.
    static void drag(QWidget* widget, int dx)
    {
        // The start is fixed in screen coordinates once; only the mapping back to the widget is
        // repeated, because the widget may have moved since the last point.
        const QPoint start = widget->mapToGlobal(QPoint(widget->width() / 2, widget->height() / 2));
        QTest::mousePress(widget, Qt::LeftButton, {}, widget->mapFromGlobal(start));
        // With dx = -300 the moves land at -75, -150, -225 and -300 from the start. The
        // intermediate points make it a drag in progress rather than a single jump.
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(widget, widget->mapFromGlobal(start + QPoint(dx * step / 4, 0)));
        QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->mapFromGlobal(start + QPoint(dx, 0)));
    }
    // Returns null when no popup exists, which the tests use both to wait for one and to see it
    // gone. Call it again after each wait instead of keeping the pointer, since a closed popup is
    // expected to vanish from the navigator.
    static IconPopup* popup(ShellFixture& f) { return f.navigator.findChild<IconPopup*>(); }

private slots:
    void startsOnHome()
    {
        ShellFixture f;
        QCOMPARE(f.main->selectedIndex(), 0);
        QVERIFY(tab(f, 0)->isChecked());
        QVERIFY(qobject_cast<HomeScreen*>(f.main->currentPage()));
        QStringList labels;
        for (int i = 0; i < 6; ++i)
            labels << tab(f, i)->text();
        QCOMPARE(labels, QStringList({"Home", "Search", "News", "Databases", "Settings", "Contact"}));
    }

    void tappingATabJumpsToItsFreshPage_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < 6; ++i)
            QTest::newRow(qPrintable(pageTitles()[i])) << i;
    }
    void tappingATabJumpsToItsFreshPage()
    {
        QFETCH(int, index);
        ShellFixture f;
        QVERIFY(f.show());
        // Start elsewhere so that every tab, Home too, is a real change.
        QTest::mouseClick(tab(f, index == 3 ? 2 : 3), Qt::LeftButton);
        // QPointer turns null when the page is destroyed, so the last check can detect deletion
        // without touching a dangling pointer.
        QPointer<QWidget> before = f.main->currentPage();

        QTest::mouseClick(tab(f, index), Qt::LeftButton);
        QCOMPARE(f.main->selectedIndex(), index);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(tab(f, i)->isChecked(), i == index);
        QCOMPARE(f.page()->title(), pageTitles()[index]);
        QVERIFY(f.page()->isVisible());
        // The page shown before is discarded, not kept hidden.
        QTRY_VERIFY(before.isNull());
    }

    // Tapping the tab that is shown, or its Ctrl+number, must not rebuild its page: what the user
    // typed there stays.
    void theShownTabKeepsItsPage_data()
    {
        QTest::addColumn<bool>("byShortcut");
        QTest::newRow("tap") << false;
        QTest::newRow("Ctrl+2") << true;
    }
    void theShownTabKeepsItsPage()
    {
        QFETCH(bool, byShortcut);
        ShellFixture f;
        QVERIFY(f.show());
        f.navigator.activateWindow();
        QTest::mouseClick(tab(f, 1), Qt::LeftButton);
        QPointer<QWidget> search = f.main->currentPage();
        auto* field = search->findChild<QLineEdit*>("searchTermField");
        QVERIFY(field);
        QTest::keyClicks(field, "PD1ABC");

        if (byShortcut)
            QTest::keyClick(&f.navigator, Qt::Key_2, Qt::ControlModifier);
        else
            QTest::mouseClick(tab(f, 1), Qt::LeftButton);
        QCoreApplication::processEvents();
        // processEvents may leave deferred deletions pending, so they are delivered explicitly.
        // Without this, a page wrongly scheduled for deletion could still look alive in the check
        // below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Checked before the field is read: the field is a raw pointer to a child of this page and
        // would dangle if the page were gone.
        QVERIFY(!search.isNull());
        QCOMPARE(f.main->currentPage(), search.data());
        QCOMPARE(field->text(), QString("PD1ABC"));
        QCOMPARE(f.main->selectedIndex(), 1);
        QVERIFY(tab(f, 1)->isChecked());
    }

    // The Search tab is there to be typed into: however it is opened, what is typed next goes into
    // its field.
    void theSearchTabOpensWithTheKeysInItsField_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("tap") << "tap";
        QTest::newRow("Enter on the tab") << "enter";
        QTest::newRow("Ctrl+2") << "shortcut";
        QTest::newRow("swipe from Home") << "swipe";
    }
    void theSearchTabOpensWithTheKeysInItsField()
    {
        QFETCH(QString, how);
        ShellFixture f;
        QVERIFY(f.show());
        f.navigator.activateWindow();
        // QApplication::focusWidget is only meaningful while a window of the application is
        // active, so the focus checks below have to wait for activation.
        QVERIFY(QTest::qWaitForWindowActive(&f.navigator));
        if (how == "tap") {
            QTest::mouseClick(tab(f, 1), Qt::LeftButton);
        } else if (how == "enter") {
            // Right is expected to move focus from Home to the Search button, and Return then goes
            // to whichever widget holds focus, so this row covers both the arrow key and the
            // activation.
            tab(f, 0)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(tab(f, 0), Qt::Key_Right);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (how == "shortcut") {
            QTest::keyClick(&f.navigator, Qt::Key_2, Qt::ControlModifier);
        } else {
            drag(f.page(), -300);
        }
        QTRY_COMPARE(f.main->selectedIndex(), 1);
        // Fetched after the switch, because the page that was current before it is a different
        // one.
        auto* field = f.page()->findChild<QLineEdit*>("searchTermField");
        QVERIFY(field);
        QTRY_COMPARE(QApplication::focusWidget(), field);
        // The keys go to the focused widget rather than to the field directly, as real typing
        // would.
        QTest::keyClicks(QApplication::focusWidget(), "PD1ABC");
        QCOMPARE(field->text(), QString("PD1ABC"));
    }

    void ctrlNumberAndCtrlTabSwitchTabs()
    {
        ShellFixture f;
        QVERIFY(f.show());
        f.navigator.activateWindow();
        // The digit is one more than the index: Ctrl+5 selects index 4, Ctrl+Tab moves on to 5,
        // and the last step returns to 4.
        QTest::keyClick(&f.navigator, Qt::Key_5, Qt::ControlModifier);
        QCOMPARE(f.main->selectedIndex(), 4);
        QTest::keyClick(&f.navigator, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(f.main->selectedIndex(), 5);
        // Qt reports Shift+Tab as Key_Backtab, so both that key and the Shift modifier are sent.
        QTest::keyClick(&f.navigator, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.main->selectedIndex(), 4);
        QVERIFY(tab(f, 4)->isChecked());
    }

    void swipingMovesToTheNeighbouringPage_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<double>("fraction"); // of the page width; negative drags to the left
        QTest::addColumn<int>("expected");
        QTest::newRow("home, drag left: search") << 0 << -0.4 << 1;
        QTest::newRow("search, drag right: home") << 1 << 0.4 << 0;
        QTest::newRow("settings, drag left: contact") << 4 << -0.5 << 5;
        QTest::newRow("home, drag right: nothing before") << 0 << 0.5 << 0;
        QTest::newRow("contact, drag left: nothing after") << 5 << -0.5 << 5;
        QTest::newRow("a nudge is not a swipe") << 2 << -0.05 << 2;
    }
    void swipingMovesToTheNeighbouringPage()
    {
        QFETCH(int, start);
        QFETCH(double, fraction);
        QFETCH(int, expected);
        ShellFixture f;
        QVERIFY(f.show());
        f.main->_onItemTapped(start);
        QWidget* page = f.main->currentPage();
        // The fraction is scaled to the real page width, so the rows hold for any window size. On
        // a page 500 wide, -0.4 becomes a drag of -200, while the nudge of -0.05 is only -25.
        drag(page, int(fraction * page->width()));

        QCOMPARE(f.main->selectedIndex(), expected);
        QVERIFY(tab(f, expected)->isChecked());
        QCOMPARE(f.page()->title(), pageTitles()[expected]);
        // A page that stays slides back into place.
        QTRY_COMPARE(f.main->currentPage()->pos(), QPoint(0, 0));
    }

    void aSwipeThatStartsOnACardDoesNotOpenIt()
    {
        ShellFixture f;
        QVERIFY(f.show());
        f.main->_onItemTapped(4);
        LinkCard* card = cardTitled(f.page(), "Open User Settings");
        QVERIFY(card);
        // The distance comes from the width of the main screen, not of the card, so it is half a
        // screen however narrow the card is. The drag still begins at the centre of the card.
        drag(card, -int(0.5 * f.main->width()));
        QCOMPARE(f.main->selectedIndex(), 5);
        // A depth of 0 shows that the release at the end of the drag was not taken as a click that
        // opened a further screen.
        QCOMPARE(f.navigator.depth(), 0);
    }

    void homeGreetsTheStoredCallsign_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("title");
        // The null string marks the row that stores nothing at all, which differs from storing an
        // empty name; the test tells them apart with isNull.
        QTest::newRow("no callsign") << QString() << "Welcome to our App";
        QTest::newRow("callsign") << "DL1ABC"
                                  << "Welcome DL1ABC";
    }
    void homeGreetsTheStoredCallsign()
    {
        QFETCH(QString, stored);
        QFETCH(QString, title);
        ShellFixture f;
        if (!stored.isNull()) {
            f.context.preferences().setString("username", stored);
            // Read when the page is built: the Home page shown again picks it up.
            f.main->_onItemTapped(1);
            // Home is already current at the start, so the detour through tab 1 is needed to have
            // it built again.
            f.main->_onItemTapped(0);
        }
        QCOMPARE(f.page()->title(), title);
    }

    void longPressOnTheLogoShowsThePawAfterTheDelay()
    {
        ShellFixture f;
        QVERIFY(f.show());
        auto* home = qobject_cast<HomeScreen*>(f.main->currentPage());
        home->setEggDelay(50ms);
        QSignalSpy eggs(home, &HomeScreen::easterEggTriggered);
        QWidget* logo = home->findChild<QWidget*>("homeLogo");
        // The button stays down while the popup is awaited, since the long press has to be
        // recognised before the release.
        QTest::mousePress(logo, Qt::LeftButton);
        QTRY_VERIFY(popup(f));
        QTest::mouseRelease(logo, Qt::LeftButton);
        QVERIFY(popup(f)->isVisible());

        // The paw closes the popup and leads to egg 6.
        QTest::mouseClick(popup(f)->iconButton(), Qt::LeftButton);
        QTRY_VERIFY(!popup(f));
        QCOMPARE(eggs.count(), 1);
        QCOMPARE(eggs.first().first().value<Foxhunt::Egg>(), Foxhunt::Egg::HomeLogo);
    }

    void aShortClickOnTheLogoDoesNothing()
    {
        ShellFixture f;
        QVERIFY(f.show());
        auto* home = qobject_cast<HomeScreen*>(f.main->currentPage());
        // With no delay to wait for, a popup that did follow the click would not be held back by
        // the egg timer.
        home->setEggDelay(0ms);
        QTest::mouseClick(home->findChild<QWidget*>("homeLogo"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(!popup(f));
    }

    void leavingHomeBeforeTheDelayEndsShowsNoPopup_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("stays on home: popup") << false;
        QTest::newRow("switches tab: no popup") << true;
    }
    void leavingHomeBeforeTheDelayEndsShowsNoPopup()
    {
        QFETCH(bool, leave);
        ShellFixture f;
        QVERIFY(f.show());
        auto* home = qobject_cast<HomeScreen*>(f.main->currentPage());
        // A zero delay fires on the next turn of the event loop, so the tab switch below is
        // certain to come first without waiting on a clock.
        home->setEggDelay(0ms);
        // The long press as the logo recognises it; the tab switch follows before any event is
        // processed.
        emit home->findChild<QWidget*>("homeLogo")->findChild<LongPressFilter*>()->longPressed();
        if (leave)
            f.main->_onItemTapped(1);
        // Only the row that stays has a popup to wait for. The row that leaves relies on the extra
        // event loop turns below, which give a late popup the chance to appear before its absence
        // is checked.
        if (!leave)
            QTRY_VERIFY(popup(f));
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
        QCOMPARE(bool(popup(f)), !leave);
    }

    void tappingBesideThePawDismissesItAndStoresNothing()
    {
        ShellFixture f;
        QVERIFY(f.show());
        auto* home = qobject_cast<HomeScreen*>(f.main->currentPage());
        home->setEggDelay(0ms);
        QSignalSpy eggs(home, &HomeScreen::easterEggTriggered);
        QTest::mousePress(home->findChild<QWidget*>("homeLogo"), Qt::LeftButton);
        QTRY_VERIFY(popup(f));
        // The keys are read through a separate QSettings on the same file, so pending changes are
        // flushed first, here and again before the second reading. Otherwise a late write could be
        // mistaken for one caused by the dismissal.
        f.context.preferences().flush();
        const QStringList keysBefore = QSettings(f.context.preferencesFile(), QSettings::IniFormat).allKeys();

        // The point is in the popup's own coordinates, near its top left corner, and the click
        // goes to the popup itself rather than to its icon button.
        QTest::mouseClick(popup(f), Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_VERIFY(!popup(f));
        QCOMPARE(eggs.count(), 0);
        QCOMPARE(f.navigator.depth(), 0);
        f.context.preferences().flush();
        QCOMPARE(QSettings(f.context.preferencesFile(), QSettings::IniFormat).allKeys(), keysBefore);
    }

    void twoLongPressesGiveTwoPopups()
    {
        ShellFixture f;
        QVERIFY(f.show());
        auto* home = qobject_cast<HomeScreen*>(f.main->currentPage());
        home->setEggDelay(0ms);
        QWidget* logo = home->findChild<QWidget*>("homeLogo");
        QTest::mousePress(logo, Qt::LeftButton);
        // Counts all popups instead of using the popup helper, which returns a single one and
        // could not tell one from two.
        QTRY_COMPARE(f.navigator.findChildren<IconPopup*>().size(), 1);
        // The first popup covers the logo now; a second press reaches the logo directly.
        QTest::mouseRelease(logo, Qt::LeftButton);
        QTest::mousePress(logo, Qt::LeftButton);
        QTRY_COMPARE(f.navigator.findChildren<IconPopup*>().size(), 2);
    }
};

// Supplies main with a QApplication, which widgets need. The moc file is included at the end
// because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(TestMainScreen)
#include "tst_main_screen.moc"
