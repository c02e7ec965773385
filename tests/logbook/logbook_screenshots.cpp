// Renders the logbook's screens to PNG files for a look at them without a display:
//   QT_QPA_PLATFORM=offscreen logbook_screenshots OUTPUT_DIR
#include "logbook/logbook_data.h"
#include "logbook/screens/export_adif_screen.h"
#include "logbook/screens/logbook_edit_screen.h"
#include "logbook/screens/logbook_list_screen.h"
#include "logbook/screens/logbook_screen.h"
#include "logbook/screens/logbook_view_screen.h"
#include "logbook/screens/qso_card_list.h"
#include "logbook/screens/qso_input_screen.h"
#include "radiodb/screens/callsign_photo_view.h"
#include "radiodb/screens/operator_details_dialog.h"
#include "shell/my_app.h"
#include "support/future_wait.h"
#include "support/screenshots.h"
#include "support/test_context.h"
#include "ui/desktop_share_sheet.h"
#include "ui/link_card.h"
#include "ui/navigator.h"
#include "ui/share_sheet_dialog.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

// A popup is a window of its own: it is drawn where it stands over the window below, dimmed as
// the user sees it.
void save(QWidget* widget, const QString& dir, const QString& name, QWidget* popup = nullptr)
{
    // One event can post others, such as a layout pass followed by a repaint, and a single round
    // may leave those waiting. Several rounds let the widget settle before it is grabbed.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    saveScreenshot(*widget, dir, name, popup);
}

// Paints a plain head and shoulders in memory and returns it encoded as PNG, so the fixture server
// has an image to serve without a file on disk.
QByteArray photo()
{
    QImage image(180, 220, QImage::Format_RGB32);
    image.fill(QColor(0x90, 0xA4, 0xAE));
    QPainter painter(&image);
    painter.setBrush(QColor(0xEC, 0xEF, 0xF1));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(55, 40, 70, 70));
    painter.drawRoundedRect(QRect(30, 120, 120, 100), 40, 40);
    // The painter has to let go of the image before it is encoded; left to its destructor, it
    // would still be active during the save.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into bytes through the pointer it was given, so bytes is declared
    // first and outlives it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Polls the children of parent at any depth until one of type T turns up, matched by object name
