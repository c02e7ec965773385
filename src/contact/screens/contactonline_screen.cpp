#include "contact/screens/contactonline_screen.h"

#include "platform/url_launcher.h"

ContactOnlineScreen::ContactOnlineScreen(UrlLauncher& launcher,
                                         const QList<ContactTargets::OnlineTarget>& targets, QWidget* parent)
    : MenuScreen(QStringLiteral("Online Contact Info"), BackArrow::Shown, parent)
    , m_launcher(launcher)
{
    setObjectName(QStringLiteral("contactOnlineScreen"));
    addHeading(QStringLiteral("Here you can find various ways to get in touch with us."));
    for (const ContactTargets::OnlineTarget& target : targets) {
        addCard(target.icon, target.text, {}, [this, address = target.address] { _launchUrl(address); });
    }
}

void ContactOnlineScreen::_launchUrl(const QUrl& address)
{
    // An address the platform cannot open leaves the screen as it is: there is nothing the user
    // could do about it here.
    m_launcher.launch(address);
}
