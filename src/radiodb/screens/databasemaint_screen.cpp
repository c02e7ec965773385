/*
 * Offers a card that updates all tables and one for each app table, and turns the maintenance
 * service's signals into dialogs and notices. A single update is shown by signals alone:
 * tableStarted opens a dialog, progress moves the top one and tableFinished closes it. An update
 * of all tables opens one more dialog beneath these and closes it when its future finishes. The
 * dialogs form a stack in m_dialogs, so each one opened needs its own call of _closeTopDialog.
 */
#include "radiodb/screens/databasemaint_screen.h"

#include "foxhunt/foxhunt_rules.h"
#include "foxhunt/screens/reward_screens.h"
#include "platform/app_context.h"
#include "radiodb/database_helper.h"
#include "radiodb/radio_database_maintenance.h"
#include "radiodb/table_catalogue.h"
#include "ui/progress_dialog.h"

DatabaseMaintScreen::DatabaseMaintScreen(AppContext& context, Navigator& navigator, QWidget* parent)
    : MenuScreen(QStringLiteral("Database Maintenance"), BackArrow::Shown, parent)
    , m_context(context)
    , m_navigator(navigator)
    , m_maintenance(new RadioDatabaseMaintenance(context, DatabaseHelper::instance(), this))
{
    setObjectName(QStringLiteral("databaseMaintScreen"));
    // Connected once, these signals serve the single updates and the run over all tables alike.
    connect(m_maintenance, &RadioDatabaseMaintenance::tableStarted, this,
            &DatabaseMaintScreen::_showTableStarted);
    connect(m_maintenance, &RadioDatabaseMaintenance::progress, this, &DatabaseMaintScreen::_updateProgress);
    connect(m_maintenance, &RadioDatabaseMaintenance::tableFinished, this,
            &DatabaseMaintScreen::_showTableFinished);
    addHeading(QStringLiteral("Update Database Tables"));
    const QString icon = QStringLiteral("autorenew");
    addCard(icon, QStringLiteral("Update all local Tables"),
            QStringLiteral("Download latest data from github and update all tables."),
            [this] { _updateAll(); });
    for (const CatalogueTable& entry : TableCatalogue::appTables()) {
        const QString table = entry.name;
        addCard(icon, QStringLiteral("Update ") + entry.updateLabel + QStringLiteral(" Table"),
                QStringLiteral("Download latest data from github and update local table."),
                [this, table] { _updateDatabase(table); });
    }
}

ProgressDialog* DatabaseMaintScreen::progressDialog() const
{
    // The list holds QPointers, so the last entry can be null when its dialog has been deleted.
    // Callers have to test the result even when the list is not empty.
    return m_dialogs.isEmpty() ? nullptr : m_dialogs.last().data();
}

void DatabaseMaintScreen::_updateDatabase(const QString& table)
{
    // The future is not needed, because the outcome arrives through tableFinished. Letting go of a
    // QFuture does not cancel its work.
    m_maintenance->updateTable(table);
}

void DatabaseMaintScreen::_updateAll()
{
    m_statusText = QStringLiteral("Updating all databases...");
    _showProgressDialog();
    // This dialog stays beneath those of the single tables.
    m_maintenance->updateAll().then(this, [this](const TableUpdateResult& result) {
        // Takes the run's own dialog only because each table's dialog has been closed by its
        // tableFinished before. One left open would be closed here in its place.
        _closeTopDialog();
        if (result.noneSucceeded()) {
            notify(QStringLiteral("Failed to update all data"));
            return;
        }
        notify(QStringLiteral("All data updated!"));
        // The egg is considered only when every table of the run succeeded; a single failed table
        // is enough to leave it out.
        if (result.allSucceeded() && Foxhunt::isDatabaseUpdateEggDue(m_context.preferences()))
            openRewardScreen(Foxhunt::Egg::DatabaseUpdate, m_context, m_navigator);
    });
}

void DatabaseMaintScreen::_showTableStarted(const QString& table)
{
    m_statusText = QStringLiteral("Updating ") + table + QStringLiteral(" database...");
    _showProgressDialog();
}

void DatabaseMaintScreen::_showTableFinished(const TableOutcome& outcome)
{
    // Closed whatever the outcome, since tableStarted opened a dialog for the table in either
    // case.
    _closeTopDialog();
    if (outcome.succeeded()) {
        notify(outcome.table + QStringLiteral(" database updated!"));
    } else {
        notify(QStringLiteral("Failed to update ") + outcome.table + QStringLiteral(" database"));
    }
}

void DatabaseMaintScreen::_showProgressDialog()
{
    auto* dialog = new ProgressDialog(m_statusText, m_done, m_total, this);
    // Goes to the end of the list, because the last entry is the one that progress moves and the
    // next close takes. The list does not own the dialog; the screen does, as its parent.
    m_dialogs.append(dialog);
    dialog->open();
}

void DatabaseMaintScreen::_updateProgress(qint64 done, qint64 total)
{
    // Kept even when no dialog is open, because _showProgressDialog creates the next one with
    // these numbers.
    m_done = done;
    m_total = total;
    if (ProgressDialog* dialog = progressDialog())
        dialog->updateProgress(done, total);
}

void DatabaseMaintScreen::_closeTopDialog()
{
    // Entries whose dialog is already gone are dropped without counting as a close: with a living
    // dialog A below a null entry, the first pass removes the null and the second closes A. At
    // most one living dialog is closed per call, and an empty list is left alone.
    while (!m_dialogs.isEmpty()) {
        QPointer<ProgressDialog> dialog = m_dialogs.takeLast();
        if (dialog) {
            dialog->done(QDialog::Accepted);
            dialog->deleteLater();
            return;
        }
    }
}
