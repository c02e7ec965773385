#include "radiodb/screens/databasemaint2_screen.h"

#include "platform/app_context.h"
#include "radiodb/database_helper.h"
#include "radiodb/last_update.h"
#include "ui/progress_dialog.h"

namespace {

struct TableCard {
    const char* title;
    const char* subtitle;
    const char* table;
};

const TableCard kTableCards[] = {
    {"Clear RadioID Table", "Clear the local RadioID table.", "radioid"},
    {"Clear Hamvoip Table", "Clear the local Hamvoip table.", "hamvoip"},
    {"Clear Dapnet Table", "Clear the local Dapnet table.", "dapnet"},
    {"Clear Repeaters Table", "Clear the local Repeaters table.", "rptrs"},
    {"Clear NXDN Table", "Clear the local NXDN table.", "nxdn"},
    {"Clear Maps Table", "Clear the local Maps table.", "radioidmaps"},
    {"Clear Hackerspaces Table", "Clear the local Hackerspaces table.", "hackerspaces"},
};

} // namespace

DatabaseMaint2Screen::DatabaseMaint2Screen(AppContext& context, QWidget* parent)
    : MenuScreen(QStringLiteral("Database Maintenance"), BackArrow::Shown, parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("databaseMaint2Screen"));
    addHeading(QStringLiteral("Clear Database Tables"));
    const QString icon = QStringLiteral("delete");
    addCard(icon, QStringLiteral("Clear all Tables"), QStringLiteral("Clear all local tables."),
            [this] { _clearAllDatabases(); });
    for (const TableCard& card : kTableCards) {
        const QString table = QLatin1String(card.table);
        addCard(icon, QLatin1String(card.title), QLatin1String(card.subtitle),
                [this, table] { _clearDatabase(table); });
    }
}

void DatabaseMaint2Screen::_clearDatabase(const QString& table)
{
    m_statusText = QStringLiteral("Clearing ") + table + QStringLiteral(" database...");
    _showClearingDialog();
    DatabaseHelper::instance()
        .clearTable(table)
        .then(this,
              [this, table] {
                  recordDatabaseChange(m_context.preferences());
                  _closeClearingDialog();
                  notify(table + QStringLiteral(" database cleared!"));
              })
        .onFailed(this, [this, table] {
            _closeClearingDialog();
            notify(QStringLiteral("Failed to clear ") + table + QStringLiteral(" database"));
        });
}

void DatabaseMaint2Screen::_clearAllDatabases()
{
    m_statusText = QStringLiteral("Clearing all databases...");
    _showClearingDialog();
    DatabaseHelper::instance()
        .clearDatabase()
        .then(this,
              [this] {
                  recordDatabaseChange(m_context.preferences());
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
    m_dialog->open();
}

void DatabaseMaint2Screen::_closeClearingDialog()
{
    if (m_dialog) {
        m_dialog->done(QDialog::Accepted);
        m_dialog->deleteLater();
    }
}
