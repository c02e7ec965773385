/*
 * Shows one card per contact export and runs the export whose card is tapped. The choice of users
 * lives in the preferences rather than in a member: _chooseUsers saves it there, and both
 * _showChoice and _exportToCSV load it again when they need it. The cards' notes and the next
 * export thus follow the same stored filter.
 */
#include "radiodb/screens/export_screen.h"

#include "platform/app_context.h"
#include "platform/failure_text.h"
#include "platform/preferences.h"
#include "radiodb/database_helper.h"
#include "radiodb/export_filter.h"
#include "radiodb/radio_contact_export.h"
#include "radiodb/screens/export_filter_dialog.h"
#include "ui/action_button.h"
#include "ui/app_theme.h"
#include "ui/link_card.h"

#include <QPushButton>

namespace {

// Everything gets the people, the hotspot's id list the router, a radio's list the radio.
QString iconOf(const ContactExport& contactExport)
{
    // The source is tested first, so an export of everything gets this icon even if its layout is
    // TabLines.
    if (contactExport.source == ContactListSource::All)
        return QStringLiteral("people");
    if (contactExport.layout == ContactListLayout::TabLines)
        return QStringLiteral("router");
    return QStringLiteral("radio");
}

QString cardText(const ContactExport& contactExport)
{
    QString text = QStringLiteral("Export ") + contactExport.contents + QStringLiteral(" to \"") +
                   contactExport.fileName + QStringLiteral("\".");
    if (contactExport.notYet)
        text += QStringLiteral(" Not Yet");
    return text;
}

} // namespace

ExportScreen::ExportScreen(AppContext& context, QWidget* parent)
    : MenuScreen(QStringLiteral("Export Databases"), BackArrow::Shown, parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("exportScreen"));
    addHeading(QStringLiteral("Export data as a file for specific devices or all devices."));
    m_chooseUsers = actionButton(QStringLiteral("chooseUsersButton"), QStringLiteral("Choose users…"),
                                 QStringLiteral("filter_list"), AppTheme::searchNavy(), 48);
    connect(m_chooseUsers, &QPushButton::clicked, this, &ExportScreen::_chooseUsers);
    addWidget(m_chooseUsers);
    // Every card is enabled, the "Not Yet" ones included.
    for (const ContactExport& contactExport : contactExports()) {
        // The card's action runs long after this loop, so it captures its own copy of the name and
        // looks the export up again when tapped.
        const QString name = contactExport.name;
        m_exportCards << addCard(iconOf(contactExport), name, cardText(contactExport), [this, name] {
            notify(QStringLiteral("One moment please, exporting database for ") + name + QLatin1Char('.'));
            _exportToCSV(name);
        });
    }
    // Comes after the loop because it sets the note on the cards collected there.
    _showChoice();
}

void ExportScreen::_chooseUsers()
{
    auto* dialog = new ExportFilterDialog(loadExportFilter(m_context.preferences()), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the result is taken here. The dialog is still alive at this
    // point: deletion on close is deferred to the event loop. Saving must come before _showChoice,
    // which reads the preferences. Cancelling changes nothing.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        saveExportFilter(m_context.preferences(), dialog->filter());
        _showChoice();
    });
    dialog->open();
}

void ExportScreen::_showChoice()
{
    const QString note =
        QStringLiteral("Users: ") + exportFilterSummary(loadExportFilter(m_context.preferences()));
    for (LinkCard* card : std::as_const(m_exportCards))
        card->setNote(note);
}

void ExportScreen::_exportToCSV(const QString& name)
{
    const ContactExport* contactExport = findContactExport(name);
    if (!contactExport) {
        notify(QStringLiteral("Failed to export ") + name + QStringLiteral(": no such export"));
        return;
    }
    // Copied for the continuations below, which run after this method has returned.
    const QString exportName = contactExport->name;
    exportContactList(DatabaseHelper::instance(), *contactExport,
                      m_context.documentPath(contactExport->fileName),
                      loadExportFilter(m_context.preferences()))
        .then(this,
              [this, exportName](const ContactExportResult& result) {
                  // An export without rows is no failure, but it gets its own notice and no path.
                  if (result.rows == 0)
                      notify(QStringLiteral("No data found to export for ") + exportName + QLatin1Char('.'));
                  else
                      notify(exportName + QStringLiteral(" exported successfully: ") + result.path);
              })
        .onFailed(this, [this, exportName](const std::exception& error) {
            notify(QStringLiteral("Failed to export ") + exportName + QStringLiteral(": ") +
                   failureText(error));
        });
}
