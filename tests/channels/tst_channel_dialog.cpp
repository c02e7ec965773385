/*
 * Drives the channel list dialog as a user would, from each of the two repeater maps, and checks
 * what it counts, refuses, writes and remembers. Before each test a new screen stack is made and a
 * small repeater database is seeded into its documents folder; open() then pushes a map and clicks
 * its button to get the dialog. Tests type into fields found by object name and read the labels
 * back. Expected counts are asked of the store through the same parsing and selecting functions,
 * next to numbers written out in the rows. Since counting and writing end later than the click
 * that starts them, their results are awaited with the QTRY macros, while a plain QCOMPARE marks
 * what must change at once.
 */
#include "channels/channel_list_input.h"
#include "channels/channel_list_preview.h"
#include "channels/screens/channel_list_dialog.h"
#include "maps/screens/repeaters_book_screen.h"
#include "maps/screens/repeaters_radio_id_screen.h"
#include "platform/preference_keys.h"
#include "platform/preferences.h"
#include "radiodb/database_helper.h"
#include "repeater_fixtures.h"
#include "support/future_wait.h"
#include "support/screen_stack.h"
#include "support/test_files.h"
#include "ui/notice_queue.h"
#include "ui/toggle_switch.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTest>
#include <QThreadPool>

// The two repeater maps a dialog is opened from.
enum class RepeaterMap { RadioId, RepeaterBook };
// Lets the enum travel through the test tables: addColumn and QFETCH keep their values in a
// QVariant, which needs the type registered.
Q_DECLARE_METATYPE(RepeaterMap)

class TestChannelDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenStack> m_stack;
    // The map that open() pushed last. Tests read its centrePin() to parse an empty place as the
    // dialog does, so open() has to come first.
    MapScreen* m_screen = nullptr;

    // Valid only between init() and cleanup(), as it reaches through m_stack.
    TestContext& context() { return m_stack->context(); }

    // Repeaters around the maps' first pin (Amsterdam) and Utrecht, 35 km away, in both tables,
    // and one off the air.
    void seed()
    {
        // The path comes from the stack's context, so the stack must exist before seed() runs. The
        // database object is gone again when seed() returns, before a test opens a screen.
        RepeaterDatabase db(context().documentPath("radio_database.db"));
        db.add(RadioIdMapRow{"PI1AMS", 52.37, 4.90, "439.4125", "-7.6", "Active", 1, "TS1 TG204 TS2 TG9"});
        db.add(RadioIdMapRow{"PI1UTR", 52.09, 5.12, "439.5625", "-7.6", "Active", 2, "TS1 TG202"});
        // Roughly 150 km from the first pin and without talkgroups: outside the 50 km the dialog
        // starts with, so only a search without a radius finds it.
        db.add(RadioIdMapRow{"PI1GRN", 53.22, 6.57, "438.3375", "-7.6", "Active", 1, ""});
        // The two frequencies and the offset have to agree: 145.6000 with -0.6 gives 145.0000.
        db.add(RepeaterBookMapRow{"PI3AMS", 52.36, 4.88, "145.6000", "145.0000", "-0.6", "88.5", ""});
        db.add(RepeaterBookMapRow{"PI3UTR", 52.10, 5.11, "145.7750", "145.1750", "-0.6", "71.9", "71.9"});
        RepeaterBookMapRow offAir{"PI3OFF", 52.38, 4.90, "145.6500", "145.0500", "-0.6", "", ""};
        // Close to the pin on purpose. If the status were ignored, the search of both tables
        // within 50 km would give 5 repeaters and not 4.
        offAir.operationalStatus = "No";
        db.add(offAir);
    }

    // Returns null when the map has no such button or the click made no dialog, so each caller
    // verifies the result before using it. A second call pushes a second map, and the search below
    // it then finds that map's own dialog.
    ChannelListDialog* open(RepeaterMap map)
    {
        // Both branches are cast to the base class because a conditional expression needs one
        // common type.
        m_screen = map == RepeaterMap::RadioId
                       ? static_cast<MapScreen*>(m_stack->push(new RepeatersRadioIDScreen(m_stack->app())))
                       : static_cast<MapScreen*>(m_stack->push(new RepeatersBookScreen(m_stack->app())));
        auto* button = m_screen->findChild<QPushButton*>("programRepeatersButton");
        if (!button)
            return nullptr;
        // The dialog is looked up directly after the click, without waiting, so it has to be
        // created inside the click's handler. Being visible may take longer; tests that need that
        // wait for it.
        QTest::mouseClick(button, Qt::LeftButton);
        return m_screen->findChild<ChannelListDialog*>();
    }

    // Finds a widget by its object name, at any depth below the dialog. The callers use the result
    // unchecked, so a widget renamed in the dialog, or changed to a class that is not a W, must be
    // changed here too.
    template <typename W> static W* part(ChannelListDialog* dialog, const char* name)
    {
        return dialog->findChild<W*>(QString::fromLatin1(name));
    }

    // Replaces the field's text as typing does, so the dialog hears of each change.
    static void type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        // Removes the selected text as an edit of its own. This is what makes type(field, "")
        // clear a field, since keyClicks sends nothing for an empty string. Typing "10" over "50"
        // is therefore three edits: empty, "1" and "10".
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    // Reads what the label holds at this moment and does not wait. Put it inside a QTRY macro,
    // which calls it again on each try, when the text comes from a count.
    static QString text(ChannelListDialog* dialog, const char* label)
    {
        return part<QLabel>(dialog, label)->text();
    }

    // Empty as long as nothing has been announced, which nothingToWriteIsNotOffered relies on.
    QString notice() { return NoticeQueue::of(&m_stack->navigator()).currentText(); }

    // What the store selects for the query.
    static NearbySelection selectionOf(const NearbyQuery& query)
    {
        // Goes to the store directly and not through the dialog, so the expected selection does
        // not depend on what the dialog has shown so far.
        return settled(selectNearbyRepeaters(DatabaseHelper::instance(), query)).result();
    }

