/*
 * Drives the logbook screens with simulated mouse and key events and checks what they show, what
 * the store holds and which files they write. For each test a fresh ScreenStack supplies the
 * context (documents folder, fixture server, file picker, share sheet) and the navigator. A
 * typical test seeds the store, pushes a screen, acts on its cards or form, then compares list
 * texts, notices and stored records. Store work and dialogs complete through the event loop, so
 * results are awaited with settled(), the QTRY macros or qWaitFor before the next step relies on
 * them. Failures are provoked through the file system, for instance by a folder that stands where
 * a file belongs.
 */
#include "logbook/logbook_data.h"
#include "logbook/qso_list_model.h"
#include "logbook/screens/export_adif_screen.h"
#include "logbook/screens/logbook_edit_screen.h"
#include "logbook/screens/logbook_list_screen.h"
#include "logbook/screens/logbook_screen.h"
#include "logbook/screens/logbook_view_screen.h"
#include "logbook/screens/picker_dialog.h"
#include "logbook/screens/qso_card_list.h"
#include "logbook/screens/qso_form.h"
#include "logbook/screens/qso_input_screen.h"
#include "platform/long_text.h"
#include "radiodb/screens/callsign_photo_view.h"
#include "radiodb/screens/operator_details_dialog.h"
#include "support/future_wait.h"
#include "support/label_texts.h"
#include "support/link_cards.h"
#include "support/network_idle.h"
#include "support/screen_stack.h"
#include "support/test_context.h"
#include "support/test_files.h"
#include "ui/desktop_share_sheet.h"
#include "ui/link_card.h"
#include "ui/long_text_view.h"
#include "ui/navigator.h"
#include "ui/notice_queue.h"
#include "ui/progress_dialog.h"
#include "ui/share_sheet_dialog.h"

#include <QApplication>
#include <QBuffer>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QToolTip>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

namespace {

// The 40 by 30 size matters: detailsDialogPhotoAndRows compares the loaded photo with exactly that
// size to tell it from the built-in pictures.
QByteArray pngBytes()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Searches the whole subtree and asks for visibility relative to the parent. A child therefore
// counts even while the parent is covered or not on screen, but not when it or a widget between
// the two is hidden.
template <typename T> QList<T*> visibleChildren(QWidget* parent)
{
    QList<T*> visible;
    for (T* child : parent->findChildren<T*>()) {
        if (child->isVisibleTo(parent))
            visible << child;
    }
    return visible;
}

// The screen's list of QSO cards while it shows; nullptr while another state shows.
QsoCardList* shownList(QWidget* parent)
{
    const QList<QsoCardList*> lists = visibleChildren<QsoCardList>(parent);
    return lists.isEmpty() ? nullptr : lists.first();
}

// Reads the texts from the model in row order, so rows scrolled out of sight are included. While
// no card list shows, the result is empty; a comparison with a non-empty list thus also proves
// that the list state is up.
QStringList cardTexts(QWidget* parent, int role)
{
    QStringList texts;
    if (QsoCardList* list = shownList(parent)) {
        for (int row = 0; row < list->model()->rowCount(); ++row)
            texts << list->model()->index(row, 0).data(role).toString();
    }
    return texts;
}

// The title depends on the screen behind the list: the view gives "DK2VNX (CW - 40m)", the edit
// list just "DK2VNX".
QStringList cardTitles(QWidget* parent)
{
    return cardTexts(parent, QsoListModel::TitleRole);
}

// As with titles, the wording follows the screen: "2024-12-06 at 15:00" in the view, "Date:
// 2024-12-06, Band: 20m" in the edit list.
QStringList cardSubtitles(QWidget* parent)
{
    return cardTexts(parent, QsoListModel::SubtitleRole);
}

// The rows whose card shows the comment icon.
QList<int> rowsWithCommentIcon(QsoCardList* list)
{
    QList<int> rows;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        // Validity of the variant decides, not its content: an empty string is still a valid value
        // and counts, while an absent comment gives an invalid variant. commentIconFollowsPresence
        // rests on this difference.
        if (list->model()->index(row, 0).data(QsoListModel::CommentRole).isValid())
            rows << row;
    }
    return rows;
}

// Where a row's card sits in the list's viewport, scrolled into view first.
QRect cardRectOf(QsoCardList* list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    // visualRect() is relative to the current scroll offset, so the scrolling has to come first.
    // In the other order the rectangle would describe the place the card had before.
    list->scrollTo(index);
    return list->visualRect(index);
}

// Clicks a card as a user does: away from its pencil, 30 units in from its left edge.
void clickCard(QsoCardList* list, int row)
{
    const QRect card = cardRectOf(list, row);
    // Item views take their mouse events on the viewport, and the card rectangle is in viewport
    // coordinates too, so the click goes there and not to the list widget itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(card.left() + 30, card.center().y()));
}

