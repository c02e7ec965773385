/*
 * Offers one card for clearing all tables and one for each table in the catalogue, and runs the
 * chosen clearing behind a dialog. Both paths go the same way: set the status text, open the
 * dialog, start the change, then close the dialog and notify on success or failure. The
 * maintenance service does the clearing and records it, so this screen only reports the outcome.
 */
#include "radiodb/screens/databasemaint2_screen.h"

#include "radiodb/database_helper.h"
#include "radiodb/radio_database_maintenance.h"
#include "radiodb/table_catalogue.h"
#include "ui/progress_dialog.h"

DatabaseMaint2Screen::DatabaseMaint2Screen(AppContext& context, QWidget* parent)
    : MenuScreen(QStringLiteral("Database Maintenance"), BackArrow::Shown, parent)
    , m_maintenance(new RadioDatabaseMaintenance(context, DatabaseHelper::instance(), this))
{
    setObjectName(QStringLiteral("databaseMaint2Screen"));
    // Every card here empties tables at once, without a question.
    setOpeningFocus(OpeningFocus::NoControl);
    addHeading(QStringLiteral("Clear Database Tables"));
    const QString icon = QStringLiteral("delete");
    addCard(icon, QStringLiteral("Clear all Tables"), QStringLiteral("Clear all local tables."),
            [this] { _clearAllDatabases(); });
    for (const CatalogueTable& entry : TableCatalogue::appTables()) {
        // Copied so that the card's handler owns the name; it runs long after this loop has ended.
        const QString table = entry.name;
        addCard(icon, QStringLiteral("Clear ") + entry.clearLabel + QStringLiteral(" Table"),
                QStringLiteral("Clear the local ") + entry.clearLabel + QStringLiteral(" table."),
                [this, table] { _clearDatabase(table); });
    }
}

void DatabaseMaint2Screen::_clearDatabase(const QString& table)
{
    // Must be set before the dialog opens, which takes its text from this field.
    m_statusText = QStringLiteral("Clearing ") + table + QStringLiteral(" database...");
    _showClearingDialog();
    m_maintenance->clearTable(table)
        .then(this,
              [this, table] {
                  _closeClearingDialog();
                  notify(table + QStringLiteral(" database cleared!"));
              })
        .onFailed(this, [this, table] {
            // This handler takes no argument, so it catches a failure of whatever type, and the
            // notice gives no reason.
            _closeClearingDialog();
            notify(QStringLiteral("Failed to clear ") + table + QStringLiteral(" database"));
        });
}

void DatabaseMaint2Screen::_clearAllDatabases()
{
    m_statusText = QStringLiteral("Clearing all databases...");
    _showClearingDialog();
    m_maintenance->clearAll()
        .then(this,
              [this] {
                  _closeClearingDialog();
                  notify(QStringLiteral("All databases cleared!"));
              })
        .onFailed(this, [this] {
            _closeClearingDialog();
            notify(QStringLiteral("Failed to clear all databases"));
        });
}

void DatabaseMaint2Screen::_showClearingDialog()
{
    // The dialog only shows that work is under way: its bar and numbers never move.
    m_dialog = new ProgressDialog(m_statusText, 0, 1, this);
    // Returns at once, so the clearing can start while the dialog is up.
    m_dialog->open();
}

void DatabaseMaint2Screen::_closeClearingDialog()
{
    // The pointer turns null by itself when the dialog is destroyed, so a dialog that is already
    // gone is skipped.
    if (m_dialog) {
        m_dialog->done(QDialog::Accepted);
        // Deletion waits for the event loop, so clearingDialog() can still return the closed
        // dialog for a moment.
        m_dialog->deleteLater();
    }
}
