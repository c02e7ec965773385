/*
 * Builds the tab's menu: four cards and a paw button in the title bar. Each card's lambda creates
 * its target screen on the click and hands it to the navigator through _navigateToScreen, so every
 * visit starts with a fresh screen. The contact targets are likewise taken from the configuration
 * at that moment, not when the menu is built. The paw takes another path: it opens the Foxhunt
 * page directly and then emits a signal.
 */
#include "contact/screens/contact_screen.h"

#include "contact/contact_targets.h"
#include "contact/screens/contactonline_screen.h"
#include "contact/screens/contactphone_screen.h"
#include "contact/screens/privacy_screen.h"
#include "contact/screens/testers_screen.h"
#include "foxhunt/screens/foxhunt_page.h"
#include "platform/app_context.h"
#include "ui/app_theme.h"
#include "ui/navigator.h"
#include "ui/title_bar.h"

#include <QToolButton>

ContactScreen::ContactScreen(AppContext& context, Navigator& navigator, QWidget* parent)
    : MenuScreen(QStringLiteral("Contact Options"), BackArrow::None, parent)
    , m_context(context)
    , m_navigator(navigator)
{
    setObjectName(QStringLiteral("contactScreen"));
    auto* paw = TitleBar::quietIconButton(QStringLiteral("foxhuntPaw"), QStringLiteral("pets"),
                                          AppTheme::unselectedGrey(), QStringLiteral("Paw"));
    connect(paw, &QToolButton::clicked, this, &ContactScreen::_navigateToEasterEggScreen);
    setTitleBarTrailing(paw);

    // The card lambdas hold only this and reach the launcher and the configuration through
    // m_context, so the context and the navigator must outlive the screen.
    addCard(QStringLiteral("email"), QStringLiteral("Online Contact Info"),
            QStringLiteral("Get in touch through email or issue tracker."), [this] {
                _navigateToScreen(new ContactOnlineScreen(m_context.urlLauncher(),
                                                          ContactTargets::onlineTargets(m_context.config())));
            });
    addCard(QStringLiteral("call"), QStringLiteral("Phone Contact Info"),
            QStringLiteral("Reach us via phone services like Hamshack Hotline."), [this] {
                _navigateToScreen(new ContactPhoneScreen(m_context.urlLauncher(),
                                                         ContactTargets::phoneServices(m_context.config())));
            });
    addCard(QStringLiteral("admin_panel_settings"), QStringLiteral("Privacy Policy"),
            QStringLiteral("Read our privacy policy and practices."),
            [this] { _navigateToScreen(new PrivacyScreen); });
    addCard(QStringLiteral("sentiment_very_satisfied"), QStringLiteral("Thank You to Testers"),
            QStringLiteral("A special thanks to all our testers for their support!"),
            [this] { _navigateToScreen(new TestersScreen); });
}

void ContactScreen::_navigateToEasterEggScreen()
{
    // No condition: the paw always opens the page, which counts egg 1 itself.
    openFoxhuntPage(m_context, m_navigator);
    // Goes out after openFoxhuntPage has returned, so a listener runs once the opening has been
    // asked for.
    emit foxhuntPageRequested();
}

// The screen arrives without a parent and no pointer to it is kept here; the navigator is the only
// one to receive it.
void ContactScreen::_navigateToScreen(Screen* screen)
{
    m_navigator.push(screen);
}
