#pragma once

#include "contact/contact_targets.h"
#include "ui/menu_screen.h"

class UrlLauncher;

// The maker's online addresses; each card hands its address to the browser or the mail
// application, outside the app.
class ContactOnlineScreen : public MenuScreen {
    Q_OBJECT
public:
    ContactOnlineScreen(UrlLauncher& launcher, const QList<ContactTargets::OnlineTarget>& targets,
                        QWidget* parent = nullptr);

private:
    void _launchUrl(const QUrl& address);

    UrlLauncher& m_launcher;
};
