#pragma once

#include "ui/menu_screen.h"
#include "ui/progress_dialog.h"

#include <QPointer>

class AppContext;
class RadioDatabaseMaintenance;

// Empties single tables of the radio database, or all seven in one transaction.
class DatabaseMaint2Screen : public MenuScreen {
    Q_OBJECT
public:
    explicit DatabaseMaint2Screen(AppContext& context, QWidget* parent = nullptr);

    ProgressDialog* clearingDialog() const { return m_dialog; }

private:
    void _clearDatabase(const QString& table);
    void _clearAllDatabases();
    void _showClearingDialog();
    void _closeClearingDialog();

    RadioDatabaseMaintenance* m_maintenance;
    QString m_statusText;
    QPointer<ProgressDialog> m_dialog;
};
