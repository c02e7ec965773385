/*
 * Turns each phone service into a card that, when clicked, shows the service in a dialog over this
 * screen.
 */
#include "contact/screens/contactphone_screen.h"

#include "contact/screens/service_dialog.h"

ContactPhoneScreen::ContactPhoneScreen(UrlLauncher& launcher,
                                       const QList<ContactTargets::PhoneService>& services, QWidget* parent)
    : MenuScreen(QStringLiteral("Phone Contact Info"), BackArrow::Shown, parent)
    , m_launcher(launcher)
{
    setObjectName(QStringLiteral("contactPhoneScreen"));
    addHeading(QStringLiteral("You can also reach us by Phone:"));
    // Each lambda keeps its own copy of the service, because a click comes long after the loop and
    // the caller's list may be gone.
    for (const ContactTargets::PhoneService& service : services)
        addCard(QStringLiteral("phone"), service.cardText(), {},
                [this, service] { _showServiceDialog(service); });
}

void ContactPhoneScreen::_showServiceDialog(const ContactTargets::PhoneService& service)
{
    auto* dialog = new ServiceDialog(m_launcher, service, this);
    // open() returns at once; the dialog deletes itself when closed, so no pointer to it is
    // stored.
    dialog->open();
}
