// Not a test: draws the search tab with results and a details dialog to PNG files, for a look at
// them without a display:
//   QT_QPA_PLATFORM=offscreen search_screenshots OUTPUT_DIR
#include "radiodb/screens/callsign_photo_view.h"
#include "radiodb/screens/operator_details_dialog.h"
#include "radiodb/screens/search_result_list.h"
#include "radiodb/screens/search_screen.h"
#include "radiodb/search_result_model.h"
#include "shell/main_screen.h"
#include "shell/my_app.h"
#include "support/screenshots.h"
#include "support/test_context.h"
#include "ui/navigator.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

// A stand-in "photo": a portrait-shaped picture, enough to see how a loaded photo sits.
QByteArray portrait()
{
    QImage image(300, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 400);
    sky.setColorAt(0, QColor(0x90, 0xCA, 0xF9));
    sky.setColorAt(1, QColor(0xFF, 0xE0, 0xB2));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x8D, 0x6E, 0x63));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(150, 160), 70, 85);
    // The shoulders reach y = 270 + 160 = 430, past the height of 400, so the picture's bottom
    // edge cuts them off.
    painter.drawRoundedRect(QRectF(50, 270, 200, 160), 80, 80);
    // The painter has to finish before the image is saved below.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Polls while the event loop runs, so that database and network answers can land. After 20 seconds
// the program aborts, rather than saving a picture of an unfinished screen.
void waitFor(const std::function<bool()>& ready)
{
    if (!QTest::qWaitFor(ready, 20000))
        qFatal("the screen did not get there");
}

} // namespace

// Prepares the database and the web answers first, then walks one window through its states and
// saves a picture of each. The order matters: later steps rely on the rows, the focus and the
// closed dialogs that earlier steps leave behind.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString dir = prepareScreenshots(app, argc, argv);

    TestContext context;
    // QFile::copy does not overwrite an existing file. The copy is made before the window is
    // created, so the searches below read the packaged rows.
    QFile::copy(QStringLiteral(VORNALIX_PACKAGED_DATABASE),
                context.documentPath(QStringLiteral("radio_database.db")));
    FixtureServer& server = context.server();
    server.route(QStringLiteral("/qrz/PD9VNX"), 200,
                 "<html><body><table><tr><td id=\"ppic\"><a href=\"" +
                     server.url(QStringLiteral("photo.png")).toUtf8() +
                     "\">photo</a></td></tr></table></body></html>",
                 "text/html");
    server.route(QStringLiteral("/photo.png"), 200, portrait(), "image/png");

    MyApp window(context.app(), 0);
    window.resize(420, 800);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    auto* main = qobject_cast<MainScreen*>(window.navigator().root());
    main->_onItemTapped(1);
    auto* search = main->findChild<SearchScreen*>();
    saveScreenshot(window, dir, QStringLiteral("search_empty.png"));

    // The field is still empty, so this press shows the message asking for a search term.
    QTest::mouseClick(search->findChild<QPushButton*>(QStringLiteral("searchButton")), Qt::LeftButton);
    saveScreenshot(window, dir, QStringLiteral("search_no_term.png"));

    auto* field = search->findChild<QLineEdit*>(QStringLiteral("searchTermField"));
    QTest::keyClicks(field, QStringLiteral("PD*"));
    QTest::keyClick(field, Qt::Key_Return);
    waitFor([&] { return search->results().rowCount() > 0; });
    saveScreenshot(window, dir, QStringLiteral("search_results.png"));

    SearchResultList* list = search->resultList();
    // With no current row yet, the first Down lands on the first card and the second Down on the
    // next.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    saveScreenshot(window, dir, QStringLiteral("search_results_focus.png"));

    // The maker's card: a loaded photo.
    const QModelIndexList maker =
        search->results().match(search->results().index(0), SearchResultModel::CallsignRole,
                                QStringLiteral("PD9VNX"), 1, Qt::MatchExactly);
    // Both of the maker's pictures are skipped when the results do not list PD9VNX.
    if (!maker.isEmpty()) {
        list->scrollTo(maker.first());
        // Lets the scrolling take effect before the picture is taken and the card's position is
        // read.
        QCoreApplication::processEvents();
        saveScreenshot(window, dir, QStringLiteral("search_results_maker.png"));
        const QRect card = list->visualRect(maker.first());
        // A click near the right edge misses the badge, which reacts to taps in its own way and
        // does not open the details.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(card.right() - 30, card.center().y()));
        waitFor([&] { return search->findChild<OperatorDetailsDialog*>() != nullptr; });
        auto* dialog = search->findChild<OperatorDetailsDialog*>();
        waitFor([&] { return dialog->photo()->state() != CallsignPhotoView::State::Loading; });
        saveScreenshot(window, dir, QStringLiteral("details_photo.png"), dialog);
        dialog->close();
        // Runs the events left by closing the dialog before the keys go back to the list and the
        // next dialog is looked for.
        QCoreApplication::processEvents();
    }

    // The first card: no page for it, so the stand-in picture.
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Return);
    waitFor([&] { return search->findChild<OperatorDetailsDialog*>() != nullptr; });
    auto* dialog = search->findChild<OperatorDetailsDialog*>();
    waitFor([&] { return dialog->photo()->state() != CallsignPhotoView::State::Loading; });
    saveScreenshot(window, dir, QStringLiteral("details_placeholder.png"), dialog);
    dialog->close();
    QCoreApplication::processEvents();

    // Every table at once, where the crowns are.
    auto* databases = search->findChild<QComboBox*>(QStringLiteral("databaseList"));
    databases->setFocus();
    QTest::keyClick(databases, Qt::Key_End);
    field->setText(QStringLiteral("abc"));
    QTest::keyClick(field, Qt::Key_Return);
    // Rows of the previous search may still be listed, so a row count above zero proves nothing by
    // itself. RadioID cards have two lines and cards from a search of all tables have one, so
    // lineCount() tells that the new rows are in.
    waitFor([&] { return search->results().rowCount() > 0 && search->results().lineCount() == 1; });
    saveScreenshot(window, dir, QStringLiteral("search_all_tables.png"));

    databases->showPopup();
    QWidget* popup = QApplication::activePopupWidget();
    saveScreenshot(window, dir, QStringLiteral("search_directories.png"), popup ? popup->window() : nullptr);
    return 0;
}