private slots:
    // Sends Qt's standard locations to test folders, so that a run leaves the settings and files
    // of the user's own account alone. It has to come before the first stack is made.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Qt runs this before each test function and again for each data row, so a row does not see
    // the choices of the one before. aCodeplugNeedsTheDmrId depends on that: it expects no DMR ID
    // to be stored, though other tests store one.
    void init()
    {
        m_stack = std::make_unique<ScreenStack>(QSize(800, 700));
        QVERIFY(m_stack->exposed());
        seed();
    }

    // Qt also calls this after a test that failed half way, so the screens are taken down in that
    // case too.
    void cleanup() { m_stack.reset(); }

    void opensOnEachRepeaterMap_data()
    {
        QTest::addColumn<RepeaterMap>("map");
        QTest::addColumn<bool>("radioId");
        QTest::addColumn<bool>("repeaterBook");
        QTest::addColumn<bool>("codeplug");

        QTest::newRow("RadioID: its DMR repeaters as a codeplug")
            << RepeaterMap::RadioId << true << false << true;
        QTest::newRow("RepeaterBook: its FM repeaters for CHIRP")
            << RepeaterMap::RepeaterBook << false << true << false;
    }

    // The starting state depends on the map alone: each map switches on its own table and picks
    // the format that suits it. The DMR ID and callsign part is shown just for the codeplug.
    void opensOnEachRepeaterMap()
    {
        QFETCH(RepeaterMap, map);
        QFETCH(bool, radioId);
        QFETCH(bool, repeaterBook);
        QFETCH(bool, codeplug);

        ChannelListDialog* dialog = open(map);
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        // The hint names the pin's locator, so that the user can tell which place an empty field
        // stands for.
        QVERIFY(part<QLineEdit>(dialog, "placeField")
                    ->placeholderText()
                    .endsWith(placeAt(m_screen->centrePin()).label));
        QCOMPARE(part<ToggleSwitch>(dialog, "radioIdSource")->isChecked(), radioId);
        QCOMPARE(part<ToggleSwitch>(dialog, "repeaterBookSource")->isChecked(), repeaterBook);
        QCOMPARE(part<QRadioButton>(dialog, "qdmrChoice")->isChecked(), codeplug);
        QCOMPARE(part<QWidget>(dialog, "codeplugOwner")->isVisible(), codeplug);
    }

    void countFollowsTheChoice_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("radius");
        QTest::addColumn<QString>("maxCount");
        QTest::addColumn<bool>("both");
        QTest::addColumn<int>("repeaters");

        // PI1AMS lies next to the pin and PI1UTR 35 km away, so both fall within 50 km; with 10 km
        // only PI1AMS is left, and without a radius PI1GRN joins them to make 3.
        QTest::newRow("the pin, 50 km") << ""
                                        << "50"
                                        << "100" << false << 2;
        QTest::newRow("the pin, 10 km") << ""
                                        << "10"
                                        << "100" << false << 1;
        QTest::newRow("no limits") << ""
                                   << ""
                                   << "" << false << 3;
        // The place is exactly where PI1UTR stands. With no radius all three DMR repeaters
        // qualify, and the limit of 1 keeps the nearest.
        QTest::newRow("the nearest one to Utrecht") << "52.09, 5.12"
                                                    << ""
                                                    << "1" << false << 1;
        // Two DMR repeaters and two FM ones, PI3AMS and PI3UTR. PI3OFF is within the radius as
        // well but is left out for its status.
        QTest::newRow("both tables, one off the air") << ""
                                                      << "50"
                                                      << "100" << true << 4;
    }

    // The same choice goes two ways: typed into the dialog, and put into a ChannelListInput that
    // is parsed and selected here. The dialog's summary must match the second. The number in the
    // row is checked separately, because both ways share code and could otherwise agree on a wrong
    // count.
    void countFollowsTheChoice()
    {
        QFETCH(QString, place);
        QFETCH(QString, radius);
        QFETCH(QString, maxCount);
        QFETCH(bool, both);
        QFETCH(int, repeaters);

        ChannelListDialog* dialog = open(RepeaterMap::RadioId);
        QVERIFY(dialog);
        type(part<QLineEdit>(dialog, "placeField"), place);
        type(part<QLineEdit>(dialog, "radiusField"), radius);
        type(part<QLineEdit>(dialog, "maxCountField"), maxCount);
        // A click flips the switch, so this relies on the RadioID map opening with RepeaterBook
        // off, as opensOnEachRepeaterMap checks.
        if (both)
            QTest::mouseClick(part<ToggleSwitch>(dialog, "repeaterBookSource"), Qt::LeftButton);

        // The ID and callsign are given here but not typed into the dialog. Only the query is
        // compared, and the dialog counts repeaters even while the owner's details are still
        // missing.
        ChannelListInput input{place,     radius,  maxCount, true, both, ChannelListFormat::Qdmr,
                               "2041234", "PD0ABC"};
        const std::optional<NearbyQuery> query =
            parseChannelListInput(input, placeAt(m_screen->centrePin())).query;
        QVERIFY(query);
        const NearbySelection selection = selectionOf(*query);
        QCOMPARE(selection.repeaters.size(), repeaters);
        QTRY_COMPARE(text(dialog, "selectedRepeaters"), nearbySelectionSummary(*query, selection));
        // Only some text is asked for. Its wording is checked in aChirpListCountsFmRepeatersOnly
        // and theFileIsCountedOffTheUiThread.
        QVERIFY(!text(dialog, "fileContents").isEmpty());
    }

    void aChirpListCountsFmRepeatersOnly()
    {
        ChannelListDialog* dialog = open(RepeaterMap::RepeaterBook);
        QVERIFY(dialog);
        // RepeaterBook is already on for this map, so this click makes it both tables. Clearing
        // the radius and the maximum below lets all six seeded repeaters be considered.
        QTest::mouseClick(part<ToggleSwitch>(dialog, "radioIdSource"), Qt::LeftButton);
        type(part<QLineEdit>(dialog, "radiusField"), "");
        type(part<QLineEdit>(dialog, "maxCountField"), "");

        const ChannelListInput input{"", "", "", true, true, ChannelListFormat::Chirp, "", ""};
        // Takes the whole request, not just the query as countFollowsTheChoice does: a CHIRP list
        // is complete with an empty DMR ID and callsign.
        const std::optional<ChannelListRequest> request =
            parseChannelListInput(input, placeAt(m_screen->centrePin())).request;
        QVERIFY(request);
        const NearbySelection selection = selectionOf(request->query);
        // RadioID's three DMR repeaters are not FM: the two of RepeaterBook that are on the air.
        QCOMPARE(selection.repeaters.size(), 2);
        QTRY_COMPARE(text(dialog, "selectedRepeaters"), nearbySelectionSummary(request->query, selection));
        // Compared without waiting, so for CHIRP this line has to appear together with the
        // selection.
        QCOMPARE(text(dialog, "fileContents"), QString("All of them go into the CHIRP file."));
    }

    void anEditForgetsTheEarlierCount()
    {
        ChannelListDialog* dialog = open(RepeaterMap::RadioId);
        QVERIFY(dialog);
        // The dialog starts with a radius of 50 km, which holds PI1AMS and PI1UTR.
        QTRY_VERIFY(text(dialog, "selectedRepeaters").startsWith("2 repeaters"));
        type(part<QLineEdit>(dialog, "radiusField"), "10");
        // Until the store answers for 10 km, the count for 50 km is no longer shown as the count.
        QCOMPARE(text(dialog, "selectedRepeaters"), QString("Counting…"));
        QTRY_VERIFY(text(dialog, "selectedRepeaters").startsWith("1 repeater within 10 km"));
    }

    void aWrongChoiceIsShownAndNotWritten_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("problem");

        // Shared by the two rows below: a locator of the wrong length and a latitude past 90 get
        // the same explanation.
        const QString place =
            "The place is neither a locator (such as JO22 or JO22NC) nor a latitude and longitude "
            "(such as 52.09, 5.12).";
        QTest::newRow("a locator too short") << "placeField"
                                             << "JO2" << place;
        QTest::newRow("a latitude off the earth") << "placeField"
                                                  << "95, 5" << place;
        QTest::newRow("a radius of 0") << "radiusField"
                                       << "0"
                                       << "The radius is a distance in km, more than 0 and at most 20000.";
        QTest::newRow("no whole number") << "maxCountField"
                                         << "1.5"
                                         << "The most repeaters is a whole number from 1 to 10000.";
        // The highest ID, 16777215, is 2^24 - 1, the largest number that fits the 24 bits DMR has
        // for an ID.
        QTest::newRow("a DMR ID with letters")
            << "dmrIdField"
            << "20412a"
            << "A codeplug needs your DMR ID, a number from 1 to 16777215.";
        QTest::newRow("a callsign with a blank")
            << "callsignField"
            << "PD0 ABC"
            << "A codeplug needs your callsign: letters, digits and /, at most 10.";
    }

    void aWrongChoiceIsShownAndNotWritten()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, problem);

        // A complete owner is stored before the dialog opens, so its first state is valid and the
        // button becomes enabled. Only then does a disabled button show that the typed text was
        // the cause.
        context().preferences().setString(PreferenceKeys::dmrId(), "2041234");
        context().preferences().setString(PreferenceKeys::username(), "PD0ABC");
        ChannelListDialog* dialog = open(RepeaterMap::RadioId);
        QVERIFY(dialog);
        auto* write = part<QPushButton>(dialog, "writeChannelsButton");
        // Once the count has found repeaters for the file.
        QTRY_VERIFY(write->isEnabled());
        // The temporary byte array lives until the end of this whole statement, so the pointer
        // into it stays valid during the call. The problem is compared on the next line without
        // waiting: checking the input must not depend on the store's answer.
        type(part<QLineEdit>(dialog, field.toLatin1().constData()), typed);
        QCOMPARE(text(dialog, "channelListProblem"), problem);
        QVERIFY(part<QLabel>(dialog, "channelListProblem")->isVisible());
        QVERIFY(!write->isEnabled());
        // Enter, too, writes nothing.
        QTest::keyClick(dialog, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        // The two patterns cover the names of both formats, so a file in the wrong format would be
        // noticed as well.
        QVERIFY(QDir(context().documentsDir()).entryList({"codeplug_*", "repeaters_*"}).isEmpty());
    }

    void aCodeplugNeedsTheDmrId()
    {
        context().preferences().setString(PreferenceKeys::username(), "PD0ABC");
        ChannelListDialog* dialog = open(RepeaterMap::RadioId);
        QVERIFY(dialog);
        QCOMPARE(part<QLineEdit>(dialog, "callsignField")->text(), QString("PD0ABC"));
        // Shown as soon as the dialog opens, before anything is typed. The callsign was found in
        // the preferences, so the ID is what remains to be asked for.
        QCOMPARE(text(dialog, "channelListProblem"),
                 QString("A codeplug needs your DMR ID, a number from 1 to 16777215."));
        auto* write = part<QPushButton>(dialog, "writeChannelsButton");
        QVERIFY(!write->isEnabled());
        // CHIRP's file is nobody's: no DMR ID is asked for. (RepeaterBook's repeaters are the FM
        // ones it holds.)
        QTest::mouseClick(part<ToggleSwitch>(dialog, "repeaterBookSource"), Qt::LeftButton);
        // Switching the format has to check the input again: the complaint about the ID no longer
        // applies, and the button is enabled once the FM repeaters are counted.
        QTest::mouseClick(part<QRadioButton>(dialog, "chirpChoice"), Qt::LeftButton);
        QTRY_VERIFY(write->isEnabled());
        QVERIFY(!part<QWidget>(dialog, "codeplugOwner")->isVisible());
        QTest::mouseClick(part<QRadioButton>(dialog, "qdmrChoice"), Qt::LeftButton);
        // Checked without waiting. Going back to the codeplug makes the missing ID matter again,
        // and the button must not stay enabled from the CHIRP choice.
        QVERIFY(!write->isEnabled());
        type(part<QLineEdit>(dialog, "dmrIdField"), "2041234");
        QTRY_VERIFY(write->isEnabled());
        // isHidden() asks whether the label itself was hidden; !isVisible() would also hold if
        // merely a parent were out of sight.
        QVERIFY(part<QLabel>(dialog, "channelListProblem")->isHidden());
    }

    void writesTheFile_data()
    {
        QTest::addColumn<RepeaterMap>("map");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QStringList>("holds");

        // Both rows search around Utrecht, whose label "52.09, 5.12" becomes "52.09_5.12" in the
        // file name. The CHIRP file is searched for repeaters only; the codeplug must also hold
        // the owner's callsign and ID.
        QTest::newRow("CHIRP from RepeaterBook")
            << RepeaterMap::RepeaterBook << "repeaters_52.09_5.12.csv"
            << "Channel list exported to: " << QStringList{"PI3UTR", "PI3AMS"};
        QTest::newRow("a codeplug from RadioID")
            << RepeaterMap::RadioId << "codeplug_52.09_5.12.yaml"
            << "Codeplug exported to: " << QStringList{"PI1UTR TS1", "PI1AMS TS2", "PD0ABC", "2041234"};
    }

    void writesTheFile()
    {
        QFETCH(RepeaterMap, map);
        QFETCH(QString, fileName);
        QFETCH(QString, notice);
        QFETCH(QStringList, holds);

        ChannelListDialog* dialog = open(map);
        QVERIFY(dialog);
        type(part<QLineEdit>(dialog, "placeField"), "52.09, 5.12");
        type(part<QLineEdit>(dialog, "dmrIdField"), "2041234");
        // Typed in lower case, while the codeplug and the stored preference are expected to hold
        // PD0ABC.
        type(part<QLineEdit>(dialog, "callsignField"), "pd0abc");
        QTRY_VERIFY(part<QPushButton>(dialog, "writeChannelsButton")->isEnabled());
        QTest::mouseClick(part<QPushButton>(dialog, "writeChannelsButton"), Qt::LeftButton);

        const QString path = context().documentPath(fileName);
        // The fetched column named notice hides the method, hence this->. The file is read only
        // after the notice has come, because the notice tells that writing has ended.
        QTRY_COMPARE(this->notice(), notice + path);
        const QString written = QString::fromUtf8(readFile(path));
        for (const QString& line : holds)
            QVERIFY2(written.contains(line), qPrintable(line));
        // The progress shown while writing is gone with the work.
        QTRY_VERIFY(!m_screen->findChild<QDialog*>("progressDialog") ||
                    !m_screen->findChild<QDialog*>("progressDialog")->isVisible());
        // The owner's details are checked just for the codeplug, the format that uses them.
        if (map == RepeaterMap::RadioId) {
            QCOMPARE(context().preferences().getString(PreferenceKeys::dmrId()), QString("2041234"));
            QCOMPARE(context().preferences().getString(PreferenceKeys::username()), QString("PD0ABC"));
        }
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("chirp");
        QTest::addColumn<QString>("codeplug");

        QTest::newRow("a locator") << "JO22nc"
                                   << "repeaters_JO22nc.csv"
                                   << "codeplug_JO22nc.yaml";
        // The comma and the blank after it together become one underscore, while the minus sign
        // and the decimal points are kept.
        QTest::newRow("coordinates") << "-33.9, 151.2"
                                     << "repeaters_-33.9_151.2.csv"
                                     << "codeplug_-33.9_151.2.yaml";
        // Slashes do not survive and the leading dots are dropped, so the label cannot name
        // another folder.
        QTest::newRow("no way out of the folder") << "../../etc/x"
                                                  << "repeaters_etc_x.csv"
                                                  << "codeplug_etc_x.yaml";
        // Without a label the underscore goes too, so the name does not end in a bare
        // "repeaters_".
        QTest::newRow("no label") << ""
                                  << "repeaters.csv"
                                  << "codeplug.yaml";
    }

    void fileNames()
    {
        QFETCH(QString, label);
        QFETCH(QString, chirp);
        QFETCH(QString, codeplug);

        // The point is the same in each row, so differences between the names come from the label.
        const Place place{{0, 0}, label};
        QCOMPARE(channelListFileName(ChannelListFormat::Chirp, place), chirp);
        QCOMPARE(channelListFileName(ChannelListFormat::Qdmr, place), codeplug);
    }

    // With nothing to write, "Write file" is not offered: the dialog and its choices stay.
    void nothingToWriteIsNotOffered()
    {
        ChannelListDialog* dialog = open(RepeaterMap::RepeaterBook);
        QVERIFY(dialog);
        // Far out at sea, with nothing within 5 km.
        type(part<QLineEdit>(dialog, "placeField"), "JO03");
        // JO03 is the square around 53.5, 1.0 in the North Sea, far more than 5 km from the seeded
        // repeaters.
        type(part<QLineEdit>(dialog, "radiusField"), "5");
        QTRY_COMPARE(text(dialog, "fileContents"), QString("No file is written for no repeaters."));
        auto* write = part<QPushButton>(dialog, "writeChannelsButton");
        QVERIFY(!write->isEnabled());
        // Both ways of accepting the dialog are tried, the button and the Return key; neither may
        // close it, announce anything or leave a file.
        QTest::mouseClick(write, Qt::LeftButton);
        QTest::keyClick(dialog, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QCOMPARE(part<QLineEdit>(dialog, "placeField")->text(), QString("JO03"));
        QVERIFY(notice().isEmpty());
        QVERIFY(!QFileInfo::exists(context().documentPath("repeaters_JO03.csv")));
        // A choice that finds repeaters offers it again.
        type(part<QLineEdit>(dialog, "placeField"), "52.09, 5.12");
        // The radius is still 5 km. PI3UTR at 52.10, 5.11 is about 1.3 km from the place now
        // typed, so there is something to write again.
        QTRY_VERIFY(write->isEnabled());
    }

    // The codeplug of a selection is counted off the UI thread: the dialog shows the selection at
    // once and the count when it comes, never the count of an earlier choice. The counting thread
    // is held busy meanwhile, so that the count cannot come before the test has looked.
    void theFileIsCountedOffTheUiThread()
    {
        context().preferences().setString(PreferenceKeys::dmrId(), "2041234");
        context().preferences().setString(PreferenceKeys::username(), "PD0ABC");
        // The test works only while this pool runs one task at a time; with a second thread the
        // dialog's count could pass the task that blocks it.
        QThreadPool& pool = channelListPreviewPool();
        QSemaphore busy;
        QSemaphore held;
        // Two semaphores, one for each direction: held tells the test that the task occupies the
        // thread, and busy keeps it there until the test allows it to end.
        pool.start([&] {
            held.release();
            busy.acquire();
        });
        held.acquire();
        // Also runs when a failed check returns early, which would otherwise leave the pool
        // blocked for the tests that follow. It waits for the pool because the task uses the two
        // semaphores by reference, and being declared after them it runs before they are
        // destroyed. On the normal path busy is released twice, which merely leaves a permit
        // unused.
        const auto releasePool = qScopeGuard([&] {
            busy.release();
            pool.waitForDone();
        });

        ChannelListDialog* dialog = open(RepeaterMap::RadioId);
        QVERIFY(dialog);
        auto* write = part<QPushButton>(dialog, "writeChannelsButton");
        QTRY_VERIFY(text(dialog, "selectedRepeaters").startsWith("2 repeaters within 50 km"));
        // The selection is known while its codeplug is not, so the two labels differ here, and the
        // button waits for the codeplug.
        QCOMPARE(text(dialog, "fileContents"), QString("Counting…"));
        QVERIFY(!write->isEnabled());
        // A newer choice while the first is still being counted: the first count, ending before
        // the newer choice is even selected, is dropped; only the newer one's is shown.
        type(part<QLineEdit>(dialog, "radiusField"), "10");
        busy.release();
        pool.waitForDone();
        // Delivers what the finished count has posted to this thread. Without it the checks below
        // would pass simply because the old result had not arrived yet.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(text(dialog, "selectedRepeaters"), QString("Counting…"));
        QVERIFY(!write->isEnabled());
        QTRY_VERIFY(text(dialog, "selectedRepeaters").startsWith("1 repeater within 10 km"));
        // PI1AMS is the one repeater within 10 km. Its "TS1 TG204 TS2 TG9" links one talkgroup on
        // each slot, which makes the 2 channels.
        QTRY_COMPARE(text(dialog, "fileContents"), QString("The codeplug holds 2 channels in 1 zone."));
        QVERIFY(write->isEnabled());
    }

    // Every choice of a list written is where the next list starts, also where the map's own
    // defaults differ.
    void theChoicesAreRemembered()
    {
        ChannelListDialog* dialog = open(RepeaterMap::RadioId);
        QVERIFY(dialog);
        type(part<QLineEdit>(dialog, "placeField"), "JO22nc");
        type(part<QLineEdit>(dialog, "radiusField"), "80");
        type(part<QLineEdit>(dialog, "maxCountField"), "20");
        QTest::mouseClick(part<ToggleSwitch>(dialog, "repeaterBookSource"), Qt::LeftButton);
        // CHIRP is chosen before the bands are touched, because bandChoice is not visible while
        // the codeplug is chosen, as theRadioIsRemembered checks.
        QTest::mouseClick(part<QRadioButton>(dialog, "chirpChoice"), Qt::LeftButton);
        QTest::mouseClick(part<ToggleSwitch>(dialog, "band_6m"), Qt::LeftButton);
        // This click turns 70 cm off, whereas the one before it turns 6 m on. The 2 m switch is
        // left alone, and its FM repeaters around Utrecht give the file its content.
        QTest::mouseClick(part<ToggleSwitch>(dialog, "band_70cm"), Qt::LeftButton);
        QTest::mouseClick(part<ToggleSwitch>(dialog, "crossBandSwitch"), Qt::LeftButton);
        QTRY_VERIFY(part<QPushButton>(dialog, "writeChannelsButton")->isEnabled());
        QTest::mouseClick(part<QPushButton>(dialog, "writeChannelsButton"), Qt::LeftButton);
        QTRY_VERIFY(notice().startsWith("Channel list exported to: "));

        // Opens a second map of the same kind, whose own defaults would be the codeplug with
        // RepeaterBook off. What differs from those below must come from the list just written.
        ChannelListDialog* again = open(RepeaterMap::RadioId);
        QVERIFY(again);
        QCOMPARE(part<QLineEdit>(again, "placeField")->text(), QString("JO22nc"));
        QCOMPARE(part<QLineEdit>(again, "radiusField")->text(), QString("80"));
        QCOMPARE(part<QLineEdit>(again, "maxCountField")->text(), QString("20"));
        QVERIFY(part<ToggleSwitch>(again, "radioIdSource")->isChecked());
        QVERIFY(part<ToggleSwitch>(again, "repeaterBookSource")->isChecked());
        QVERIFY(part<QRadioButton>(again, "chirpChoice")->isChecked());
        QVERIFY(!part<QWidget>(again, "codeplugOwner")->isVisible());
        QVERIFY(part<ToggleSwitch>(again, "band_6m")->isChecked());
        QVERIFY(part<ToggleSwitch>(again, "band_2m")->isChecked());
        QVERIFY(!part<ToggleSwitch>(again, "band_70cm")->isChecked());
        QVERIFY(part<ToggleSwitch>(again, "crossBandSwitch")->isChecked());
    }

    // The codeplug's radio: its limits shape the file, and the next list starts from it.
    void theRadioIsRemembered()
    {
        ChannelListDialog* dialog = open(RepeaterMap::RadioId);
        QVERIFY(dialog);
        QVERIFY(part<QRadioButton>(dialog, "qdmrChoice")->isChecked());
        QVERIFY(!part<QWidget>(dialog, "bandChoice")->isVisible());
        auto* radios = part<QComboBox>(dialog, "radioChoice");
        // Empty data stands for no particular radio, the state before one has been chosen.
        QCOMPARE(radios->currentData().toString(), QString());
        // Picks the entry by its data and not by the text shown. If it were missing, findData
        // would give -1, no entry would be current, and the preference checked below would not
        // match.
        radios->setCurrentIndex(radios->findData(QString("gd77")));
        type(part<QLineEdit>(dialog, "dmrIdField"), "2041234");
        type(part<QLineEdit>(dialog, "callsignField"), "pd0abc");
        QTRY_VERIFY(part<QPushButton>(dialog, "writeChannelsButton")->isEnabled());
        QTest::mouseClick(part<QPushButton>(dialog, "writeChannelsButton"), Qt::LeftButton);
        QTRY_VERIFY(notice().startsWith("Codeplug exported to: "));
        QCOMPARE(context().preferences().getString(PreferenceKeys::channelListRadio()), QString("gd77"));

        ChannelListDialog* again = open(RepeaterMap::RadioId);
        QVERIFY(again);
        QCOMPARE(part<QComboBox>(again, "radioChoice")->currentData().toString(), QString("gd77"));
    }
};

// Makes a QApplication, which widgets need, and runs the slots. The .moc include has to follow the
// class, since Q_OBJECT is used in a .cpp file.
QTEST_MAIN(TestChannelDialog)
#include "tst_channel_dialog.moc"
