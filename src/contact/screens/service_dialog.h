#pragma once

#include "contact/contact_targets.h"

#include <QDialog>

class UrlLauncher;

// One telephone service: its name, what it is, "Visit Website" and "Close". The website opens
// beside the dialog, which stays so that the user can come back to it.
class ServiceDialog : public QDialog {
    Q_OBJECT
public:
    ServiceDialog(UrlLauncher& launcher, const ContactTargets::PhoneService& service,
                  QWidget* parent = nullptr);

private:
    void _visitWebsite();

    UrlLauncher& m_launcher;
    QUrl m_website;
};
