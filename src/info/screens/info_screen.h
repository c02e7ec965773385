#pragma once

#include "info/database_counts.h"
#include "ui/screen.h"

class AppContext;
class Navigator;
class ScrollColumn;
class StateView;

// The Databases tab: how many rows each local table holds and, when the data repository answers,
// how many it publishes; a card whose counts differ leads to the database page.
class InfoScreen : public Screen {
    Q_OBJECT
public:
    InfoScreen(AppContext& context, Navigator& navigator, QWidget* parent = nullptr);

    bool isLoading() const;

private:
    void _fetchCounts();
    void _showCounts(const DatabaseCounts& counts);
    void _openDatabaseScreen();

    AppContext& m_context;
    Navigator& m_navigator;
    bool m_mapCards = false;
    bool m_hackerspacesCard = false;
    ScrollColumn* m_cards;
    StateView* m_states;
};
