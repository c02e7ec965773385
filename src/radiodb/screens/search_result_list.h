#pragma once

#include "ui/card_list.h"

class SearchResultDelegate;

// The list of result cards; a card's badge is the part with taps of its own.
class SearchResultList : public CardList {
    Q_OBJECT
public:
    explicit SearchResultList(QWidget* parent = nullptr);

    // Where a row's badge answers taps, in viewport coordinates; empty for a row out of range.
    QRect badgeRect(int row) const { return partRect(row); }

signals:
    void badgeTapped(int row);

protected:
    QRect partRectOf(const QRect& itemRect) const override;

private:
    SearchResultDelegate* m_delegate;
};
