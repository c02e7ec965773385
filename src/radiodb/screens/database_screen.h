#pragma once

#include "radiodb/database_downloader.h"
#include "ui/menu_screen.h"

#include <QFuture>

class AppContext;
class Navigator;
class RadioDatabaseMaintenance;

// The database page: replace the whole radio database by the published file, open the table
// updates and the clearing screen, and test the connection to the data repository.
class DatabaseScreen : public MenuScreen {
    Q_OBJECT
public:
    DatabaseScreen(AppContext& context, Navigator& navigator, QWidget* parent = nullptr);

    // The pauses between the last steps of a replacement, so that each notice can be read.
    void setPauseMs(int milliseconds) { m_pauseMs = milliseconds; }

private:
    void _downloadDatabase();
    void _showDownloadStage(DatabaseDownloader::Stage stage);
    // The steps after the new file is in place (and its time recorded): notices, pauses and egg 9.
    void _replaceDatabaseFile(QFuture<void> installed);
    void _checkForEasterEggs();
    void _testNetworkConnection();

    AppContext& m_context;
    Navigator& m_navigator;
    RadioDatabaseMaintenance* m_maintenance;
    int m_pauseMs = 1000;
};
