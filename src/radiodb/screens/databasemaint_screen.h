#pragma once

#include "ui/menu_screen.h"
#include "ui/progress_dialog.h"

#include <QList>
#include <QPointer>

class AppContext;
class Navigator;
class RadioDatabaseMaintenance;
struct TableOutcome;

// Brings single tables of the radio database up to date from the data repository's JSON table
// files, or all seven in turn, behind a progress dialog that counts the rows written.
class DatabaseMaintScreen : public MenuScreen {
    Q_OBJECT
public:
    DatabaseMaintScreen(AppContext& context, Navigator& navigator, QWidget* parent = nullptr);

    // The dialog opened last, while it is open.
    ProgressDialog* progressDialog() const;

private:
    void _updateDatabase(const QString& table);
    void _updateAll();
    void _showTableStarted(const QString& table);
    void _showTableFinished(const TableOutcome& outcome);
    void _showProgressDialog();
    void _updateProgress(qint64 done, qint64 total);
    void _closeTopDialog();

    AppContext& m_context;
    Navigator& m_navigator;
    RadioDatabaseMaintenance* m_maintenance;
    QString m_statusText;
    // Kept between updates: a new dialog opens with the numbers last reported on this screen.
    qint64 m_done = 0;
    qint64 m_total = 1;
    QList<QPointer<ProgressDialog>> m_dialogs;
};
