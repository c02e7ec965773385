// Renders the Foxhunt's reward screens and its final screen to PNG files for a look at them
// without a display, at phone and desktop width:
//   QT_QPA_PLATFORM=offscreen foxhunt_screenshots OUTPUT_DIR
#include "foxhunt/screens/foxhunt_page.h"
#include "foxhunt/screens/reward_screens.h"
#include "platform/preference_keys.h"
#include "platform/preferences.h"
#include "shell/my_app.h"
#include "support/screenshots.h"
#include "support/test_context.h"
#include "ui/navigator.h"

#include <QApplication>
#include <QTest>

namespace {

void save(QWidget& window, const QString& dir, const QString& name)
{
    // Long enough for the animations to move past their first frame.
    QTest::qWait(350);
    saveScreenshot(window, dir, name);
}

void shoot(AppContext& context, const QSize& size, const QString& dir, const QString& suffix)
{
    // A player who has found eggs 1 to 9 and comes back to read the rewards again.
    context.preferences().setInt(PreferenceKeys::foundEasterEggs(), 9);
    for (int egg = 1; egg <= 9; ++egg)
        context.preferences().setBool(PreferenceKeys::easterEggFound(egg), true);
    context.preferences().setBool(PreferenceKeys::easterEggFound(10), false);
    MyApp window(context, 0);
    window.resize(size);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return;
    Navigator& navigator = window.navigator();
    for (int egg = 2; egg <= 9; ++egg) {
        openRewardScreen(Foxhunt::eggNumbered(egg), context, navigator);
        save(window, dir, QStringLiteral("foxhunt_reward%1").arg(egg) + suffix);
        navigator.pop();
    }
    openRewardScreen(Foxhunt::Egg::Winner, context, navigator);
    save(window, dir, "foxhunt_final" + suffix);
    navigator.pop();

    // The page with nine Foxes ticked and the way to the winners list under them.
    openFoxhuntPage(context, navigator);
    save(window, dir, "foxhunt_page_nine" + suffix);
    navigator.pop();

    // The winner's view of the final screen, after the registration: no Register button.
    context.preferences().setInt(PreferenceKeys::foundEasterEggs(), 10);
    context.preferences().setBool(PreferenceKeys::easterEggFound(10), true);
    openRewardScreen(Foxhunt::Egg::Winner, context, navigator);
    save(window, dir, "foxhunt_final_registered" + suffix);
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
    return 0;
}
