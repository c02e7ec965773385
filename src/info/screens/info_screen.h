#pragma once

#include "info/database_counts.h"
#include "ui/screen.h"

class AppContext;
class Navigator;
class ScrollColumn;
class StateView;

// The Databases tab: how many rows each local table holds and, when the data repository answers,
// how many it publishes; a card whose counts differ leads to the database page. The local counts
// show as soon as they are known; the server's join them when they come, and a line above the
// cards says while they are awaited and when they do not come.
class InfoScreen : public Screen {
    Q_OBJECT
public:
    InfoScreen(AppContext& context, Navigator& navigator, QWidget* parent = nullptr);

    // Whether either side is still being counted.
    bool isLoading() const;

private:
    enum class ServerCounts { Awaited, Known, Failed };

    void _fetchCounts();
    void _showCounts(const DatabaseCounts& counts);
    void _openDatabaseScreen();
    QWidget* serverCountsLine() const;

    AppContext& m_context;
    Navigator& m_navigator;
    bool m_mapCards = false;
    bool m_hackerspacesCard = false;
    ScrollColumn* m_cards;
    StateView* m_states;
    DatabaseCounts m_counts;
    ServerCounts m_server = ServerCounts::Awaited;
    // The latest round of counting; the answers of an earlier one are dropped.
    quint64 m_round = 0;
};
