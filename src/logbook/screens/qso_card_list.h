#pragma once

#include "logbook/screens/qso_card_delegate.h"
#include "ui/card_list.h"

// The logbook's list of cards over a QsoListModel; the edit pencil is the part with taps of its own.
class QsoCardList : public CardList {
    Q_OBJECT
public:
    explicit QsoCardList(QsoCardTrailing trailing, QWidget* parent = nullptr);

    // The cursor position over the viewport while it is there, for the pencil's hover look.
    QPoint hoverPosition() const { return m_hoverPosition; }

protected:
    QRect partRectOf(const QRect& itemRect) const override;
    QRect tapRectOf(const QRect& itemRect) const override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QsoCardTrailing m_trailing;
    QPoint m_hoverPosition{-1, -1};
};