// when a name is given. It checks that the object exists, not that it is visible. The result is
// null if nothing appears within the default timeout of qWaitFor.
template <typename T> T* waitFor(QWidget* parent, const char* name = nullptr)
{
    T* found = nullptr;
    (void)QTest::qWaitFor([&] {
        found = name ? parent->findChild<T*>(QLatin1String(name)) : parent->findChild<T*>();
        return found != nullptr;
    });
    return found;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString dir = prepareScreenshots(app, argc, argv);

    TestContext context;
    FixtureServer& server = context.server();
    server.route(QStringLiteral("/photos/pd9vnx.png"), 200, photo(), "image/png");
    // The page links to the photo route above by the server's own address, which is known only at
    // run time, so the HTML is put together here.
    server.route(QStringLiteral("/qrz/PD9VNX"), 200,
                 "<html><body><table><tr><td id=\"ppic\"><a href=\"" +
                     server.url(QStringLiteral("photos/pd9vnx.png")).toUtf8() +
                     "\">photo</a></td></tr></table></body></html>",
                 "text/html");

    // Declared after context and therefore destroyed before it, because the screens pushed onto
    // this window are built with the context's AppContext.
    Navigator window;
    // An empty root gives every screen pushed below something to be popped back to.
    window.setRoot(new QWidget);
    window.resize(420, 760);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    AppContext& ctx = context.app();

    window.push(new LogbookScreen(ctx, window));
    save(&window, dir, QStringLiteral("logbook_menu.png"));

    auto* form = new QSOInputScreen(ctx, window);
    window.push(form);
    save(&window, dir, QStringLiteral("entry_form.png"));
    // Nothing has been typed into the form, so saving it is what brings up the messages. The
    // window grows from 760 to 1180 pixels for this one picture and goes back before the pop.
    form->_saveQSO();
    window.resize(420, 1180);
    save(&window, dir, QStringLiteral("entry_form_messages.png"));
    window.resize(420, 760);
    window.pop();

    auto* view = new LogbookViewScreen(ctx, window);
    // The logbook is read asynchronously, so the empty state is awaited, not assumed. The lambda
    // uses the found widget directly, which requires viewEmptyState to exist as soon as the view
    // does, hidden or not.
    window.push(view);
    (void)QTest::qWaitFor(
        [&] { return view->findChild<QWidget*>(QStringLiteral("viewEmptyState"))->isVisible(); });
    save(&window, dir, QStringLiteral("view_empty.png"));
    view->_insertSampleData();
    (void)QTest::qWaitFor([&] { return view->list()->model()->rowCount() > 0; });
    save(&window, dir, QStringLiteral("view_samples.png"));

    // Read only after the rows have shown up in the model. The steps below use entries 0 and 1, so
    // the sample data must hold at least two QSOs.
    const QList<QSO> samples = settled(LogbookData::instance().getAllQSOs()).result();
    view->_showDetailsDialog(samples.at(0));
    // The call above hands back no dialog, so it is looked up among the children of the view. The
    // wait that follows lasts until the photo has left the loading state, whichever way that
    // ended.
    auto* details = waitFor<OperatorDetailsDialog>(view);
    (void)QTest::qWaitFor([&] { return details->photo()->state() != CallsignPhotoView::State::Loading; });
    save(details, dir, QStringLiteral("qso_details_photo.png"));
    details->close();
    view->_showDetailsDialog(samples.at(1));
    (void)QTest::qWaitFor([&] {
        // The closed dialog can remain a child for a while. Waiting for exactly one dialog that is
        // not the old one keeps the next lookup from finding it; the old pointer is only compared
        // here, not followed.
        return view->findChildren<OperatorDetailsDialog*>().size() == 1 &&
               view->findChild<OperatorDetailsDialog*>() != details;
    });
    details = waitFor<OperatorDetailsDialog>(view);
    save(details, dir, QStringLiteral("qso_details_no_photo.png"));
    details->close();
    // Over the window, at phone and desktop width.
    for (const int width : {412, 1280}) {
        // Gives 412 by 860 for the phone and 1280 by 800 for the desktop.
        window.resize(width, width > 412 ? 800 : 860);
        QCoreApplication::processEvents();
        view->_showDetailsDialog(samples.at(0));
        (void)QTest::qWaitFor([&] {
            // Looked up again on each poll, since the dialog closed before may still be found
            // first. A closed one is not visible, so the wait goes on until the new one takes its
            // place.
            details = view->findChild<OperatorDetailsDialog*>();
            return details && details->isVisible() &&
                   details->photo()->state() != CallsignPhotoView::State::Loading;
        });
        save(&window, dir, QStringLiteral("qso_details_window_%1.png").arg(width), details);
        details->close();
        QCoreApplication::processEvents();
    }
    // A comment of a megabyte: its start, then the whole of it in a view of its own.
    QSO talkative = samples.at(0);
    QString comment;
    // Adds numbered words until the text reaches 1,048,576 characters. The numbers show in a
    // picture which part of the comment is on view.
    for (int word = 0; comment.size() < (1 << 20); ++word)
        comment += QStringLiteral("word%1 ").arg(word);
    // Just this copy carries the long text; it is shown without being stored, so later screens
    // keep the short comment.
    talkative.comment = comment;
    for (const int width : {412, 1280}) {
        window.resize(width, width > 412 ? 800 : 860);
        QCoreApplication::processEvents();
        view->_showDetailsDialog(talkative);
        (void)QTest::qWaitFor([&] {
            details = view->findChild<OperatorDetailsDialog*>();
            return details && details->isVisible() &&
                   details->photo()->state() != CallsignPhotoView::State::Loading;
        });
        save(&window, dir, QStringLiteral("qso_details_long_comment_%1.png").arg(width), details);
        // Clicks the button as a user would, and the second picture then shows the same dialog
        // after it has reacted.
        QTest::mouseClick(details->findChild<QPushButton*>(QStringLiteral("detailsShowAllButton")),
                          Qt::LeftButton);
        save(&window, dir, QStringLiteral("qso_details_long_comment_all_%1.png").arg(width), details);
        details->close();
        QCoreApplication::processEvents();
    }
    window.resize(420, 760);
    window.pop();

    auto* list = new LogbookListScreen(ctx, window);
    window.push(list);
    (void)QTest::qWaitFor([&] { return list->list()->model()->rowCount() > 0; });
    save(&window, dir, QStringLiteral("list.png"));
    list->_navigateToEditScreen(samples.at(1));
    save(&window, dir, QStringLiteral("edit.png"));
    // Two pops, first the edit screen and then the list it was opened from.
    window.pop();
    window.pop();

    auto* manage = new ExportAdifScreen(ctx, window);
    window.push(manage);
    save(&window, dir, QStringLiteral("management.png"));
    manage->_exportToADIF();
    (void)QTest::qWaitFor(
        [&] { return manage->findChild<QLabel*>(QStringLiteral("exportedFileLine"))->isVisible(); }, 5000);
    save(&window, dir, QStringLiteral("management_exported.png"));
    manage->_clearDatabase();
    save(waitFor<QWidget>(manage, "confirmDialog"), dir, QStringLiteral("management_confirm.png"));
    // Rejects the named dialog and waits until it is gone. The clear and import questions share
    // the name confirmDialog, so one that lingered would be picked up by the next waitFor in place
    // of the new one.
    const auto closeDialog = [&](const char* name) {
        if (auto* dialog = manage->findChild<QMessageBox*>(QLatin1String(name)))
            dialog->reject();
        (void)QTest::qWaitFor([&] { return !manage->findChild<QMessageBox*>(QLatin1String(name)); });
    };
    // Turning the question down keeps the logbook's rows for the pictures that follow.
    closeDialog("confirmDialog");

    // An import of a log with one damaged record: the offer to import the rest, then the summary,
    // at phone and at desktop width.
    const QString offered = ctx.documentPath(QStringLiteral("offered.adi"));
    QFile adif(offered);
    if (!adif.open(QIODevice::WriteOnly))
        return 1;
    // The minutes and seconds come from i * 100 padded to four digits: i = 3 gives 0300 and so
    // 09:03:00. The ten callsigns come round three times, but each record has a minute of its own
    // and none counts as a duplicate.
    for (int i = 0; i < 30; ++i)
        adif.write(
            QStringLiteral("<call:5>K%1AB <qso_date:8>20240305 <time_on:6>09%2 <band:3>20m <mode:3>FT8 "
                           "<rst_sent:3>-10 <rst_rcvd:3>-07 <eor>\n")
                .arg(i % 10)
                .arg(i * 100, 4, 10, QLatin1Char('0'))
                .toUtf8());
    // 30 February is no date, which makes this the damaged record.
    adif.write("<call:5>K9ZZZ <qso_date:8>20240230 <time_on:4>1200 <band:3>20m <mode:2>CW <eor>\n");
    // Closing flushes the data, so the import finds the whole file.
    adif.close();
    context.filePicker().chosenPath = offered;
    // Both offers are turned down, so the second width meets the same question with nothing
    // imported yet. The offer is accepted in the step after the loop.
    for (const int width : {420, 1280}) {
        window.resize(width, 760);
        manage->_importADIF();
        save(&window, dir, QStringLiteral("management_import_damaged_%1.png").arg(width),
             waitFor<QMessageBox>(manage, "confirmDialog"));
        closeDialog("confirmDialog");
    }
    window.resize(420, 760);
    manage->_importADIF();
    QTest::mouseClick(waitFor<QMessageBox>(manage, "confirmDialog")
                          ->findChild<QPushButton*>(QStringLiteral("confirmAccept")),
                      Qt::LeftButton);
    save(&window, dir, QStringLiteral("management_import_summary_420.png"),
         waitFor<QMessageBox>(manage, "messageDialog"));
    closeDialog("messageDialog");
    window.resize(1280, 760);
    // The same file again, after the accepted import. This time the summary is awaited directly,
    // without an offer to click.
    manage->_importADIF();
    save(&window, dir, QStringLiteral("management_import_summary_1280.png"),
         waitFor<QMessageBox>(manage, "messageDialog"));
    closeDialog("messageDialog");
    save(&window, dir, QStringLiteral("management_1280.png"));
    window.resize(420, 760);

    DesktopShareSheet sheet(&window);
    (void)sheet.share(ctx.documentPath(QStringLiteral("logbook_export.adi")),
                      QStringLiteral("Logbook ADIF Export"));
    auto* share = waitFor<ShareSheetDialog>(&window);
    // Copying the path first puts the sheet's response to it in the picture.
    share->copyPath();
    save(share, dir, QStringLiteral("share_sheet.png"));
    share->close();

    // A busy logbook at phone and desktop width: every third contact has a comment.
    const QStringList bands = {QStringLiteral("20m"), QStringLiteral("40m"), QStringLiteral("2m")};
    const QStringList modes = {QStringLiteral("SSB"), QStringLiteral("CW"), QStringLiteral("FT8")};
    // Every value follows from i: i = 30 gives PA30VNX on 2025-03-03 at 14:30, 20m SSB, with a
    // comment. The remainder by 28 keeps the day valid, and the hours stay between 08 and 19.
    for (int i = 0; i < 40; ++i) {
        QSO qso;
        qso.callsign = QStringLiteral("PA%1VNX").arg(i);
        qso.date = QStringLiteral("2025-03-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        qso.time = QStringLiteral("%1:%2")
                       .arg(8 + i % 12, 2, 10, QLatin1Char('0'))
                       .arg(i % 60, 2, 10, QLatin1Char('0'));
        qso.band = bands.at(i % 3);
        qso.mode = modes.at(i % 3);
        if (i % 3 == 0)
            qso.comment = QStringLiteral("Comment %1").arg(i);
        QVariantMap row = qso.toMap();
        // The row goes in without an id key, which leaves the id to the store.
        row.remove(QStringLiteral("id"));
        (void)settled(LogbookData::instance().insertQSO(row));
    }
    // Counts the whole logbook, with the samples and imported contacts as well as these 40. The
    // waits below compare for equality, so nothing may be inserted after this line.
    const qsizetype stored = settled(LogbookData::instance().getAllQSOs()).result().size();
    for (const int width : {412, 1280}) {
        window.resize(width, 800);
        // A new screen for each width, so each is loaded and laid out at the size it is pictured
        // in.
        auto* manyView = new LogbookViewScreen(ctx, window);
        window.push(manyView);
        (void)QTest::qWaitFor([&] { return manyView->list()->model()->rowCount() == stored; });
        save(&window, dir, QStringLiteral("view_many_%1.png").arg(width));
        window.pop();
        auto* manyList = new LogbookListScreen(ctx, window);
        window.push(manyList);
        (void)QTest::qWaitFor([&] { return manyList->list()->model()->rowCount() == stored; });
        save(&window, dir, QStringLiteral("list_many_%1.png").arg(width));
        window.pop();
    }
    return 0;
}
