#include "radiodb/screens/databasemaint_screen.h"

#include "foxhunt/foxhunt_rules.h"
#include "foxhunt/screens/reward_screens.h"
#include "platform/app_context.h"
#include "radiodb/database_download.h"
#include "radiodb/database_helper.h"
#include "radiodb/last_update.h"
#include "ui/progress_dialog.h"

namespace {

struct TableCard {
    const char* title;
    const char* table;
};

const TableCard kTableCards[] = {
    {"Update RadioID Table", "radioid"},
    {"Update Hamvoip Table", "hamvoip"},
    {"Update Dapnet Table", "dapnet"},
    {"Update Repeaters Table", "rptrs"},
    {"Update NXDN Table", "nxdn"},
    {"Update MAPS Table", "radioidmaps"},
    {"Update Hackerspaces Table", "hackerspaces"},
};

} // namespace

DatabaseMaintScreen::DatabaseMaintScreen(AppContext& context, Navigator& navigator, QWidget* parent)
    : MenuScreen(QStringLiteral("Database Maintenance"), BackArrow::Shown, parent)
    , m_context(context)
    , m_navigator(navigator)
{
    setObjectName(QStringLiteral("databaseMaintScreen"));
    addHeading(QStringLiteral("Update Database Tables"));
    const QString icon = QStringLiteral("autorenew");
    addCard(icon, QStringLiteral("Update all local Tables"),
            QStringLiteral("Download latest data from github and update all tables."),
            [this] { _updateAll(); });
    for (const TableCard& card : kTableCards) {
        const QString table = QLatin1String(card.table);
        addCard(icon, QLatin1String(card.title),
                QStringLiteral("Download latest data from github and update local table."),
                [this, table] { _updateDatabase(table); });
    }
}

ProgressDialog* DatabaseMaintScreen::progressDialog() const
{
    return m_dialogs.isEmpty() ? nullptr : m_dialogs.last().data();
}

QFuture<bool> DatabaseMaintScreen::_updateDatabase(const QString& table)
{
    m_statusText = QStringLiteral("Updating ") + table + QStringLiteral(" database...");
    _showProgressDialog();
    // The file is fetched and checked before the table is touched, and the old rows go in the
    // same transaction as the new ones arrive: a failed update leaves the table as it was.
    return DatabaseHelper::instance()
        .updateDatabase(
            table, DatabaseDownload::tableFileUrl(m_context.config(), table),
            [this](qint64 done, qint64 total) { _updateProgress(done, total); }, this,
            ImportMode::ReplaceTable)
        .then(this,
              [this, table](const ImportSummary&) {
                  _closeTopDialog();
                  notify(table + QStringLiteral(" database updated!"));
                  recordDatabaseChange(m_context.preferences());
                  return true;
              })
        .onFailed(this, [this, table] {
            _closeTopDialog();
            notify(QStringLiteral("Failed to update ") + table + QStringLiteral(" database"));
            return false;
        });
}

void DatabaseMaintScreen::_updateAll()
{
    m_statusText = QStringLiteral("Updating all databases...");
    _showProgressDialog();
    _updateAllFrom(0);
}

void DatabaseMaintScreen::_updateAllFrom(int index)
{
    const QStringList order = DatabaseDownload::updateAllOrder();
    if (index < order.size()) {
        // A failed table has shown its notice; the run goes on with the next one.
        _updateDatabase(order[index]).then(this, [this, index](bool) { _updateAllFrom(index + 1); });
        return;
    }
    _closeTopDialog();
    notify(QStringLiteral("All data updated!"));
    recordDatabaseChange(m_context.preferences());
    if (Foxhunt::isEgg9Due(m_context.preferences()))
        openRewardScreen(9, m_context, m_navigator);
}

void DatabaseMaintScreen::_showProgressDialog()
{
    auto* dialog = new ProgressDialog(m_statusText, m_done, m_total, this);
    m_dialogs.append(dialog);
    dialog->open();
}

void DatabaseMaintScreen::_updateProgress(qint64 done, qint64 total)
{
    m_done = done;
    m_total = total;
    if (ProgressDialog* dialog = progressDialog())
        dialog->updateProgress(done, total);
}

void DatabaseMaintScreen::_closeTopDialog()
{
    while (!m_dialogs.isEmpty()) {
        QPointer<ProgressDialog> dialog = m_dialogs.takeLast();
        if (dialog) {
            dialog->done(QDialog::Accepted);
            dialog->deleteLater();
            return;
        }
    }
}
