/*
 * Drives the export screen with mouse and key events, or by a direct call to _exportToCSV, and
 * checks its cards, its notices and the files that appear on disk. Tests build an ExportFixture,
 * fill the radioid table where they need rows, and start an export. The announcement is there as
 * soon as the click returns, but the outcome and the file come later, so those are polled with the
 * QTRY_ macros. A user choice made in the filter dialog passes through the stored preferences to
 * the card notes and the next export.
 */
#include "export_fixtures.h"
#include "platform/preferences.h"
#include "radiodb/export_filter.h"
#include "radiodb/radio_contact_export.h"
#include "radiodb/screens/export_filter_dialog.h"
#include "radiodb/screens/export_screen.h"
#include "support/link_cards.h"
#include "support/screen_stack.h"
#include "ui/link_card.h"
#include "ui/navigator.h"
#include "ui/notice_queue.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>
#include <QTreeWidget>
#include <SQLiteCpp/Database.h>

namespace {

// The export screen pushed above a window, as the Settings tab opens it.
struct ExportFixture {
    // Must stay the first member: the two references and the pushed screen below are initialised
    // from it, in declaration order.
    ScreenStack stack{QSize(480, 800)};
    TestContext& context = stack.context();
    Navigator& navigator = stack.navigator();
    // Plain pointer that does not follow the navigator: after a pop it has to be replaced before
    // card() is used again.
    ExportScreen* screen = stack.push(new ExportScreen(context.app()));

    // Asked of the navigator rather than the screen, so it still answers after the screen has been
    // popped.
    QString notice() { return NoticeQueue::of(&navigator).currentText(); }

    // Searches whatever screen points to at the moment of the call, so a test that swaps the
    // screen gets the new cards.
    LinkCard* card(const QString& name) const { return cardTitled(screen, name); }
};

// The IDs are out of order on purpose (300, 100, 200), so a sorted export differs from the
// insertion order. One name holds a comma to force CSV quoting, and the null name and null city
// must come out as empty fields.
QJsonArray threeUsers()
{
    return {user(300, "W3CCC", "Carl, Jr.", QVariant(), "United States"), user(100, "W1AAA", "Ann", "Boston"),
            user(200, "W2BBB", QVariant(), "Albany")};
}

} // namespace

class TestExportScreen : public QObject {
    Q_OBJECT

private slots:
    // Compares by position, so swapped cards fail as well as changed texts. Cards that say "Not
    // Yet" have to be enabled like the others.
    void showsTheSixExportsInOrder()
    {
        ExportFixture fixture;
        QCOMPARE(fixture.screen->title(), QStringLiteral("Export Databases"));
        QStringList texts;
        for (LinkCard* card : fixture.screen->findChildren<LinkCard*>()) {
            QVERIFY(card->isEnabled());
            texts << card->title() + " | " + card->subtitle();
        }
        QCOMPARE(
            texts,
            (QStringList{
                "All | Export all user data to \"exported_data.csv\".",
                "Anytone | Export all users for Anytone radios to \"userat.csv\".",
                "Pi-Star | Export all users for WPSD/Pi-Star to \"DMRIds.dat\". Not Yet",
                "MD380 | Export user data for MD380 radios to \"user.bin\". Not Yet",
                "Ailunce HD1 | Export user data for Ailunce HD1 radios to \"userhd.csv\". Not Yet",
                "Tytera MD2017 | Export user data for Tytera MD2017 radios to \"usermd2017.csv\". Not Yet"}));
    }

