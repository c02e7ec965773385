#pragma once

#include "info/database_counts.h"
#include "ui/screen.h"

class AppContext;
class BusySpinner;
class Navigator;
class QLabel;
class QStackedWidget;
class ScrollColumn;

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
    QStackedWidget* m_pages;
    BusySpinner* m_spinner;
    ScrollColumn* m_cards;
    QLabel* m_failure;
};
