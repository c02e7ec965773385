#pragma once

#include "foxhunt/reward_pages.h"
#include "ui/screen.h"

class AppContext;
class QLabel;

// The reward of one of the Foxhunt eggs 2 to 9: the egg's picture, how many Foxes are found, and
// the egg's read. Opening it for the first time counts the egg; later visits only show.
class RewardScreen : public Screen {
    Q_OBJECT
public:
    RewardScreen(const Foxhunt::RewardPage& page, AppContext& context, QWidget* parent = nullptr);

private:
    void _loadFoundEasterEggs();
    void _incrementEasterEggCount();
    void redraw();

    Foxhunt::RewardPage m_page;
    AppContext& m_context;
    int m_foundCount = 0;
    bool m_found = false;
    QLabel* m_foundLine;
};
