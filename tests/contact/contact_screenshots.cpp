// Renders the Contact tab and the screens it opens to PNG files for a look at them without a
// display, at phone and desktop width:
//   QT_QPA_PLATFORM=offscreen contact_screenshots OUTPUT_DIR
#include "contact/screens/contactphone_screen.h"
#include "contact/screens/service_dialog.h"
#include "shell/main_screen.h"
#include "shell/my_app.h"
#include "support/link_cards.h"
#include "support/screenshots.h"
#include "support/test_context.h"
#include "ui/link_card.h"
#include "ui/navigator.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <QToolButton>

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void save(QWidget& window, const QString& dir, const QString& name)
{
    settle();
    QPixmap shot = window.grab();
    // Dialogs are windows of their own: paint the open one over the screen, centred as it opens.
    if (auto* dialog = window.findChild<ServiceDialog*>(); dialog && dialog->isVisible()) {
        QPainter painter(&shot);
        painter.fillRect(shot.rect(), QColor(0, 0, 0, 90));
        const QPixmap face = dialog->grab();
        painter.drawPixmap((shot.width() - face.width()) / 2, (shot.height() - face.height()) / 2, face);
    }
    shot.save(QDir(dir).filePath(name));
}

void tap(QWidget* within, const QString& title)
{
    if (LinkCard* card = cardTitled(within, title))
        emit card->activated();
}

// The four screens, and one service dialog, at one window size.
void shoot(AppContext& context, const QSize& size, const QString& dir, const QString& suffix)
{
    MyApp window(context, 0);
    window.resize(size);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return;
    Navigator& navigator = window.navigator();
    auto* main = window.findChild<MainScreen*>();
    main->_onItemTapped(5);
    QWidget* tab = main->currentPage();
    save(window, dir, "contact_tab" + suffix);

    tap(tab, "Online Contact Info");
    save(window, dir, "contact_online" + suffix);
    navigator.pop();

    tap(tab, "Phone Contact Info");
    save(window, dir, "contact_phone" + suffix);
    tap(navigator.top(), "Hamshack Hotline: " + context.config().hamshackHotlineNumber);
    save(window, dir, "contact_phone_dialog" + suffix);
    for (auto* dialog : window.findChildren<ServiceDialog*>())
        dialog->reject();
    settle();
    navigator.pop();

    tap(tab, "Privacy Policy");
    save(window, dir, "privacy" + suffix);
    navigator.pop();

    tap(tab, "Thank You to Testers");
    save(window, dir, "testers" + suffix);
    navigator.pop();

    tab->findChild<QToolButton*>("foxhuntPaw")->click();
    save(window, dir, "foxhunt_page" + suffix);
    navigator.pop();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString dir = prepareScreenshots(app, argc, argv);

    TestContext context;
    shoot(context.app(), QSize(412, 860), dir, "_phone.png");
    shoot(context.app(), QSize(1280, 800), dir, "_desktop.png");
    // Tall enough for the whole text, to read the policy and the tester lists through.
    shoot(context.app(), QSize(412, 4200), dir, "_phone_full.png");
    return 0;
}
