/*
 * Shows one service and offers two ways on, which run through different signals. The visit button
 * calls the launcher and leaves the dialog alone, while the close button goes through the button
 * box to reject(), which ends the dialog. The texts and the website are taken over in the
 * constructor, so the service need not live on, but the launcher is held by reference and must.
 */
#include "contact/screens/service_dialog.h"

#include "platform/url_launcher.h"
#include "ui/app_theme.h"
#include "ui/plain_label.h"
#include "ui/text_colour.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ServiceDialog::ServiceDialog(UrlLauncher& launcher, const ContactTargets::PhoneService& service,
                             QWidget* parent)
    : QDialog(parent)
    , m_launcher(launcher)
    , m_website(service.website)
{
    setObjectName(QStringLiteral("serviceDialog"));
    setWindowTitle(service.name);
    // Closing, also through reject(), deletes the object, so it must be created with new and not
    // be used after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* title = plainLabel(service.name);
    title->setObjectName(QStringLiteral("serviceName"));
    title->setFont(AppTheme::font(20, true));
    auto* description = plainLabel(service.description);
    description->setObjectName(QStringLiteral("serviceDescription"));
    description->setFont(AppTheme::font(15));
    description->setWordWrap(true);
    setTextColour(description, AppTheme::detailText());

    // An action button, unlike an accepting one, leaves the dialog open.
    auto* buttons = new QDialogButtonBox;
    QPushButton* visit = buttons->addButton(QStringLiteral("Visit Website"), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    visit->setObjectName(QStringLiteral("visitWebsite"));
    close->setObjectName(QStringLiteral("serviceClose"));
    // Enter presses Close rather than opening the website, unless the focus has moved to the other
    // button.
    close->setDefault(true);
    // A button with the action role triggers neither accepted nor rejected of the box, so its own
    // click has to be connected.
    connect(visit, &QPushButton::clicked, this, &ServiceDialog::_visitWebsite);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Installing the layout on the dialog also makes the dialog the parent of the labels and
    // buttons added to it, which were created without one.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addWidget(description);
    layout->addSpacing(4);
    layout->addWidget(buttons);
    setMinimumWidth(320);
}

void ServiceDialog::_visitWebsite()
{
    // A website the platform cannot open changes nothing; the dialog stays either way.
    m_launcher.launch(m_website);
}
