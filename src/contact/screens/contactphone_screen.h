#pragma once

#include "contact/contact_targets.h"
#include "ui/menu_screen.h"

class UrlLauncher;

// The maker's numbers in four amateur-radio telephone services. The numbers are only shown;
// a card tells what its service is and leads to the service's website.
class ContactPhoneScreen : public MenuScreen {
    Q_OBJECT
public:
    ContactPhoneScreen(UrlLauncher& launcher, const QList<ContactTargets::PhoneService>& services,
                       QWidget* parent = nullptr);

private:
    void _showServiceDialog(const ContactTargets::PhoneService& service);

    UrlLauncher& m_launcher;
};
