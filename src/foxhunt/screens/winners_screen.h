#pragma once

#include "foxhunt/winners_list.h"
#include "ui/screen.h"

class AppContext;
class ScrollColumn;
class StateView;

// Everyone who has registered as a Foxhunt winner, in the published list's order. The list is
// fetched once when the screen opens.
class WinnersScreen : public Screen {
    Q_OBJECT
public:
    explicit WinnersScreen(AppContext& context, QWidget* parent = nullptr);

    bool isLoading() const;

private:
    void _fetchWinners();
    void _showWinners(const QList<Foxhunt::Winner>& winners);
    void _showFailure();

    AppContext& m_context;
    ScrollColumn* m_list;
    StateView* m_states;
};
