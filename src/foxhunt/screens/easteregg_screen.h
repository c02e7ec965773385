#pragma once

#include "foxhunt/foxhunt_rules.h"
#include "ui/screen.h"

#include <QList>

class AppContext;
class LinkCard;
class Navigator;
class QLabel;
class QPushButton;

// The Foxhunt page: the ten Foxes with a hint each, how many were found, the reward of every
// found one a tap away, and a reset. Opening it finds egg 1. A player whose stored callsign is on
// the published list of winners finds everything marked found.
class EasterEggScreen : public Screen {
    Q_OBJECT
public:
    EasterEggScreen(AppContext& context, Navigator& navigator, QWidget* parent = nullptr);

    const Foxhunt::Progress& progress() const { return m_progress; }

    void _onCardTap(int index);
    void _confirmReset();

private:
    void _initializeEasterEggs();
    void _loadFoundEasterEggs();
    void _loadFoundEasterEgg();
    void _checkWinnersAndUnlock();
    void _resetEasterEggs();
    void redraw();
    void showEveryFoxFound();

    AppContext& m_context;
    Navigator& m_navigator;
    Foxhunt::Progress m_progress;
    QLabel* m_foundLine;
    QList<LinkCard*> m_cards;
    QPushButton* m_viewWinners;
};
