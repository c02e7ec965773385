// Renders the database screens to PNG files for a look at them without a display:
//   QT_QPA_PLATFORM=offscreen database_screenshots OUTPUT_DIR
#include "radiodb/screens/database_screen.h"
#include "radiodb/screens/databasemaint2_screen.h"
#include "radiodb/screens/databasemaint_screen.h"
#include "shell/my_app.h"
#include "support/link_cards.h"
#include "support/screenshots.h"
#include "support/test_context.h"
#include "ui/link_card.h"
#include "ui/navigator.h"
#include "ui/progress_dialog.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>

namespace {

void save(QWidget& window, const QString& dir, const QString& name)
{
    // Pending layout and paint events are handled first, so the grab shows what the last push or
    // tap led to.
    QCoreApplication::processEvents();
    QPixmap shot = window.grab();
    // Dialogs are windows of their own: paint the open one over the screen where it sits.
    if (auto* dialog = window.findChild<ProgressDialog*>(); dialog && dialog->isVisible()) {
        QPainter painter(&shot);
        painter.fillRect(shot.rect(), QColor(0, 0, 0, 90));
        painter.drawPixmap(window.mapFromGlobal(dialog->mapToGlobal(QPoint(0, 0))), dialog->grab());
    }
    shot.save(QDir(dir).filePath(name));
}

void tap(QWidget* within, const QString& title)
{
    // The card's signal is emitted directly, so no mouse position or focus is involved.
    if (LinkCard* card = cardTitled(within, title))
        emit card->activated();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString dir = prepareScreenshots(app, argc, argv);

    TestContext context;
    MyApp window(context.app(), 0);
    window.resize(480, 800);
    window.show();
    // Nothing is grabbed until the window is exposed; if that never happens, the program ends with
    // exit code 1.
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    Navigator& navigator = window.navigator();

    navigator.push(new DatabaseScreen(context.app(), navigator));
    save(window, dir, QStringLiteral("database_page.png"));

    // Holding the reply keeps the update under way, so its dialog is still open when the progress
    // picture is taken.
    context.server().hold(QStringLiteral("/repo/main/radioid.json"));
    auto* maint = new DatabaseMaintScreen(context.app(), navigator);
    navigator.push(maint);
    save(window, dir, QStringLiteral("database_maint.png"));
    tap(maint, QStringLiteral("Update RadioID Table"));
    // Made-up numbers stand in for real progress: 12345 of 20000 puts the bar at about 62 percent.
    maint->progressDialog()->updateProgress(12345, 20000);
    QTest::qWait(100);
    save(window, dir, QStringLiteral("database_maint_progress.png"));
    navigator.pop();
    // This program never enters exec(), and processEvents() leaves deleteLater() requests pending.
    // Carrying them out here clears whatever the pop left behind before save() searches the window
    // for a dialog again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    navigator.push(new DatabaseMaint2Screen(context.app()));
    save(window, dir, QStringLiteral("database_clear.png"));
    return 0;
}