// Collects the visible messages in the order of qsoFields(), which is the order
// emptyFormShowsAllTenMessages expects them in.
QStringList shownMessages(QsoForm* form)
{
    QStringList messages;
    for (const QsoField field : qsoFields()) {
        QLabel* label = form->messageLabel(field);
        if (label->isVisibleTo(form))
            messages << label->text();
    }
    return messages;
}

} // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after it. A slot
// whose name ends in _data fills the table for the slot of the same name without that ending,
// which then runs once for each row, again between init() and cleanup().
class TestLogbookScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenStack> m_stack;

    // Valid only between init() and cleanup(), as the stack exists only then; the same goes for
    // navigator().
    TestContext& context() { return m_stack->context(); }
    Navigator& navigator() { return m_stack->navigator(); }

    // Fetched through instance() on each call, so no test keeps a reference from one context to
    // the next.
    LogbookData& store() { return LogbookData::instance(); }
    // The text of the notice on show. Tests compare it with an empty string to prove that an
    // action stayed silent, so a notice left from an earlier step has to be dismissed before the
    // same text is awaited again.
    QString notice() { return NoticeQueue::of(&navigator()).currentText(); }

    // Builds the screen with the app and the navigator as its first two arguments, then any extra
    // ones, such as the QSO for LogbookEditScreen. The returned pointer is for use while the
    // screen is on the stack: a popped screen is destroyed, as
    // detailsGoingWithTheirScreenLeaveNoDimming checks.
    template <typename S, typename... Args> S* push(Args&&... args)
    {
        auto* screen = new S(context().app(), navigator(), std::forward<Args>(args)...);
        navigator().push(screen);
        return screen;
    }

    // Fills the entry form as a user does, the date and time through their pickers.
    void fillForm(QsoForm* form, const QString& callsign = "PA3XYZ")
    {
        // setText() replaces the content, so blanks around the callsign reach the form exactly as
        // the caller gave them.
        form->textField(QsoField::Callsign)->setText(callsign);
        QTest::mouseClick(form->textField(QsoField::Date), Qt::LeftButton);
        PickerDialog* date = nullptr;
        // The dialog is looked up by object name and awaited, so it does not matter whether it
        // opens within the click or later from the event loop.
        QTRY_VERIFY((date = form->findChild<PickerDialog*>("datePicker")));
        // The day of both sample QSOs, so the time alone decides where the new QSO sorts among
        // them.
        date->calendar()->setSelectedDate(QDate(2024, 12, 6));
        QTest::mouseClick(date->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        // The date field was opened with the mouse; this one is opened with the Space key, so
        // filling the form exercises both ways in.
        QTest::keyClick(form->textField(QsoField::Time), Qt::Key_Space);
        PickerDialog* time = nullptr;
        QTRY_VERIFY((time = form->findChild<PickerDialog*>("timePicker")));
        // 14:05 falls between the samples of 14:00 and 15:00. The expected title order in
        // viewAddOpensTheFormAndShowsEverySavedQsoInItsPlace depends on it.
        time->timeEdit()->setTime(QTime(14, 5));
        QTest::mouseClick(time->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        form->choiceField(QsoField::Band)->setCurrentText("20m");
        form->choiceField(QsoField::Mode)->setCurrentText("FT4");
        form->choiceField(QsoField::Power)->setCurrentText("100W");
        // The blanks on both sides are deliberate input: the save test expects "14.080" back.
        // Typed keys add to what a field already holds, so this helper needs an empty form; a
        // second call must wait until the save before it has emptied the fields.
        QTest::keyClicks(form->textField(QsoField::Frequency), " 14.080 ");
        QTest::keyClicks(form->textField(QsoField::Operator), "Anna");
        QTest::keyClicks(form->textField(QsoField::GridSquare), "JO22");
        QTest::keyClicks(form->textField(QsoField::Comment), "nice QSO, 59");
    }

    // Waits for the dialog and returns nullptr if it does not come within qWaitFor's default time,
    // so callers check the result. The QTRY macros cannot be used here: they leave the function
    // with a plain return, which does not compile where a pointer is to be returned.
    QMessageBox* messageDialog()
    {
        QMessageBox* box = nullptr;
        (void)QTest::qWaitFor(
            [&] { return (box = navigator().findChild<QMessageBox*>("messageDialog")) != nullptr; });
        return box;
    }

    // An ADI file of the records in the documents directory, offered by the file dialog.
    QString offerAdif(const QByteArray& records)
    {
        const QString path = context().documentPath("offered.adi");
        // This helper returns a value, so the QVERIFY macros with their plain return do not fit.
        // qFatal() ends the whole test program instead of letting an import test run without its
        // input.
        if (!writeFile(path, records))
            qFatal("cannot write %s", qPrintable(path));
        // Sets the answer that the picker of the test context gives to the next request. Without
        // it the answer is empty, as importWithoutAChosenFileDoesNothing uses.
        context().filePicker().chosenPath = path;
        return path;
    }

    // Works like messageDialog() for dialogs that ask a question. The lookup goes by name and
    // cannot tell two dialogs apart, so a test that opens a second one has to make sure the first
    // is gone.
    QMessageBox* confirmDialog()
    {
        QMessageBox* box = nullptr;
        (void)QTest::qWaitFor(
            [&] { return (box = navigator().findChild<QMessageBox*>("confirmDialog")) != nullptr; });
        return box;
    }

private slots:
    // A failed check in here makes Qt Test skip the test function for that run, so no test acts on
    // a window that did not appear.
    void init()
    {
        // A tall, narrow window. Clicks are aimed at real card positions, so its size decides
        // which cards are in view without scrolling.
        m_stack = std::make_unique<ScreenStack>(QSize(420, 760));
        QVERIFY(m_stack->exposed());
    }

    // Qt Test also calls this after a failed test, so screens and dialogs left open by an early
    // return go away before the next test starts.
    void cleanup() { m_stack.reset(); }

    // The column names and types have to match the QFETCH lines of the test. The last column is
    // the object name of the screen expected on top after the click.
    void menuOpensTheFourScreens_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("opened");
        QTest::newRow("add") << "Add"
                             << "Add Qso to the Logbook."
                             << "qsoInputScreen";
        QTest::newRow("view") << "View"
                              << "View the Logbook."
                              << "logbookViewScreen";
        QTest::newRow("edit") << "Edit"
                              << "Edit the Logbook."
                              << "logbookListScreen";
        QTest::newRow("management") << "Logbook Management"
                                    << "Export or Clear the Logbook."
                                    << "exportAdifScreen";
    }

    // Opens the menu afresh for each row, clicks one card and goes back. A depth of 2 means the
    // menu plus one screen, so a click that pushed two screens would fail.
    void menuOpensTheFourScreens()
    {
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, opened);
        auto* menu = push<LogbookScreen>();
        QCOMPARE(menu->title(), QString("Logbook Options"));
        // Pins the number of cards, so a card added to the menu needs both a new count here and a
        // new data row.
        QCOMPARE(menu->findChildren<LinkCard*>().size(), 4);
        LinkCard* card = cardTitled(menu, title);
        QVERIFY(card);
        QCOMPARE(card->subtitle(), subtitle);
        QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
        QCOMPARE(navigator().depth(), 2);
        QCOMPARE(navigator().top()->objectName(), opened);
        navigator().pop();
        // Compares the pointer, which shows that the same menu instance was kept below and not
        // built again.
        QCOMPARE(navigator().top(), menu);
    }

    // Validation runs on saving, not while the form is merely open: no message shows at first, and
    // one attempt raises the message of each field at once instead of stopping at the first gap.
    void emptyFormShowsAllTenMessages()
    {
        auto* screen = push<QSOInputScreen>();
        QCOMPARE(screen->title(), QString("Add QSO to Logbook"));
        QVERIFY(shownMessages(screen->form()).isEmpty());
        QTest::mouseClick(screen->findChild<QPushButton*>("saveQsoButton"), Qt::LeftButton);
        const QStringList messages = shownMessages(screen->form());
        QCOMPARE(messages,
                 QStringList({"Please enter Callsign", "Please select a date", "Please select a time",
                              "Please select Band", "Please select Mode", "Please select Power",
                              "Please enter Frequency", "Please enter Operator", "Please enter Grid Square",
                              "Please enter Comment"}));
        QCOMPARE(screen->form()->messageLabel(QsoField::Comment)->text(), QString("Please enter Comment"));
        // The refused save must neither write a record nor raise a notice; the messages beside the
        // fields are the whole answer.
        QVERIFY(settled(store().getAllQSO()).result().isEmpty());
        QVERIFY(notice().isEmpty());
    }

    // Follows one QSO from typed input through the form to the stored record, then checks that the
    // form is back in its starting state.
    void saveStoresTrimmedValuesAndEmptiesTheForm()
    {
        auto* screen = push<QSOInputScreen>();
        QsoForm* form = screen->form();
        // Blanks at the ends are removed but letter case is kept: "  pa3xyz " is stored as
        // "pa3xyz", not in capitals.
        fillForm(form, "  pa3xyz ");
        // The pickers write the stored form themselves: year, month and day with dashes, and a
        // 24-hour time with two digits each.
        QCOMPARE(form->textField(QsoField::Date)->text(), QString("2024-12-06"));
        QCOMPARE(form->textField(QsoField::Time)->text(), QString("14:05"));
        QTest::mouseClick(screen->findChild<QPushButton*>("saveQsoButton"), Qt::LeftButton);
        // The notice marks the end of the asynchronous save, so the store is read only after it.
        QTRY_COMPARE(notice(), QString("QSO saved successfully!"));

        const QList<QSO> stored = settled(store().getAllQSOs()).result();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].callsign, QString("pa3xyz"));
        QCOMPARE(stored[0].date, QString("2024-12-06"));
        QCOMPARE(stored[0].time, QString("14:05"));
        QCOMPARE(stored[0].mode, QString("FT4"));
        // The frequency is kept as text, which preserves the last zero of 14.080. It is an
        // optional value, so the comparison also proves that it is present.
        QCOMPARE(stored[0].frequency, std::optional<QString>("14.080"));
        QCOMPARE(stored[0].comment, std::optional<QString>("nice QSO, 59"));

        // Comparing with the map of a fresh entry covers the form's values in one step, without
        // naming each field.
        QCOMPARE(form->entry().updateMap(), QsoEntry().updateMap());
        // Index -1 is how a combo box says that nothing is chosen; index 0 would be the first real
        // choice.
        QCOMPARE(form->choiceField(QsoField::Band)->currentIndex(), -1);
        // Saving again at once fails validation.
        QTest::mouseClick(screen->findChild<QPushButton*>("saveQsoButton"), Qt::LeftButton);
        QCOMPARE(shownMessages(form).size(), 10);
        QCOMPARE(settled(store().getAllQSOs()).result().size(), 1);
    }

    // Three blanks pass the check for a missing callsign, since the field is not empty as typed,
    // and trimming then leaves an empty string in the record.
    void blankCallsignIsStoredEmpty()
    {
        auto* screen = push<QSOInputScreen>();
        fillForm(screen->form(), "   ");
        QTest::mouseClick(screen->findChild<QPushButton*>("saveQsoButton"), Qt::LeftButton);
        QTRY_COMPARE(notice(), QString("QSO saved successfully!"));
        QCOMPARE(settled(store().getAllQSOs()).result().value(0).callsign, QString(""));
    }

    void pickersOpenAtTheUtcDateAndTime()
    {
        // Fourteen hours east of Greenwich the local date and time are never the UTC ones.
        const QByteArray zone = qgetenv("TZ");
        // The sign in Etc zone names is reversed: GMT-14 lies fourteen hours ahead of UTC. At
        // 12:00 UTC the local clock shows 02:00 of the next day, so a picker that used local time
        // would be noticed.
        qputenv("TZ", "Etc/GMT-14");
        // The guard restores the zone on every way out, including the early return of a failed
        // check, so later tests keep the machine's zone. A null value means TZ was not set at all,
        // which is not the same as set to an empty text, hence the two branches.
        auto restoreZone = qScopeGuard([&] { zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone); });
        // Makes sure the new zone took effect: 14 * 3600 = 50400 seconds. If it had not, the
        // checks below could pass with local time as well.
        QCOMPARE(QDateTime::currentDateTime().offsetFromUtc(), 14 * 3600);
        auto* screen = push<QSOInputScreen>();
        QsoForm* form = screen->form();
        QStringList captions;
        for (QLabel* label : form->findChildren<QLabel*>()) {
            // The buddy link ties a caption to its input field, so the captions are found through
            // the fields and not by their own text.
            if (label->buddy() == form->textField(QsoField::Date) ||
                label->buddy() == form->textField(QsoField::Time))
                captions << label->text();
        }
        QCOMPARE(captions, QStringList({"Date (UTC)", "Time (UTC)"}));

        QTest::mouseClick(form->textField(QsoField::Date), Qt::LeftButton);
        PickerDialog* date = nullptr;
        QTRY_VERIFY((date = form->findChild<PickerDialog*>("datePicker")));
        // Read after the date picker opened and before the time picker does. It serves as the date
        // to expect now and as the lower bound for the time picker further down.
        const QDateTime before = QDateTime::currentDateTimeUtc();
        QCOMPARE(date->calendar()->selectedDate(), before.date());
        // Closes the date picker without a choice before the time field is clicked.
        date->reject();

        QTest::mouseClick(form->textField(QsoField::Time), Qt::LeftButton);
        PickerDialog* time = nullptr;
        QTRY_VERIFY((time = form->findChild<PickerDialog*>("timePicker")));
        const QTime shown = time->timeEdit()->time();
        const QDateTime after = QDateTime::currentDateTimeUtc();
        // The picker opened between two readings of the UTC clock: it shows the minute of one of them.
        const auto minuteOf = [](QTime t) { return QTime(t.hour(), t.minute()); };
        // Seconds are cut off, as the picker works in minutes. With the clock at 10:59:59 before
        // and 11:00:00 after, both 10:59 and 11:00 are accepted, so the turn of a minute does not
        // fail the test.
        const QTime minute = minuteOf(shown);
        QVERIFY2(minute == minuteOf(before.time()) || minute == minuteOf(after.time()),
                 qPrintable(shown.toString()));
    }

    // The date picker starts from today's UTC date and not from the date already in the field. The
    // field holds 2024-01-02 here so that the two can be told apart.
    void pickersOpenAtTodayAndCancelKeepsTheField()
    {
        auto* screen = push<QSOInputScreen>();
        QsoForm* form = screen->form();
        form->textField(QsoField::Date)->setText("2024-01-02");
        QTest::mouseClick(form->textField(QsoField::Date), Qt::LeftButton);
        PickerDialog* date = nullptr;
        QTRY_VERIFY((date = form->findChild<PickerDialog*>("datePicker")));
        QCOMPARE(date->calendar()->minimumDate(), QDate(2024, 1, 1));
        QCOMPARE(date->calendar()->maximumDate(), QDate(2100, 1, 1));
        // The picker cannot select outside its range, so the expected day is limited the same way:
        // a clock set to 2023-05-01 would give 2024-01-01.
        QCOMPARE(date->calendar()->selectedDate(),
                 std::clamp(QDateTime::currentDateTimeUtc().date(), QDate(2024, 1, 1), QDate(2100, 1, 1)));
        // The same day is selected before Cancel here and before Ok further down, so the button
        // alone accounts for the different results.
        date->calendar()->setSelectedDate(QDate(2024, 3, 5));
        QTest::mouseClick(date->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                          Qt::LeftButton);
        QCOMPARE(form->textField(QsoField::Date)->text(), QString("2024-01-02"));

        // Typing into the read-only field changes nothing; the picker writes the stored form.
        QTest::keyClicks(form->textField(QsoField::Date), "x");
        QCOMPARE(form->textField(QsoField::Date)->text(), QString("2024-01-02"));
        QTest::mouseClick(form->textField(QsoField::Date), Qt::LeftButton);
        QTRY_VERIFY((date = form->findChild<PickerDialog*>("datePicker")));
        date->calendar()->setSelectedDate(QDate(2024, 3, 5));
        QTest::mouseClick(date->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        QCOMPARE(form->textField(QsoField::Date)->text(), QString("2024-03-05"));
    }

    // Clear Fields has to reset texts, choices and messages while the stored QSOs stay as they
    // are.
    void clearFieldsEmptiesTheFormOnly()
    {
        // Two records in the store make the last check meaningful: a button that cleared the
        // logbook too would bring the count from 2 to 0.
        settled(store().insertSampleData()).waitForFinished();
        auto* screen = push<QSOInputScreen>();
        QsoForm* form = screen->form();
        // Saving the empty form raises the messages, so that clearing has some to remove.
        QTest::mouseClick(screen->findChild<QPushButton*>("saveQsoButton"), Qt::LeftButton);
        form->textField(QsoField::Callsign)->setText("PA3XYZ");
        form->choiceField(QsoField::Mode)->setCurrentText("CW");
        QTest::mouseClick(screen->findChild<QPushButton*>("clearFieldsButton"), Qt::LeftButton);
        QCOMPARE(form->textField(QsoField::Callsign)->text(), QString());
        QCOMPARE(form->choiceField(QsoField::Mode)->currentIndex(), -1);
        QVERIFY(shownMessages(form).isEmpty());
        QCOMPARE(settled(store().getAllQSOs()).result().size(), 2);
    }

    void failedSaveKeepsTheValues()
    {
        // A folder where the database file belongs: the store cannot open it.
        QVERIFY(QDir().mkpath(context().documentPath("logbook.db")));
        auto* screen = push<QSOInputScreen>();
        fillForm(screen->form());
        QTest::mouseClick(screen->findChild<QPushButton*>("saveQsoButton"), Qt::LeftButton);
        // The notice is a fixed prefix followed by the cause. The size check on the next line
        // makes sure that a cause is there without fixing its wording.
        QTRY_VERIFY(notice().startsWith("Failed to save QSO. Error: "));
        QVERIFY(notice().size() > QString("Failed to save QSO. Error: ").size());
        // The form is emptied only after a successful save, so the user can try again without
        // typing everything anew.
        QCOMPARE(screen->form()->textField(QsoField::Callsign)->text(), QString("PA3XYZ"));
        QCOMPARE(screen->form()->choiceField(QsoField::Mode)->currentText(), QString("FT4"));
    }

    // Starts from an empty logbook and fills it from the view's own card; the list has to replace
    // the empty state without the screen being opened again.
    void viewOffersSamplesAndShowsThemNewestFirst()
    {
        auto* view = push<LogbookViewScreen>();
        QCOMPARE(view->title(), QString("View Logbook"));
        // The empty state appears only after the asynchronous load, so it is awaited before its
        // cards are used.
        QTRY_VERIFY(view->findChild<QWidget*>("viewEmptyState")->isVisible());
        QVERIFY(cardTitled(view, "Add Qso"));
        QCOMPARE(cardTitled(view, "Add Qso")->subtitle(), QString("Add first Qso to the Logbook."));
        LinkCard* samples = cardTitled(view, "Insert Sample Data");
        QCOMPARE(samples->subtitle(), QString("Add sample QSOs to the logbook"));
        QTest::mouseClick(samples, Qt::LeftButton, {}, samples->rect().center());

        // DK2VNX at 15:00 comes before PD9VNX at 14:00. The store keeps them the other way round,
        // as listShowsStorageOrderAndEmptyState shows.
        QTRY_COMPARE(cardTitles(view), QStringList({"DK2VNX (CW - 40m)", "PD9VNX (SSB - 20m)"}));
        QCOMPARE(cardSubtitles(view).first(), QString("2024-12-06 at 15:00"));
        // Both samples carry a comment.
        QCOMPARE(rowsWithCommentIcon(view->findChild<QsoCardList*>("viewRecords")), QList<int>({0, 1}));
        QTRY_COMPARE(notice(), QString("Sample data inserted successfully!"));
    }

    // Tells a missing comment from an empty one: the two records differ only in callsign and
    // comment, and only the one with the empty text gets an icon.
    void commentIconFollowsPresence()
    {
        QVariantMap base = sampleQSOs("PD9VNX").first().toMap();
        QVariantMap noComment = base;
        noComment.insert("callsign", "NOCOMMENT");
        // An invalid variant stands for no value at all, unlike the empty string used for the
        // other record.
        noComment.insert("comment", QVariant());
        QVariantMap emptyComment = base;
        emptyComment.insert("callsign", "EMPTYCOMMENT");
        emptyComment.insert("comment", "");
        settled(store().insertQSO(noComment)).waitForFinished();
        settled(store().insertQSO(emptyComment)).waitForFinished();
        auto* view = push<LogbookViewScreen>();
        QTRY_COMPARE(cardTitles(view).size(), 2);
        // Both records have the same date and time, so the test fixes no order between them and
        // matches icon rows with titles instead.
        const QStringList titles = cardTitles(view);
        const QList<int> withIcon = rowsWithCommentIcon(view->list());
        for (int row = 0; row < titles.size(); ++row)
            QCOMPARE(withIcon.contains(row), titles.at(row).startsWith("EMPTYCOMMENT"));
    }

    // Qt labels and tool tips may treat text that looks like HTML as markup. The test sends tagged
    // values through the view, the tool tip, the details and the edit list and expects the tags
    // themselves to show.
    void textsFromTheLogShowAsTyped()
    {
        QSO qso = sampleQSOs("PD9VNX").first();
        qso.callsign = "<b>59</b>";
        qso.operatorName = "<u>Anna</u>";
        qso.comment = "<i>loud</i>";
        settled(store().insertQSO(qso.toMap())).waitForFinished();

        auto* view = push<LogbookViewScreen>();
        QTRY_COMPARE(cardTitles(view).size(), 1);
        QVERIFY(cardTitles(view).first().startsWith("<b>59</b> ("));
        // An empty result means that no label of the screen treats its text as rich text;
        // otherwise the comparison prints the labels' texts.
        QCOMPARE(richTextLabels(view), QStringList());
        // The comment's tool tip over its icon, escaped so that it shows as typed.
        QsoCardList* records = view->list();
        const QPoint icon =
            QsoCardDelegate::trailingRect(cardRectOf(records, 0), QsoCardTrailing::CommentIcon).center();
        // The event is sent straight to the viewport, which avoids waiting for the hover delay. It
        // carries both the local point, used to find the card, and the global one, used to place
        // the tip.
        QHelpEvent help(QEvent::ToolTip, icon, records->viewport()->mapToGlobal(icon));
        QCoreApplication::sendEvent(records->viewport(), &help);
        // A tool tip does render markup, so its source has to hold the escaped form; the escaped
        // text is what appears on screen as the typed tags.
        QTRY_VERIFY2(QToolTip::text().contains("&lt;i&gt;loud&lt;/i&gt;"), qPrintable(QToolTip::text()));
        QToolTip::hideText();

        // Opens the details directly, without a click on the card, and hands over the QSO as built
        // here.
        view->_showDetailsDialog(qso);
        OperatorDetailsDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = view->findChild<OperatorDetailsDialog*>()));
        QVERIFY(hasLabel(dialog, "<b>59</b>"));
        QVERIFY(hasLabel(dialog, "<i>loud</i>"));
        QCOMPARE(richTextLabels(dialog), QStringList());
        navigator().pop();

        auto* list = push<LogbookListScreen>();
        QTRY_COMPARE(cardTitles(list), QStringList{"<b>59</b>"});
        QCOMPARE(richTextLabels(list), QStringList());
    }

    // A comment of a megabyte (the most a value of an imported file may hold) shows its start on
    // the card's tool tip and in the details, and the whole of it, to read and copy, on request.
    void aLongCommentShowsItsStartAndTheWholeOnRequest()
    {
        QSO qso = sampleQSOs("PD9VNX").first();
        QString comment;
        // Appends "word0 word1 word2 ..." until 1 << 20 = 1048576 characters are reached. As each
        // word is different, a cut, repeated or shuffled piece would show up in the comparisons
        // below.
        for (int word = 0; comment.size() < (1 << 20); ++word)
            comment += QStringLiteral("word%1 ").arg(word);
        comment += QStringLiteral("THE-END");
        qso.comment = comment;
        settled(store().insertQSO(qso.toMap())).waitForFinished();
        auto* view = push<LogbookViewScreen>();
        QTRY_COMPARE(cardTitles(view).size(), 1);

        QsoCardList* records = view->list();
        const QPoint icon =
            QsoCardDelegate::trailingRect(cardRectOf(records, 0), QsoCardTrailing::CommentIcon).center();
        QHelpEvent help(QEvent::ToolTip, icon, records->viewport()->mapToGlobal(icon));
        QCoreApplication::sendEvent(records->viewport(), &help);
        QTRY_VERIFY(QToolTip::isVisible());
        // The tip holds far less than the megabyte; the next line checks that what it holds is the
        // beginning of the comment.
        QVERIFY2(QToolTip::text().size() < 1000, qPrintable(QString::number(QToolTip::text().size())));
        QVERIFY(QToolTip::text().contains("word0 word1 word2"));
        QToolTip::hideText();

        clickCard(records, 0);
        OperatorDetailsDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = view->findChild<OperatorDetailsDialog*>()));
        QLabel* shown = nullptr;
        for (QWidget* row : dialog->findChildren<QWidget*>("detailRow")) {
            // The rows carry no name of their own, so the comment's value is found through the
            // caption beside it.
            if (row->findChild<QLabel*>("detailLabel")->text() == "Comment:")
                shown = row->findChild<QLabel*>("detailValue");
        }
        QVERIFY(shown);
        // One more than the preview length leaves room for the ellipsis character, U+2026, which
        // marks the cut.
        QVERIFY2(shown->text().size() <= LongText::kPreviewLength + 1, qPrintable(shown->text().left(80)));
        QVERIFY(shown->text().endsWith(QChar(0x2026)));
        // Without the ellipsis the preview has to be an exact beginning of the comment.
        QVERIFY(comment.startsWith(shown->text().chopped(1)));

        auto* more = dialog->findChild<QPushButton*>("detailsShowAllButton");
        QVERIFY(more && more->isVisible());
        QTest::mouseClick(more, Qt::LeftButton);
        LongTextView* whole = nullptr;
        // The full text gets a widget of its own, and the shortened label must be hidden once it
        // is open, so the comment is not shown twice.
        QTRY_VERIFY((whole = dialog->findChild<LongTextView*>()) && whole->isVisible());
        QCOMPARE(whole->text(), comment);
        QVERIFY(!shown->isVisible());
        // Emptied first, so that text from an earlier copy cannot satisfy the comparison at the
        // end.
        QGuiApplication::clipboard()->clear();
        whole->setFocus();
        // Select all and copy by keyboard, as a user would, which proves that the copied text is
        // the whole comment and not just the visible part.
        QTest::keyClick(whole, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(whole, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), comment);
    }

    // Two starting points: in an empty logbook the first save also has to replace the empty state,
    // while with samples the new rows have to go between existing ones.
    void viewAddOpensTheFormAndShowsEverySavedQsoInItsPlace_data()
    {
        QTest::addColumn<bool>("samples");
        QTest::addColumn<QStringList>("titles");
        // The form's QSOs are from 2024-12-06 14:05, between the samples; a later save of the same
        // date and time goes first.
        QTest::newRow("empty logbook") << false << QStringList({"OH2ABC (FT4 - 20m)", "PA3XYZ (FT4 - 20m)"});
        QTest::newRow("between the samples") << true
                                             << QStringList({"DK2VNX (CW - 40m)", "OH2ABC (FT4 - 20m)",
                                                             "PA3XYZ (FT4 - 20m)", "PD9VNX (SSB - 20m)"});
    }

    // Saves two QSOs from a form that covers the view and then goes back. The view must have taken
    // in each one at its sorted place without reading the whole list again.
    void viewAddOpensTheFormAndShowsEverySavedQsoInItsPlace()
    {
        QFETCH(bool, samples);
        QFETCH(QStringList, titles);
        if (samples)
            settled(store().insertSampleData()).waitForFinished();
        auto* view = push<LogbookViewScreen>();
        // The first load has to be over before the spy below is set up; otherwise a reset from
        // that load could be counted as one caused by saving.
        if (samples)
            QTRY_COMPARE(cardTitles(view).size(), 2);
        else
            QTRY_VERIFY(view->findChild<QWidget*>("viewEmptyState")->isVisible());
        // Counts complete reloads of the model. A reload would give the right titles too, so the
        // titles alone could not show that rows are inserted one by one.
        QSignalSpy resets(view->list()->model(), &QAbstractItemModel::modelReset);

        QTest::mouseClick(view->findChild<QToolButton*>("addQsoButton"), Qt::LeftButton);
        auto* form = qobject_cast<QSOInputScreen*>(navigator().top());
        QVERIFY(form);
        QCOMPARE(form->objectName(), QString("qsoInputScreen"));
        for (const char* callsign : {"PA3XYZ", "OH2ABC"}) {
            fillForm(form->form(), QString::fromLatin1(callsign));
            QTest::mouseClick(form->findChild<QPushButton*>("saveQsoButton"), Qt::LeftButton);
            QTRY_COMPARE(notice(), QString("QSO saved successfully!"));
            // Typed keys add to existing text, so the second round may start only when the form
            // has been emptied.
            QTRY_VERIFY(form->form()->textField(QsoField::Callsign)->text().isEmpty());
            // Both saves raise the same text. Without dismissing the first notice, the wait in the
            // second round would be met before that save is done.
            NoticeQueue::of(&navigator()).dismissCurrent();
        }
        navigator().pop();
        // Compared without waiting: the list has to be right at the moment the view is back on
        // top.
        QCOMPARE(cardTitles(view), titles);
        QCOMPARE(resets.size(), 0);
        // Each card holds the QSO as stored, id and all: the details and a later edit need it.
        const QList<QSO> stored = settled(store().getAllQSOs()).result();
        for (int row = 0; row < titles.size(); ++row) {
            const QSO shown = view->list()->model()->index(row, 0).data(QsoListModel::QsoRole).value<QSO>();
            QVERIFY(shown.id);
            // Matched by id and not by row number, because the store returns its own order while
            // the view sorts newest first.
            const auto same =
                std::find_if(stored.cbegin(), stored.cend(), [&](const QSO& q) { return q.id == shown.id; });
            QVERIFY(same != stored.cend());
            QCOMPARE(*same, shown);
        }
    }

    // With a folder at the path of the database file the store cannot open it, and the view has to
    // show the cause in place of the list or the empty state.
    void viewShowsItsLoadFailure()
    {
        QVERIFY(QDir().mkpath(context().documentPath("logbook.db")));
        auto* view = push<LogbookViewScreen>();
        auto* failed = view->findChild<QLabel*>("stateMessage");
        QTRY_VERIFY(failed->isVisible());
        QVERIFY(failed->text().startsWith("Error loading logs: "));
    }

    // The rows cover a full photo address, an address without host, a photo that answers 404, and
    // a page without the photo cell. PHOTO in the page is a marker that gets replaced by an
    // address.
    void detailsDialogPhotoAndRows_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<int>("photoStatus");
        QTest::addColumn<int>("photo");
        const QByteArray withPhoto =
            "<html><body><table><tr><td id=\"ppic\"><a href=\"PHOTO\">x</a></td></tr></table>"
            "</body></html>";
        QTest::newRow("photo") << withPhoto << 200 << int(CallsignPhotoView::State::Photo);
        // The marker is already replaced by a path here, so the replacement in the test finds
        // nothing and the lookup itself has to complete the address from that of the page.
        QTest::newRow("photo link without host")
            << QByteArray(withPhoto).replace("PHOTO", "/photos/dk2vnx.png") << 200
            << int(CallsignPhotoView::State::Photo);
        // This row and the next end in the same state but not with the same picture; the test
        // tells them apart by the photo status.
        QTest::newRow("photo fails to load")
            << withPhoto << 404 << int(CallsignPhotoView::State::Placeholder);
        QTest::newRow("no ppic cell") << QByteArray("<html><body><p>no picture</p></body></html>") << 200
                                      << int(CallsignPhotoView::State::Placeholder);
    }

    // Runs a lookup against the local fixture server, from the tap on a card to the photo in the
    // dialog, and then compares the detail rows.
    void detailsDialogPhotoAndRows()
    {
        QFETCH(QByteArray, page);
        QFETCH(int, photoStatus);
        QFETCH(int, photo);
        FixtureServer& server = context().server();
        // The address belongs to the running server, so it can be filled in only here and not in
        // the data table.
        page.replace("PHOTO", server.url("photos/dk2vnx.png").toUtf8());
        server.route("/qrz/DK2VNX", 200, page, "text/html");
        server.route("/photos/dk2vnx.png", photoStatus, pngBytes(), "image/png");

        QSO qso = sampleQSOs("PD9VNX").at(1);
        // One field is an empty text and the next has no value. Both ways of being empty must
        // leave out their row, which is why Operator and Grid Square are missing from the expected
        // rows.
        qso.operatorName = "";
        qso.gridSquare = std::nullopt;
        settled(store().insertQSO(qso.toMap())).waitForFinished();
        auto* view = push<LogbookViewScreen>();
        QTRY_COMPARE(cardTitles(view).size(), 1);
        clickCard(view->list(), 0);

        OperatorDetailsDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = view->findChild<OperatorDetailsDialog*>()));
        QCOMPARE(dialog->windowTitle(), QString("DK2VNX"));
        // Compared as an integer because the data column holds one. The photo arrives after the
        // dialog has opened, so the state is awaited.
        QTRY_COMPARE(int(dialog->photo()->state()), photo);
        QVERIFY(!dialog->photo()->image().isNull());
        QCOMPARE(dialog->photo()->width(), CallsignPhotoView::kWidth);
        // Three outcomes: a loaded photo has the 40 by 30 size of the test image, a photo address
        // that fails shows the picture for a photo not yet there, and a page without an address
        // shows the general placeholder.
        if (photo == int(CallsignPhotoView::State::Photo))
            QCOMPARE(dialog->photo()->image().size(), QSize(40, 30));
        else if (photoStatus != 200)
            QCOMPARE(dialog->photo()->image(), CallsignPhotoView::notYetPicture());
        else
            QCOMPARE(dialog->photo()->image(), CallsignPhotoView::placeholder());

        // Joins caption and value of each row, so a value under the wrong caption or a change of
        // order fails the comparison.
        QStringList rows;
        for (QWidget* row : dialog->findChildren<QWidget*>("detailRow"))
            rows << row->findChild<QLabel*>("detailLabel")->text() + " " +
                        row->findChild<QLabel*>("detailValue")->text();
        QCOMPARE(rows, QStringList({"Date (UTC): 2024-12-06", "Time (UTC): 15:00", "Band: 40m", "Mode: CW",
                                    "Frequency: 7.050", "Power: 50W", "Comment: Sample QSO 2"}));
        QTest::mouseClick(dialog->findChild<QPushButton*>("detailsCloseButton"), Qt::LeftButton);
        // The dialog must be destroyed and not just hidden, since the lookup finds hidden children
        // too.
        QTRY_VERIFY(!view->findChild<OperatorDetailsDialog*>());
    }

    // Two lookups overlap and finish in reverse order. Only the card tapped last may open its
    // details.
    void aTapDuringALookupStartsItsOwnAndTheLatestOpens()
    {
        FixtureServer& server = context().server();
        const QByteArray page =
            "<html><body><table><tr><td id=\"ppic\"><a href=\"/p.png\">x</a></td></tr></table></body></html>";
        server.route("/qrz/DK2VNX", 200, page, "text/html");
        server.route("/qrz/PD9VNX", 200, page, "text/html");
        // Holds back the answer for the first card, so that its lookup is certain to be running
        // when the second card is tapped.
        server.hold("/qrz/DK2VNX");
        settled(store().insertSampleData()).waitForFinished();
        auto* view = push<LogbookViewScreen>();
        QTRY_COMPARE(cardTitles(view), QStringList({"DK2VNX (CW - 40m)", "PD9VNX (SSB - 20m)"}));
        clickCard(view->list(), 0);
        // The request has to have reached the server before the second tap; otherwise the two
        // lookups might not overlap.
        QTRY_COMPARE(server.requestsFor("/qrz/DK2VNX").size(), 1);
        clickCard(view->list(), 1);
        OperatorDetailsDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = view->findChild<OperatorDetailsDialog*>()));
        QCOMPARE(dialog->windowTitle(), QString("PD9VNX"));

        // The earlier lookup ends after the later one: it opens nothing.
        server.release("/qrz/DK2VNX");
        // Waits until the HTTP client has nothing left to do. Only then does a count of one dialog
        // prove that the late answer opened no second one.
        QVERIFY(networkIdle(context().app().http()));
        QCOMPARE(view->findChildren<OperatorDetailsDialog*>().size(), 1);
    }

    // Passes a QSO straight to the dialog, without the store. Date, time, band and mode make the
    // four rows; the empty comment and the fields left unset make none.
    void detailsOfABareRecordShowFourRows()
    {
        QSO bare;
        bare.callsign = "OH2ABC";
        // Neither the date nor the time has the form that the pickers write, so the dialog has to
        // cope with text that did not come from the entry form.
        bare.date = "2024-3-5";
        bare.time = "9:05 PM";
        bare.band = "70cm";
        bare.mode = "FM";
        bare.comment = "";
        auto* view = push<LogbookViewScreen>();
        view->_showDetailsDialog(bare);
        OperatorDetailsDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = view->findChild<OperatorDetailsDialog*>()));
        QCOMPARE(dialog->findChildren<QWidget*>("detailRow").size(), 4);
        // The page answered 404: no photo address, the radio operator stands in.
        QTRY_COMPARE(dialog->photo()->state(), CallsignPhotoView::State::Placeholder);
    }

    // Guards against a list that stays blocked, or a dialog that is still counted as open, after
    // the first details are closed with Escape.
    void afterTheDetailsCloseTheNextTapOpensAnother()
    {
        settled(store().insertSampleData()).waitForFinished();
        auto* view = push<LogbookViewScreen>();
        QTRY_COMPARE(cardTitles(view).size(), 2);
        clickCard(view->list(), 0);
        // A QPointer turns null by itself when the dialog is deleted, so the test can wait for the
        // deletion without touching a dangling pointer.
        QPointer<OperatorDetailsDialog> dialog;
        // The key press below needs a dialog that is on screen, so its existence alone is not
        // enough.
        QTRY_VERIFY((dialog = view->findChild<OperatorDetailsDialog*>()) && dialog->isVisible());
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(dialog.isNull());
        // Only the dialog went: the view stays, and its list answers again.
        QCOMPARE(navigator().top(), view);
        clickCard(view->list(), 1);
        QTRY_VERIFY((dialog = view->findChild<OperatorDetailsDialog*>()));
        QCOMPARE(dialog->title(), QString("PD9VNX"));
    }

    // The user moves on to the entry form while a lookup is still running. When the answer comes,
    // the view is no longer on top and must drop it, without a dialog or dimming over the other
    // screen.
    void aLookupEndingUnderAnotherScreenOpensNothing()
    {
        FixtureServer& server = context().server();
        server.route("/qrz/DK2VNX", 200, "<html><body><p>no picture</p></body></html>", "text/html");
        server.hold("/qrz/DK2VNX");
        settled(store().insertSampleData()).waitForFinished();
        auto* view = push<LogbookViewScreen>();
        QTRY_COMPARE(cardTitles(view).size(), 2);
        clickCard(view->list(), 0);
        QTRY_COMPARE(server.requestsFor("/qrz/DK2VNX").size(), 1);
        QTest::mouseClick(view->findChild<QToolButton*>("addQsoButton"), Qt::LeftButton);
        QVERIFY(qobject_cast<QSOInputScreen*>(navigator().top()));

        server.release("/qrz/DK2VNX");
        // Lets the released answer be handled completely; without this wait the checks below could
        // pass just because it had not arrived yet.
        QVERIFY(networkIdle(context().app().http()));
        QVERIFY(!view->findChild<OperatorDetailsDialog*>());
        QVERIFY(!navigator().findChild<QWidget*>("detailsScrim"));
        // Back on the view, nothing is left over from the spent lookup.
        navigator().pop();
        // Runs work that is still queued after the return to the view, so a dialog that was merely
        // put off would appear now.
        QCoreApplication::processEvents();
        QVERIFY(!view->findChild<OperatorDetailsDialog*>());
    }

    // Pops the view while its details are open, so the dialog is never closed by the user; the
    // dimming behind it has to go all the same.
    void detailsGoingWithTheirScreenLeaveNoDimming()
    {
        settled(store().insertSampleData()).waitForFinished();
        auto* view = push<LogbookViewScreen>();
        QTRY_COMPARE(cardTitles(view).size(), 2);
        clickCard(view->list(), 0);
        QTRY_VERIFY(view->findChild<OperatorDetailsDialog*>());
        // Searched from the navigator down, so the dimming is found whichever widget below it is
        // the parent.
        QTRY_VERIFY(navigator().findChild<QWidget*>("detailsScrim"));
        navigator().pop();
        // Waits for the view itself to be destroyed, which is when its dialog goes; the dimming
        // must be gone at that same moment.
        QTRY_VERIFY(!navigator().findChild<LogbookViewScreen*>());
        QVERIFY(!navigator().findChild<QWidget*>("detailsScrim"));
    }

    // The edit list keeps the order in which QSOs were stored, so PD9VNX of 14:00 stays ahead of
    // DK2VNX of 15:00, the reverse of the view.
    void listShowsStorageOrderAndEmptyState()
    {
        auto* list = push<LogbookListScreen>();
        QCOMPARE(list->title(), QString("Logbook Entries"));
        auto* message = list->findChild<QLabel*>("stateMessage");
        QTRY_VERIFY(message->isVisible());
        QCOMPARE(message->text(), QString("No entries found."));
        // The card list has to be hidden in the empty state, not just be without rows.
        QVERIFY(!shownList(list));
        navigator().pop();

        settled(store().insertSampleData()).waitForFinished();
        // A new screen, since the first one was popped. The message label belonged to that first
        // screen and must not be used from here on.
        list = push<LogbookListScreen>();
        QTRY_COMPARE(cardTitles(list), QStringList({"PD9VNX", "DK2VNX"}));
        QCOMPARE(cardSubtitles(list).first(), QString("Date: 2024-12-06, Band: 20m"));
    }

    // Edits the second card twice. Between the edits the list has to take over the stored record,
    // or the second form would open with outdated values.
    void editSavesAndTheListShowsTheChange()
    {
        settled(store().insertSampleData()).waitForFinished();
        auto* list = push<LogbookListScreen>();
        QTRY_COMPARE(cardTitles(list).size(), 2);
        // Set up after the first load, so it counts only reloads that the edit causes.
        QSignalSpy resets(list->list()->model(), &QAbstractItemModel::modelReset);
        // partRect(1) is the pencil of the second card; the second edit further down goes through
        // the card's body instead, so both ways are covered.
        QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {}, list->list()->partRect(1).center());
        auto* edit = qobject_cast<LogbookEditScreen*>(navigator().top());
        QVERIFY(edit);
        QCOMPARE(edit->title(), QString("Edit QSO"));
        QsoForm* form = edit->form();
        QCOMPARE(form->textField(QsoField::Callsign)->text(), QString("DK2VNX"));
        QCOMPARE(form->choiceField(QsoField::Band)->currentText(), QString("40m"));
        QCOMPARE(form->choiceField(QsoField::Power)->currentText(), QString("50W"));
        QCOMPARE(form->textField(QsoField::Comment)->text(), QString("Sample QSO 2"));

        // The edit form accepts an emptied comment, and it is stored as an empty text, not as a
        // missing value.
        form->textField(QsoField::Comment)->clear();
        form->textField(QsoField::Callsign)->setText("DK2VNX/P");
        QTest::mouseClick(edit->findChild<QPushButton*>("saveEditButton"), Qt::LeftButton);
        QTRY_COMPARE(navigator().top(), list);
        QTRY_COMPARE(cardTitles(list), QStringList({"PD9VNX", "DK2VNX/P"}));
        const QSO saved = settled(store().getAllQSOs()).result().at(1);
        QCOMPARE(saved.comment, std::optional<QString>(""));
        // The power was not touched in the form and must survive the update, which writes the
        // record from the form's values.
        QCOMPARE(saved.power, std::optional<QString>("50W"));
        // The one row changed in place to the record as stored; nothing was read again.
        QCOMPARE(resets.size(), 0);
        QCOMPARE(list->list()->model()->index(1, 0).data(QsoListModel::QsoRole).value<QSO>(), saved);

        // A second edit of the same card starts from what the first one stored.
        clickCard(list->list(), 1);
        auto* again = qobject_cast<LogbookEditScreen*>(navigator().top());
        QVERIFY(again);
        QCOMPARE(again->form()->textField(QsoField::Callsign)->text(), QString("DK2VNX/P"));
        QCOMPARE(again->form()->textField(QsoField::Comment)->text(), QString());
    }

    // An imported mode and power outside the choices show as stored, and an edit keeps them.
    void editKeepsAModeAndPowerOutsideTheChoices()
    {
        // The values have no match in the entry form's choices, as can happen after an import. A
        // form that fell back to "nothing chosen" would lose them on the next save.
        QSO qso = sampleQSOs("PD9VNX").first();
        qso.mode = "OLIVIA / OLIVIA 8/250";
        qso.power = "100% EFLW";
        settled(store().insertQSO(qso.toMap())).waitForFinished();
        auto* view = push<LogbookViewScreen>();
        QTRY_COMPARE(cardTitles(view), QStringList{"PD9VNX (OLIVIA / OLIVIA 8/250 - 20m)"});
        navigator().pop();

        auto* list = push<LogbookListScreen>();
        QTRY_COMPARE(cardTitles(list).size(), 1);
        clickCard(list->list(), 0);
        auto* edit = qobject_cast<LogbookEditScreen*>(navigator().top());
        QVERIFY(edit);
        QCOMPARE(edit->form()->choiceField(QsoField::Mode)->currentText(), QString("OLIVIA / OLIVIA 8/250"));
        QCOMPARE(edit->form()->choiceField(QsoField::Power)->currentText(), QString("100% EFLW"));
        // Only the callsign changes, so any difference in mode or power afterwards would come from
        // the form itself.
        edit->form()->textField(QsoField::Callsign)->setText("PD9VNX/P");
        QTest::mouseClick(edit->findChild<QPushButton*>("saveEditButton"), Qt::LeftButton);
        QTRY_COMPARE(navigator().top(), list);
        const QSO saved = settled(store().getAllQSOs()).result().first();
        QCOMPARE(saved.callsign, QString("PD9VNX/P"));
        QCOMPARE(saved.mode, QString("OLIVIA / OLIVIA 8/250"));
        QCOMPARE(saved.power, std::optional<QString>("100% EFLW"));
    }

    // Leaves the edit screen with a changed field and checks both that the list is back and that
    // the store still holds the old callsign.
    void backArrowDiscardsEdits()
    {
        settled(store().insertSampleData()).waitForFinished();
        auto* list = push<LogbookListScreen>();
        QTRY_COMPARE(cardTitles(list).size(), 2);
        list->_navigateToEditScreen(settled(store().getAllQSOs()).result().first());
        auto* edit = qobject_cast<LogbookEditScreen*>(navigator().top());
        edit->form()->textField(QsoField::Callsign)->setText("CHANGED");
        // Emits the signal directly to stand for the back arrow, which spares the test from
        // finding the arrow's position.
        emit edit->backRequested();
        QCOMPARE(navigator().top(), list);
        QCOMPARE(settled(store().getAllQSOs()).result().first().callsign, QString("PD9VNX"));
    }

    // Goes through the question twice, first cancelling and then accepting, and finally deletes
    // the last record to reach the empty state.
    void deleteAsksFirst()
    {
        settled(store().insertSampleData()).waitForFinished();
        auto* list = push<LogbookListScreen>();
        QTRY_COMPARE(cardTitles(list).size(), 2);
        clickCard(list->list(), 0);
        auto* edit = qobject_cast<LogbookEditScreen*>(navigator().top());
        QVERIFY(edit);

        QTest::mouseClick(edit->findChild<QPushButton*>("deleteQsoButton"), Qt::LeftButton);
        QMessageBox* box = confirmDialog();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QString("Confirm Deletion"));
        QCOMPARE(box->text(), QString("Are you sure you want to delete this QSO?"));
        QCOMPARE(box->findChild<QPushButton*>("confirmAccept")->text(), QString("Delete"));
        QTest::mouseClick(box->findChild<QPushButton*>("confirmCancel"), Qt::LeftButton);
        // The cancelled dialog has to be gone before the button is pressed again, or
        // confirmDialog() could return the old one.
        QTRY_VERIFY(!navigator().findChild<QMessageBox*>("confirmDialog"));
        QCOMPARE(navigator().top(), edit);
        QCOMPARE(settled(store().getAllQSOs()).result().size(), 2);

        QTest::mouseClick(edit->findChild<QPushButton*>("deleteQsoButton"), Qt::LeftButton);
        box = confirmDialog();
        QTest::mouseClick(box->findChild<QPushButton*>("confirmAccept"), Qt::LeftButton);
        QTRY_COMPARE(navigator().top(), list);
        // The list drops the deleted row by itself; the screen is the same one that was open
        // before.
        QTRY_COMPARE(cardTitles(list), QStringList{"DK2VNX"});
        QCOMPARE(settled(store().getAllQSOs()).result().size(), 1);

        // The last one deleted leaves the empty state, as a fresh list would show it.
        clickCard(list->list(), 0);
        edit = qobject_cast<LogbookEditScreen*>(navigator().top());
        QVERIFY(edit);
        // Called directly, this deletes at once: the question belongs to the button's path, and no
        // dialog is answered here.
        edit->_deleteQSO();
        QTRY_COMPARE(navigator().top(), list);
        QTRY_VERIFY(list->findChild<QLabel*>("stateMessage")->isVisible());
        QCOMPARE(list->findChild<QLabel*>("stateMessage")->text(), QString("No entries found."));
    }

    // Key_Return is the main key and Key_Enter the one on the keypad, so the first two rows are
    // different keys. The key is stored as an int and turned back into Qt::Key in the test.
    void keysMoveBetweenCardsAndEnterOpensOne_data()
    {
        QTest::addColumn<bool>("view");
        QTest::addColumn<int>("key");
        QTest::newRow("view, Enter") << true << int(Qt::Key_Return);
        QTest::newRow("list, Enter") << false << int(Qt::Key_Enter);
        QTest::newRow("list, Space") << false << int(Qt::Key_Space);
    }

    void keysMoveBetweenCardsAndEnterOpensOne()
    {
        QFETCH(bool, view);
        QFETCH(int, key);
        settled(store().insertSampleData()).waitForFinished();
        // The two screen types are siblings, so the conditional needs one side cast to the common
        // base; the other side then converts by itself.
        Screen* screen = view ? static_cast<Screen*>(push<LogbookViewScreen>()) : push<LogbookListScreen>();
        QTRY_COMPARE(cardTitles(screen).size(), 2);
        QsoCardList* list = shownList(screen);
        list->setFocus();
        // Starts from a known row, so the moves below do not depend on which card is current when
        // the list gets the focus.
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex().row(), 1);
        // Down on the last card stays there and does not wrap round to the first.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex().row(), 1);
        // Up leads back to row 0 and Down to row 1 again, which shows that Up works too and leaves
        // row 1 as the card to open.
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key(key));
        // Row 1 is the sample of 14:00 in the view (newest first) and the second one stored in the list.
        if (view) {
            OperatorDetailsDialog* dialog = nullptr;
            QTRY_VERIFY((dialog = screen->findChild<OperatorDetailsDialog*>()));
            QCOMPARE(dialog->windowTitle(), QString("PD9VNX"));
        } else {
            auto* edit = qobject_cast<LogbookEditScreen*>(navigator().top());
            QVERIFY(edit);
            QCOMPARE(edit->form()->textField(QsoField::Callsign)->text(), QString("DK2VNX"));
        }
    }

    // A tap counts only if press and release hit the same target. Tried here are a release on
    // another card and a press on the pencil released on the body of the same card.
    void aTapThatSlidesOffItsCardOrPencilOpensNothing()
    {
        settled(store().insertSampleData()).waitForFinished();
        auto* list = push<LogbookListScreen>();
        QTRY_COMPARE(cardTitles(list).size(), 2);
        QsoCardList* cards = list->list();
        // Both rectangles are used together below, which requires that scrolling to the second
        // card does not move the first. With two cards in this window nothing needs to scroll.
        const QRect first = cardRectOf(cards, 0);
        const QRect second = cardRectOf(cards, 1);
        QTest::mousePress(cards->viewport(), Qt::LeftButton, {}, first.center());
        QTest::mouseRelease(cards->viewport(), Qt::LeftButton, {}, second.center());
        QTest::mousePress(cards->viewport(), Qt::LeftButton, {}, cards->partRect(0).center());
        QTest::mouseRelease(cards->viewport(), Qt::LeftButton, {},
                            QPoint(first.left() + 30, first.center().y()));
        QCOMPARE(navigator().top(), list);
        // The pencil of the second card opens that card's QSO.
        QVERIFY(!cards->partRect(1).intersects(cards->partRect(0)));
        QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, cards->partRect(1).center());
        auto* edit = qobject_cast<LogbookEditScreen*>(navigator().top());
        QVERIFY(edit);
        QCOMPARE(edit->form()->textField(QsoField::Callsign)->text(), QString("DK2VNX"));
    }

    void aLongLogbookShowsEveryRowAndOpensTheLastOne()
    {
        // One transaction beside the store (which made the table): row by row would take minutes.
        settled(store().getAllQSOs()).waitForFinished();
        {
            // A connection of its own, opened without the flag that creates a file, so it fails if
            // the store has not made the database. The enclosing block closes it before the view
            // reads the rows.
            SQLite::Database db(store().databasePath().toStdString(), SQLite::OPEN_READWRITE);
            // Rolls back when destroyed unless commit() was called, so an exception half way
            // leaves no partial logbook.
            SQLite::Transaction transaction(db);
            SQLite::Statement insert(
                db, "INSERT INTO qsos (callsign, date, time, band, mode) VALUES (?, ?, ?, ?, ?)");
            for (int i = 0; i < 1500; ++i) {
                insert.bind(1, QString("PA%1").arg(i).toStdString());
                // Each i is one minute further on, so no two rows share a time and the order is
                // fully determined. For i = 0 this gives 2024-12-01 00:00; for i = 1499 the day is
                // 1 + 1499 / 1440 = 2 and the time 1499 / 60 % 24 = 0 and 1499 % 60 = 59, thus
                // 2024-12-02 00:59.
                insert.bind(2, QString("2024-12-%1").arg(1 + i / 1440, 2, 10, QChar('0')).toStdString());
                insert.bind(3, QString("%1:%2")
                                   .arg(i / 60 % 24, 2, 10, QChar('0'))
                                   .arg(i % 60, 2, 10, QChar('0'))
                                   .toStdString());
                insert.bind(4, "20m");
                insert.bind(5, "SSB");
                insert.exec();
                // SQLite refuses new values for a statement that has been run and not reset, so
                // without this the second round would fail.
                insert.reset();
            }
            transaction.commit();
        }

        auto* view = push<LogbookViewScreen>();
        QTRY_COMPARE(view->list()->model()->rowCount(), 1500);
        // Newest first: the last one stored, of 2024-12-02 00:59, heads the list.
        QCOMPARE(cardTitles(view).first(), QString("PA1499 (SSB - 20m)"));
        QCOMPARE(cardTitles(view).last(), QString("PA0 (SSB - 20m)"));
        // Row 1499 is far below the visible part; clickCard() scrolls to it first, which also
        // tests that scrolling reaches the end of the list.
        clickCard(view->list(), 1499);
        OperatorDetailsDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = view->findChild<OperatorDetailsDialog*>()));
        QCOMPARE(dialog->windowTitle(), QString("PA0"));
    }

    // An empty logbook still exports: the ADIF file consists of its header, the CSV file of its
    // column line, and neither is treated as an error.
    void exportEmptyLogbook()
    {
        auto* screen = push<ExportAdifScreen>();
        QCOMPARE(screen->title(), QString("Logbook Management"));
        QCOMPARE(screen->findChildren<LinkCard*>().size(), 9);
        const QString dbPath = context().documentPath("logbook.db");
        QCOMPARE(cardTitled(screen, "Database Path")->subtitle(), dbPath);
        auto* line = screen->findChild<QLabel*>("exportedFileLine");
        // The line with the exported file stays hidden until there is a path to name.
        QVERIFY(!line->isVisibleTo(screen));

        screen->_exportToADIF();
        const QString adi = context().documentPath("logbook_export.adi");
        QTRY_COMPARE(notice(), "Log exported to: " + adi);
        QCOMPARE(readFile(adi), QByteArray("Generated by Vornalix App\n<EOH>\n"));
        QVERIFY(line->isVisibleTo(screen));
        QCOMPARE(line->text(), "Exported File: " + adi);

        screen->_exportToCSV();
        const QString csv = context().documentPath("logbook_export.csv");
        // The same line now names the CSV file, so it follows the latest export and does not
        // collect them.
        QTRY_COMPARE(line->text(), "Exported File: " + csv);
        QCOMPARE(readFile(csv),
                 QByteArray("Callsign,Date,Time,Band,Mode,Frequency,Power,Operator,GridSquare,Comment\n"));
    }

    // Clearing the logbook must leave files exported earlier untouched, while a new export
    // afterwards reflects the empty store.
    void exportFullLogbookThenClearKeepsTheFiles()
    {
        auto* screen = push<ExportAdifScreen>();
        LinkCard* samples = cardTitled(screen, "Insert Sample Data");
        QTest::mouseClick(samples, Qt::LeftButton, {}, samples->rect().center());
        QTRY_COMPARE(notice(), QString("Sample data inserted successfully!"));
        QCOMPARE(settled(store().getAllQSOs()).result().size(), 2);

        LinkCard* csvCard = cardTitled(screen, "Export to CSV");
        QTest::mouseClick(csvCard, Qt::LeftButton, {}, csvCard->rect().center());
        const QString csv = context().documentPath("logbook_export.csv");
        // Waits for content and not just for the file, as the next step keeps these bytes for a
        // later comparison.
        QTRY_VERIFY(readFile(csv).startsWith("Callsign,"));
        const QByteArray exported = readFile(csv);
        // Index 1 is the first record after the column line. It is DK2VNX, so the CSV file lists
        // the newest QSO first, unlike the store.
        QCOMPARE(exported.split('\n').at(1),
                 QByteArray("DK2VNX,2024-12-06,15:00,40m,CW,7.050,50W,Operator2,JN51,Sample QSO 2"));

        // Returns while the question is still open; the test then finds the dialog and answers it
        // itself.
        screen->_clearDatabase();
        QMessageBox* box = confirmDialog();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QString("Confirm"));
        QCOMPARE(box->text(),
                 QString("Are you sure you want to clear the entire logbook? This action cannot be undone."));
        QTest::mouseClick(box->findChild<QPushButton*>("confirmCancel"), Qt::LeftButton);
        QCOMPARE(settled(store().getAllQSOs()).result().size(), 2);

        screen->_clearDatabase();
        box = confirmDialog();
        QCOMPARE(box->findChild<QPushButton*>("confirmAccept")->text(), QString("Clear"));
        QTest::mouseClick(box->findChild<QPushButton*>("confirmAccept"), Qt::LeftButton);
        QTRY_VERIFY(settled(store().getAllQSOs()).result().isEmpty());
        // Byte for byte the same as before the clearing. The export right after this overwrites
        // the file, so the check has to come first.
        QCOMPARE(readFile(csv), exported);
        screen->_exportToCSV();
        QTRY_COMPARE(
            readFile(csv),
            QByteArray("Callsign,Date,Time,Band,Mode,Frequency,Power,Operator,GridSquare,Comment\n"));
    }

    // Also shows that clearing an already empty logbook asks the question and reports success.
    void clearShowsItsNotice()
    {
        auto* screen = push<ExportAdifScreen>();
        screen->_clearDatabase();
        QTest::mouseClick(confirmDialog()->findChild<QPushButton*>("confirmAccept"), Qt::LeftButton);
        QTRY_COMPARE(notice(), QString("Logbook cleared successfully!"));
    }

    // Sharing needs an export first. The notice says so, the share sheet is not opened, and the
    // line still names the path where the file would be.
    void sharingBeforeAnyExport()
    {
        auto* screen = push<ExportAdifScreen>();
        LinkCard* send = cardTitled(screen, "Send CSV Data");
        QTest::mouseClick(send, Qt::LeftButton, {}, send->rect().center());
        QTRY_COMPARE(notice(), QString("No file to share. Please export a file first."));
        QVERIFY(context().shareSheet().shared.isEmpty());
        const QString csv = context().documentPath("logbook_export.csv");
        QCOMPARE(screen->findChild<QLabel*>("exportedFileLine")->text(), "Exported File: " + csv);
        QVERIFY(screen->findChild<QLabel*>("exportedFileLine")->isVisibleTo(screen));
    }

    // Opening the management screen alone does not create the database file, so sharing it at this
    // point ends in its own notice and not in an empty copy.
    void sharingTheDatabaseBeforeItExists()
    {
        auto* screen = push<ExportAdifScreen>();
        screen->_shareFilelogbook();
        QTRY_COMPARE(notice(), QString("Logbook file not found. Please ensure it exists."));
        QVERIFY(context().shareSheet().shared.isEmpty());
    }

    // Shares an export and then the database. The export is handed over at its own path, the
    // database as a copy at a separate path.
    void sharingExportedFilesAndTheDatabase()
    {
        settled(store().insertSampleData()).waitForFinished();
        auto* screen = push<ExportAdifScreen>();
        screen->_exportToADIF();
        const QString adi = context().documentPath("logbook_export.adi");
        QTRY_VERIFY(QFile::exists(adi));
        screen->_shareFileadi();
        QTRY_COMPARE(context().shareSheet().shared.size(), 1);
        QCOMPARE(context().shareSheet().shared[0].filePath, adi);
        QCOMPARE(context().shareSheet().shared[0].text, QString("Logbook ADIF Export"));

        // A change issued just before the share is in the copy: the store writes it after the change.
        QSO late = sampleQSOs("PD9VNX").first();
        // Gives the late QSO a callsign of its own. The insert below is deliberately not awaited,
        // so the share is requested while the change may still be under way.
        late.callsign = "LATE";
        (void)store().insertQSO(late.toMap());
        screen->_shareFilelogbook();
        QTRY_COMPARE(context().shareSheet().shared.size(), 2);
        const QString copy = context().documentPath(ExportAdifScreen::kSharedCopyPath);
        QCOMPARE(context().shareSheet().shared[1].filePath, copy);
        QCOMPARE(QFileInfo(copy).fileName(), QString("logbook.db"));
        QCOMPARE(context().shareSheet().shared[1].text, QString("Logbook Database Export"));
        // Opens the copy as a logbook of its own, by its folder. This works because the copy is
        // also called logbook.db, which the check on the file name secures.
        LogbookData copied(QFileInfo(copy).absolutePath(), "PD9VNX");
        // Two samples plus the late QSO make three.
        QCOMPARE(settled(copied.getAllQSOs()).result().size(), 3);
    }

    void sharingTheDatabaseFailsWhenTheCopyCannotBeWritten()
    {
        settled(store().insertSampleData()).waitForFinished();
        // Makes a folder at the very path of the copy and puts another folder inside. As it is not
        // empty, neither writing a file over it nor a simple delete can get it out of the way.
        QVERIFY(QDir().mkpath(context().documentPath(QString(ExportAdifScreen::kSharedCopyPath) + "/taken")));
        auto* screen = push<ExportAdifScreen>();
        screen->_shareFilelogbook();
        QTRY_VERIFY(notice().startsWith("Failed to share logbook file: "));
        QVERIFY(notice().size() > QString("Failed to share logbook file: ").size());
        QVERIFY(context().shareSheet().shared.isEmpty());
    }

    // The card asks for a file, imports it, tells what it did, and the lists show the new QSOs.
    void importFromTheManagementScreen()
    {
        // The two records take different forms on purpose. The first names its band; the second
        // has only the frequency 7.074, from which 40m follows. The second also gives MFSK with
        // submode FT4, which is shown as FT4. RST_SENT occurs in both and has no field in the
        // logbook, hence the "(2)" in the summary.
        offerAdif(
            "<call:4>K1AB<qso_date:8>20240305<time_on:6>091530<band:3>20M<mode:3>FT8<rst_sent:3>-10<eor>\n"
            "<call:4>K2CD<qso_date:8>20240306<time_on:4>1000<freq:5>7.074<mode:4>MFSK<submode:3>FT4"
            "<rst_sent:3>-12<eor>\n");
        auto* screen = push<ExportAdifScreen>();
        QTest::mouseClick(cardTitled(screen, "Import ADIF"), Qt::LeftButton);
        QMessageBox* summary = messageDialog();
        QVERIFY(summary);
        QCOMPARE(summary->windowTitle(), QString("ADIF Import"));
        QCOMPARE(summary->text(), QString("Imported 2 QSOs; fields without a place: RST_SENT (2)"));
        QCOMPARE(context().filePicker().requests.size(), 1);
        QCOMPARE(context().filePicker().requests[0].title, QString("Import ADIF"));
        QTest::mouseClick(summary->findChild<QPushButton*>("messageDialogButton"), Qt::LeftButton);
        QTRY_VERIFY(!navigator().findChild<QMessageBox*>("messageDialog"));
        // The progress display has to be gone too, or it would stay over the screen after the
        // summary.
        QVERIFY(!screen->findChild<ProgressDialog*>());

        navigator().pop();
        auto* list = push<LogbookListScreen>();
        // In the order of the file, as the edit list keeps storage order; the view below puts the
        // QSO of March 6 first.
        QTRY_COMPARE(cardTitles(list), QStringList({"K1AB", "K2CD"}));
        navigator().pop();
        auto* view = push<LogbookViewScreen>();
        QTRY_COMPARE(cardTitles(view), QStringList({"K2CD (FT4 - 40m)", "K1AB (FT8 - 20m)"}));
    }

    // A file with a damaged record imports nothing until the user chooses to import the rest.
    void importOfADamagedFileOffersTheRest_data()
    {
        // Both rows use the same damaged file and differ only in the answer to the question.
        QTest::addColumn<bool>("importTheRest");
        QTest::newRow("import the rest") << true;
        QTest::newRow("cancel") << false;
    }

    void importOfADamagedFileOffersTheRest()
    {
        QFETCH(bool, importTheRest);
        const QByteArray good = "<CALL:4>K1AB<QSO_DATE:8>20240305<TIME_ON:4>0915<BAND:3>20m<MODE:2>CW<EOR>\n";
        // The same record without its CALL field, which is what makes it damaged.
        const QByteArray bad = "<QSO_DATE:8>20240305<TIME_ON:4>0915<BAND:3>20m<MODE:2>CW<EOR>\n";
        offerAdif(good + bad);
        auto* screen = push<ExportAdifScreen>();
        screen->_importADIF();
        QMessageBox* question = confirmDialog();
        QVERIFY(question);
        // The position counts bytes from 0, so the second record starts at the size of the first
        // one, line break included.
        const QString damage = "record 2 (byte " + QString::number(good.size()) + "): CALL is missing";
        QCOMPARE(question->text(),
                 "Nothing imported: 1 damaged record: " + damage + "\n\nImport the other QSO anyway?");
        // Checked while the question is still open: even the undamaged record must not be stored
        // before the user decides.
        QVERIFY(settled(store().getAllQSOs()).result().isEmpty());
        auto* accept = question->findChild<QPushButton*>("confirmAccept");
        QCOMPARE(accept->text(), QString("Import the rest"));
        QTest::mouseClick(importTheRest ? accept : question->findChild<QPushButton*>("confirmCancel"),
                          Qt::LeftButton);
        // After cancelling, no summary appears and the store stays empty. The test ends here, as
        // the checks below apply to the other answer.
        if (!importTheRest) {
            QTRY_VERIFY(!navigator().findChild<QMessageBox*>("confirmDialog"));
            QVERIFY(!navigator().findChild<QMessageBox*>("messageDialog"));
            QVERIFY(settled(store().getAllQSOs()).result().isEmpty());
            return;
        }
        QMessageBox* summary = messageDialog();
        QVERIFY(summary);
        QCOMPARE(summary->text(), "Imported 1 QSO; 1 damaged record skipped: " + damage);
        QCOMPARE(settled(store().getAllQSOs()).result().size(), 1);
    }

    // Closing the file dialog without a choice is not an error: no dialog, no progress display and
    // no notice may follow.
    void importWithoutAChosenFileDoesNothing()
    {
        auto* screen = push<ExportAdifScreen>();
        screen->_importADIF();
        QCOMPARE(context().filePicker().requests.size(), 1);
        // The empty answer is handed over by the event loop.
        QCoreApplication::processEvents();
        QVERIFY(!navigator().findChild<QMessageBox*>());
        QVERIFY(!screen->findChild<ProgressDialog*>());
        QVERIFY(notice().isEmpty());
    }

    // The file does not exist, so reading fails. The notice gives the path and the system's own
    // reason, and the progress display must not stay open.
    void importOfAnUnreadableFileShowsItsNotice()
    {
        context().filePicker().chosenPath = context().documentPath("nowhere.adi");
        push<ExportAdifScreen>()->_importADIF();
        QTRY_COMPARE(notice(), "Failed to import ADIF: cannot read " + context().documentPath("nowhere.adi") +
                                   ": No such file or directory");
        QVERIFY(!navigator().findChild<ProgressDialog*>());
    }

    // The action text selects the branch in the test. Any name without a branch of its own falls
    // through to the deletion, so a new action needs a new branch as well as a row.
    void failuresShowTheirNotice_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("export") << "export"
                                << "Failed to export log: ";
        QTest::newRow("share an export") << "share"
                                         << "Failed to share file: ";
        QTest::newRow("samples, management") << "samples"
                                             << "Failed to insert sample data: ";
        QTest::newRow("samples, view") << "view samples"
                                       << "Failed to insert sample data: ";
        QTest::newRow("clear") << "clear"
                               << "Failed to clear logbook: ";
        QTest::newRow("update") << "update"
                                << "Failed to update QSO: ";
        QTest::newRow("delete") << "delete"
                                << "Failed to delete QSO: ";
    }

    // Provokes each failure in one of three ways: a folder where the export goes, a share sheet
    // told to fail, or a database that cannot be opened. All of them end in the same two checks on
    // the notice.
    void failuresShowTheirNotice()
    {
        QFETCH(QString, action);
        QFETCH(QString, prefix);
        if (action == "export") {
            // A folder where the file goes: it cannot be written.
            QVERIFY(QDir().mkpath(context().documentPath("logbook_export.adi")));
            push<ExportAdifScreen>()->_exportToADIF();
        } else if (action == "share") {
            // The file has to exist, or the share would stop at the notice about a missing export
            // before reaching the share sheet.
            QVERIFY(writeFile(context().documentPath("logbook_export.csv")));
            context().shareSheet().failure = "no application takes the file";
            push<ExportAdifScreen>()->_shareFilecsv();
        } else {
            // A folder in place of logbook.db: the store cannot open it, so every operation fails.
            QVERIFY(QDir().mkpath(context().documentPath("logbook.db")));
            QSO stored = sampleQSOs("PD9VNX").first();
            // The edit screen expects a QSO with an id, as one read from the store would have. No
            // such record exists, since the store cannot be opened.
            stored.id = 1;
            if (action == "samples") {
                push<ExportAdifScreen>()->_insertSampleData();
            } else if (action == "view samples") {
                push<LogbookViewScreen>()->_insertSampleData();
            } else if (action == "clear") {
                push<ExportAdifScreen>()->_clearDatabase();
                // The clearing starts only after the question is accepted, so the failure needs
                // this click to come about.
                QTest::mouseClick(confirmDialog()->findChild<QPushButton*>("confirmAccept"), Qt::LeftButton);
            } else if (action == "update") {
                auto* edit = push<LogbookEditScreen>(stored);
                QTest::mouseClick(edit->findChild<QPushButton*>("saveEditButton"), Qt::LeftButton);
            } else {
                auto* edit = push<LogbookEditScreen>(stored);
                QTest::mouseClick(edit->findChild<QPushButton*>("deleteQsoButton"), Qt::LeftButton);
                QTest::mouseClick(confirmDialog()->findChild<QPushButton*>("confirmAccept"), Qt::LeftButton);
            }
        }
        QTRY_VERIFY2(notice().startsWith(prefix), qPrintable(notice()));
        // More text than the prefix means that the cause is included; its wording is left open.
        QVERIFY(notice().size() > prefix.size());
    }

    void listShowsItsLoadFailure()
    {
        QVERIFY(QDir().mkpath(context().documentPath("logbook.db")));
        auto* list = push<LogbookListScreen>();
        auto* message = list->findChild<QLabel*>("stateMessage");
        // The label exists from the start, so its text is awaited and not its presence.
        QTRY_VERIFY(message->text().startsWith("Error: "));
        QVERIFY(message->text().size() > QString("Error: ").size());
        QVERIFY(message->isVisible());
        QVERIFY(!shownList(list));
    }

    // Removes the folder before the screen opens. The card then shows the reason in the place
    // where the path would be, and the screen itself still opens.
    void managementNamesAMissingDocumentsDirectory()
    {
        QVERIFY(QDir(context().app().documentsDir()).removeRecursively());
        auto* screen = push<ExportAdifScreen>();
        const QString path = cardTitled(screen, "Database Path")->subtitle();
        QVERIFY2(path.startsWith("Error loading database path: "), qPrintable(path));
        QVERIFY(path.size() > QString("Error loading database path: ").size());
    }

    void aClosedScreenShowsNothingMore()
    {
        settled(store().insertSampleData()).waitForFinished();
        auto* screen = push<ExportAdifScreen>();
        screen->_exportToADIF();
        // Popped directly after the export was requested, so the export ends when its screen is
        // already closed.
        navigator().pop();
        const QString adi = context().documentPath("logbook_export.adi");
        // The export is not cancelled by closing the screen: the file is still written, and only
        // the notice is dropped.
        QTRY_VERIFY(QFile::exists(adi));
        // Lets the jobs issued before this one finish, the end of the export included. Without it,
        // the empty notice could just mean that the export had not reported yet.
        settledAfterEarlierJobs(store().getAllQSO());
        QVERIFY(notice().isEmpty());
    }

    // Tests the share sheet that opens a dialog of its own, built here directly instead of the one
    // from the test context that only records what is shared.
    void desktopShareSheetDialog()
    {
        const QString file = context().documentPath("logbook_export.adi");
        QVERIFY(writeFile(file, "Generated by Vornalix App\n<EOH>\n"));

        DesktopShareSheet sheet(&navigator());
        // The future belongs to the dialog's lifetime: it is still open after the dialog appears
        // and finishes once the dialog is closed at the end.
        QFuture<void> done = sheet.share(file, "Logbook ADIF Export");
        ShareSheetDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = navigator().findChild<ShareSheetDialog*>()));
        QCOMPARE(dialog->findChild<QLabel*>("shareText")->text(), QString("Logbook ADIF Export"));
        QCOMPARE(dialog->findChild<QLabel*>("shareFileName")->text(), QString("logbook_export.adi"));
        QVERIFY(!done.isFinished());

        QTest::mouseClick(dialog->findChild<QPushButton*>("copyPathButton"), Qt::LeftButton);
        // The path is copied in the platform's own notation, so the expected value is converted
        // the same way.
        QCOMPARE(QGuiApplication::clipboard()->text(), QDir::toNativeSeparators(file));

        QString opened;
        // Takes the place of opening a file manager. The lambda writes to a local variable, so
        // that variable has to stay alive as long as the button can be clicked.
        dialog->setFolderOpener([&](const QString& folder) {
            opened = folder;
            return true;
        });
        QTest::mouseClick(dialog->findChild<QPushButton*>("openFolderButton"), Qt::LeftButton);
        QCOMPARE(opened, context().app().documentsDir());

        const QString copy = context().documentPath("elsewhere/copy.adi");
        // Takes the place of the file dialog. It returns the target only if the suggested name is
        // that of the shared file; otherwise the empty answer means no choice, and the status
        // below never appears.
        dialog->setCopyTargetChooser([&](QWidget*, const QString& suggested) {
            return suggested.endsWith("logbook_export.adi") ? copy : QString();
        });
        QTest::mouseClick(dialog->findChild<QPushButton*>("saveCopyButton"), Qt::LeftButton);
        QTRY_VERIFY(dialog->status().startsWith("Saved a copy to "));
        // Compares the contents, so an empty or shortened copy would fail even though the status
        // reports success.
        QCOMPARE(readFile(copy), readFile(file));

        // A folder in the way of the copy: the dialog says why it could not be saved.
        const QString blocked = context().documentPath("blocked.adi");
        QVERIFY(QDir().mkpath(blocked));
        // Replaces the earlier chooser, so the next click aims at the folder that is in the way.
        dialog->setCopyTargetChooser([&](QWidget*, const QString&) { return blocked; });
        QTest::mouseClick(dialog->findChild<QPushButton*>("saveCopyButton"), Qt::LeftButton);
        QTRY_VERIFY2(dialog->status().startsWith("The copy could not be saved: "),
                     qPrintable(dialog->status()));

        QTest::mouseClick(dialog->findChild<QPushButton*>("shareCloseButton"), Qt::LeftButton);
        QTRY_VERIFY(done.isFinished());
    }
};

// Supplies main() with a QApplication, which the widgets need. The generated moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestLogbookScreens)
#include "tst_logbook_screens.moc"