    // The dialog counts what the choice selects as it changes, refuses what is no choice, and a
    // used choice narrows the next export and shows on every card.
    void choosingUsersNarrowsTheExports()
    {
        ExportFixture fixture;
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.navigator));
        // Three spellings of one country have to merge into a single row with a count of 3, which
        // leaves two rows with Germany. Two of the three Dutch IDs begin with 2041, which the
        // prefix step below relies on.
        seedRadioId(fixture.context, {user(2041001, "PD1A", "Ann", "Delft", "NETHERLANDS"),
                                      user(2041002, "PD1B", "Bo", "Ede", "Netherlands"),
                                      user(2042003, "PD2C", "Cor", "Ede", "netherlands"),
                                      user(2621001, "DL1A", "Uwe", "Bonn", "Germany")});
        for (LinkCard* card : fixture.screen->findChildren<LinkCard*>())
            QCOMPARE(card->note(), QStringLiteral("Users: All users"));

        QTest::mouseClick(fixture.screen->findChild<QPushButton*>("chooseUsersButton"), Qt::LeftButton);
        ExportFilterDialog* dialog = nullptr;
        // The dialog is looked up again on each poll, because it need not exist yet when the click
        // returns.
        QTRY_VERIFY((dialog = fixture.screen->findChild<ExportFilterDialog*>()));
        auto* count = dialog->findChild<QLabel*>("selectedUsers");
        auto* problem = dialog->findChild<QLabel*>("filterProblem");
        auto* use = dialog->findChild<QPushButton*>("useFilterButton");
        auto* countries = dialog->findChild<QTreeWidget*>("countryList");
        // With nothing chosen the filter selects everyone, not no one.
        QTRY_COMPARE(count->text(), QStringLiteral("4 users selected"));
        QTRY_COMPARE(countries->topLevelItemCount(), 2);
        // The merged row carries the spelling "Netherlands". value(0) yields null when nothing
        // matches, so the check below fails cleanly instead of indexing an empty list.
        QTreeWidgetItem* netherlands = countries->findItems("Netherlands", Qt::MatchExactly).value(0);
        QVERIFY(netherlands);
        QCOMPARE(netherlands->text(1), QStringLiteral("3"));

        // The search hides what does not match; a ticked country stays ticked.
        QTest::keyClicks(dialog->findChild<QLineEdit*>("countrySearch"), "ger");
        QVERIFY(netherlands->isHidden());
        // Ticked while the search hides the row: the count still goes to 3, so hiding a country
        // does not take it out of the choice.
        netherlands->setCheckState(0, Qt::Checked);
        QTRY_COMPARE(count->text(), QStringLiteral("3 users selected"));
        QVERIFY(dialog->findChild<QLabel*>("fileSizes")->text().contains("Anytone (userat.csv): "));

        auto* prefixField = dialog->findChild<QLineEdit*>("prefixField");
        // Country and prefix must both match: of the three Dutch users only 2041001 and 2041002
        // remain.
        QTest::keyClicks(prefixField, "2041");
        QTRY_COMPARE(count->text(), QStringLiteral("2 users selected"));
        QTest::keyClicks(prefixField, "x");
        QVERIFY(problem->isVisible());
        QCOMPARE(problem->text(),
                 QStringLiteral("\"2041x\" is not an ID prefix: use digits only, such as 204 or 2620."));
        // An invalid field blocks the whole choice, so it cannot be stored. The backspace below
        // brings back "2041" and the message goes away.
        QVERIFY(!use->isEnabled());
        QTest::keyClick(prefixField, Qt::Key_Backspace);
        QVERIFY(problem->isHidden());
        auto* maxField = dialog->findChild<QLineEdit*>("maxEntriesField");
        // Zero is refused as a limit rather than read as "no limit"; leaving the field empty means
        // that.
        QTest::keyClicks(maxField, "0");
        QVERIFY(problem->isVisible());
        QTest::keyClick(maxField, Qt::Key_Backspace);
        QTest::keyClicks(maxField, "1");
        QTRY_COMPARE(count->text(), QStringLiteral("1 user selected"));
        QVERIFY(use->isEnabled());
        QTest::mouseClick(use, Qt::LeftButton);

        // The three restrictions are joined in a fixed order: countries, ID prefixes, limit.
        const QString summary = QStringLiteral("Users: Netherlands; IDs 2041…; at most 1");
        QTRY_COMPARE(fixture.card("Pi-Star")->note(), summary);
        QCOMPARE(fixture.card("All")->note(), summary);
        // The choice is stored as well as shown, which is how a screen opened later finds it.
        QCOMPARE(loadExportFilter(fixture.context.preferences()).maxEntries, 1);
        QTest::mouseClick(fixture.card("Pi-Star"), Qt::LeftButton);
        QTRY_VERIFY(fixture.notice().startsWith("Pi-Star exported successfully: "));
        // Of the two matching users the limit of 1 keeps the lower ID. The row is tab separated,
        // with no header and no line break at the end.
        QCOMPARE(readFile(fixture.context.documentPath("DMRIds.dat")), QByteArray("2041001\tPD1A\tAnn"));
    }

    // A remembered choice comes back in the dialog, and Clear returns to every user.
    void clearingTheChoiceExportsEveryone()
    {
        ExportFixture fixture;
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.navigator));
        seedRadioId(fixture.context, threeUsers());
        // Saved behind the open screen's back, as if by an earlier visit. Only Carl (300) has this
        // country, so the dialog counts 1 user although the limit is 2.
        saveExportFilter(fixture.context.preferences(), {{"United States"}, {}, true, "300", 2});
        // Opened again, the screen shows the remembered choice.
        fixture.navigator.pop();
        // The fixture's pointer has to move to the new screen, since card() searches through it.
        fixture.screen = new ExportScreen(fixture.context.app());
        fixture.navigator.push(fixture.screen);
        // Another name for the same fixture, not a second one: context, preferences and navigator
        // are unchanged.
        ExportFixture& reopened = fixture;
        QCOMPARE(reopened.card("All")->note(),
                 QStringLiteral("Users: United States; nearest to 300 first; at most 2"));
        QTest::mouseClick(reopened.screen->findChild<QPushButton*>("chooseUsersButton"), Qt::LeftButton);
        ExportFilterDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = reopened.screen->findChild<ExportFilterDialog*>()));
        QCOMPARE(dialog->findChild<QLineEdit*>("nearIdField")->text(), QStringLiteral("300"));
        QCOMPARE(dialog->findChild<QLineEdit*>("maxEntriesField")->text(), QStringLiteral("2"));
        QTRY_COMPARE(dialog->findChild<QLabel*>("selectedUsers")->text(), QStringLiteral("1 user selected"));
        // Clear takes effect by itself; no click on useFilterButton follows.
        QTest::mouseClick(dialog->findChild<QPushButton*>("clearFilterButton"), Qt::LeftButton);
        QTRY_COMPARE(reopened.card("All")->note(), QStringLiteral("Users: All users"));
        QTest::mouseClick(reopened.card("Pi-Star"), Qt::LeftButton);
        QTRY_VERIFY(reopened.notice().startsWith("Pi-Star exported successfully: "));
        // Three users give two line breaks, because the last row ends without one.
        QCOMPARE(readFile(reopened.context.documentPath("DMRIds.dat")).count('\n'), 2);
    }

    void aTapAnnouncesTheExportAndWritesTheFile()
    {
        ExportFixture fixture;
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.navigator));
        seedRadioId(fixture.context, threeUsers());
        LinkCard* anytone = fixture.card(QStringLiteral("Anytone"));
        QVERIFY(anytone);
        QTest::mouseClick(anytone, Qt::LeftButton, {}, anytone->rect().center());
        // Compared without waiting: the announcement has to be set before the click returns.
        QCOMPARE(fixture.notice(), QStringLiteral("One moment please, exporting database for Anytone."));
        const QString path = fixture.context.documentPath(QStringLiteral("userat.csv"));
        // Waiting for the final row ensures the file is complete before its start is checked. Carl
        // was seeded first but is row 3, as rows are numbered by ascending ID, and his name is
        // quoted for its comma.
        QTRY_VERIFY(readFile(path).endsWith("3,300,W3CCC,\"Carl, Jr.\",,,United States,,Private Call,None"));
        QVERIFY(
            readFile(path).startsWith("No.,Radio ID,Callsign,Name,City,State,Country,Remarks,Call Type,Call "
                                      "Alert\r\n1,100,W1AAA,Ann,Boston,,,,Private Call,None\r\n"));
    }

    // Needs no users, since only the announcement is checked and the export's outcome is not
    // awaited.
    void theKeyboardStartsAnExportToo()
    {
        ExportFixture fixture;
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.navigator));
        LinkCard* piStar = fixture.card(QStringLiteral("Pi-Star"));
        piStar->setFocus();
        QTest::keyClick(piStar, Qt::Key_Return);
        QCOMPARE(fixture.notice(), QStringLiteral("One moment please, exporting database for Pi-Star."));
    }

    // Qt Test pairs this table with outcomes() by the _data suffix. Values are streamed in the
    // order of the columns, and %path stands for the export's full path, known only once the
    // fixture exists.
    void outcomes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("fileWritten");
        QTest::newRow("written") << "All"
                                 << "users"
                                 << "All exported successfully: %path" << true;
        QTest::newRow("empty table: no file") << "MD380"
                                              << "empty"
                                              << "No data found to export for MD380." << false;
        QTest::newRow("read fails") << "Pi-Star"
                                    << "no table"
                                    << "Failed to export Pi-Star: no such table: radioid" << false;
        // The expected text stops after the colon, because the reason that follows comes from the
        // system.
        QTest::newRow("write fails") << "Ailunce HD1"
                                     << "folder in the way"
                                     << "Failed to export Ailunce HD1: cannot write %path: " << false;
    }

    void outcomes()
    {
        QFETCH(QString, name);
        QFETCH(QString, setup);
        QFETCH(QString, expected);
        QFETCH(bool, fileWritten);
        ExportFixture fixture;
        const QString path = fixture.context.documentPath(findContactExport(name)->fileName);
        if (setup != "empty")
            seedRadioId(fixture.context, threeUsers());
        if (setup == "no table") {
            // This second connection closes at the end of the block, before the export opens the
            // database.
            SQLite::Database db(fixture.context.documentPath("radio_database.db").toStdString(),
                                SQLite::OPEN_READWRITE);
            db.exec("DROP TABLE radioid");
        }
        // A folder with the export file's own name, and not an empty one, keeps the file from
        // being created or moved into place.
        if (setup == "folder in the way")
            QVERIFY(QDir().mkpath(path + "/taken"));

        fixture.screen->_exportToCSV(name);
        expected.replace("%path", path);
        // The announcement does not match the expected start, so polling runs on until the outcome
        // replaces it.
        QTRY_VERIFY2(fixture.notice().startsWith(expected), qPrintable(fixture.notice()));
        // isFile() is false for a folder, so the one put in the way does not count as a written
        // file.
        QCOMPARE(QFileInfo(path).isFile(), fileWritten);
    }

    void aClosedScreenShowsNoOutcome()
    {
        ExportFixture fixture;
        seedRadioId(fixture.context, threeUsers());
        fixture.screen->_exportToCSV(QStringLiteral("All"));
        fixture.navigator.pop();
        QCOMPARE(fixture.navigator.depth(), 0);
        // The app's event loop deletes the popped screen before anything posted after the pop; the
        // test's own waits below may return before they run once, so the deletion is done here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The export itself goes on: the file arrives, the closed screen says nothing of it.
        QTRY_VERIFY(QFileInfo::exists(fixture.context.documentPath(QStringLiteral("exported_data.csv"))));
        // Once the pool has finished the job its result has been handed on; a continuation bound to
        // the screen would now be waiting in the event queue.
        QThreadPool::globalInstance()->waitForDone();
        // Delivers whatever the finished job posted to this thread; without it the check below
        // could pass merely because a late notice was still queued.
        QCoreApplication::processEvents();
        // Neither the announcement nor an outcome may be left.
        QCOMPARE(fixture.notice(), QString());
    }
};

// Supplies main() with a QApplication, which widgets require. The .moc include after it is needed
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestExportScreen)
#include "tst_export_screen.moc"
