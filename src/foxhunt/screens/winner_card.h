#pragma once

#include "foxhunt/winners_list.h"
#include "ui/card.h"

// One winner of the list: a yellow star, the callsign in bold and below it the comment with the
// date.
class WinnerCard : public Card {
    Q_OBJECT
public:
    explicit WinnerCard(const Foxhunt::Winner& winner, QWidget* parent = nullptr);

    // The line below the callsign: "comment - date".
    static QString subtitleOf(const Foxhunt::Winner& winner);
};
