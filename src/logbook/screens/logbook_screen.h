#pragma once

#include "ui/menu_screen.h"

class AppContext;
class Navigator;

// The logbook's menu: add a QSO, view the logbook, edit it, and manage it (export, share, samples,
// clear).
class LogbookScreen : public MenuScreen {
    Q_OBJECT
public:
    LogbookScreen(AppContext& context, Navigator& navigator, QWidget* parent = nullptr);

private:
    void _navigateToScreen(Screen* screen);

    AppContext& m_context;
    Navigator& m_navigator;
};
