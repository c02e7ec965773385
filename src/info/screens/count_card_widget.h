#pragma once

#include "info/database_counts.h"
#include "ui/card.h"

// One table of the Databases tab: its title, counts and description, and at the right the red
// update button when the local count differs from the server's, or a green tick when they agree.
class CountCardWidget : public Card {
    Q_OBJECT
public:
    explicit CountCardWidget(const CountCard& card, QWidget* parent = nullptr);

    const CountCard& card() const { return m_card; }

signals:
    void updateRequested();

private:
    CountCard m_card;
};
