#pragma once

#include "ui/menu_screen.h"

class AppContext;
class Navigator;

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
    void _replaceDatabaseFile(const QString& temporaryPath);
    void _saveLastUpdateDateTime();
    void _checkForEasterEggs();
    void _testNetworkConnection();

    AppContext& m_context;
    Navigator& m_navigator;
    int m_pauseMs = 1000;
};
