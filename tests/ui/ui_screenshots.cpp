// Renders the main screens to PNG files for a look at them without a display:
//   QT_QPA_PLATFORM=offscreen ui_screenshots OUTPUT_DIR
#include "platform/app_context.h"
#include "platform/preferences.h"
#include "shell/main_screen.h"
#include "shell/my_app.h"
#include "shell/settings_screen.h"
#include "support/link_cards.h"
#include "support/screenshots.h"
#include "support/test_context.h"
#include "ui/link_card.h"
#include "ui/navigator.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

// The main screens in a window of the given size; each file name ends in the width.
bool shoot(AppContext& context, QSize size, const QString& dir)
{
    const QString suffix = QStringLiteral("_%1.png").arg(size.width());
    MyApp window(context, 0);
    window.resize(size);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    auto* main = qobject_cast<MainScreen*>(window.navigator().root());
    saveScreenshot(window, dir, QStringLiteral("home") + suffix);
    main->_onItemTapped(4);
    saveScreenshot(window, dir, QStringLiteral("settings") + suffix);
    auto* settings = main->findChild<SettingsScreen*>();
    // The mark a keyboard user follows, on a card reached by Tab.
    if (LinkCard* card = cardTitled(settings, QStringLiteral("Open User Settings"))) {
        window.activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&window);
        card->setFocus(Qt::TabFocusReason);
        saveScreenshot(window, dir, QStringLiteral("focus_mark") + suffix);
    }
    if (LinkCard* card = cardTitled(settings, QStringLiteral("Open User Settings")))
        emit card->activated();
    saveScreenshot(window, dir, QStringLiteral("user_settings") + suffix);
    QTest::mouseClick(window.findChild<QWidget*>(QStringLiteral("saveCallsignButton")), Qt::LeftButton);
    saveScreenshot(window, dir, QStringLiteral("user_settings_saved") + suffix);
    window.navigator().pop();
    main->_onItemTapped(1);
    saveScreenshot(window, dir, QStringLiteral("search") + suffix);
    return true;
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString dir = prepareScreenshots(app, argc, argv);

    TestContext context;
    context.preferences().setString(QStringLiteral("username"), QStringLiteral("DL1ABC"));
    for (int feature = 1; feature <= 6; ++feature)
        context.preferences().setBool(QStringLiteral("feature%1Enabled").arg(feature), true);
    // Phone width, and a desktop window as wide as a laptop screen.
    return shoot(context.app(), QSize(412, 860), dir) && shoot(context.app(), QSize(1280, 800), dir) ? 0 : 1;
}
