#pragma once

#include "ui/menu_screen.h"

class AppContext;
class Navigator;

// The Contact tab: the ways to reach the maker, the privacy policy and the thanks to the testers.
// The grey paw in its title bar is the entrance to the Foxhunt.
class ContactScreen : public MenuScreen {
    Q_OBJECT
public:
    ContactScreen(AppContext& context, Navigator& navigator, QWidget* parent = nullptr);

signals:
    // The paw asked for the Foxhunt page.
    void foxhuntPageRequested();

private:
    void _navigateToEasterEggScreen();
    void _navigateToScreen(Screen* screen);

    AppContext& m_context;
    Navigator& m_navigator;
};
