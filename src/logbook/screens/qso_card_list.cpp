#include "logbook/screens/qso_card_list.h"

#include <QMouseEvent>
#include <utility>

QsoCardList::QsoCardList(QsoCardTrailing trailing, QWidget* parent)
    : CardList(parent)
    , m_trailing(trailing)
{
    setItemDelegate(new QsoCardDelegate(trailing, this));
    // The cards keep the gap above them that a column of cards has; the one beside them is part
    // of each row, so that their shadows are not cut off.
    setViewportMargins(0, 16, 0, 0);
}

QRect QsoCardList::tapRectOf(const QRect& itemRect) const
{
    return QsoCardDelegate::cardRect(itemRect);
}

QRect QsoCardList::partRectOf(const QRect& itemRect) const
{
    if (m_trailing != QsoCardTrailing::EditPencil)
        return {};
    return QsoCardDelegate::trailingRect(itemRect, m_trailing);
}

void QsoCardList::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint previous = std::exchange(m_hoverPosition, event->position().toPoint());
    // Only the pencil under the cursor, and the one it left, change their look.
    for (const QPoint& point : {previous, m_hoverPosition}) {
        const QModelIndex index = indexAt(point);
        if (index.isValid())
            viewport()->update(partRectOf(visualRect(index)));
    }
    CardList::mouseMoveEvent(event);
}

void QsoCardList::leaveEvent(QEvent* event)
{
    const QModelIndex index = indexAt(m_hoverPosition);
    m_hoverPosition = QPoint(-1, -1);
    if (index.isValid())
        viewport()->update(partRectOf(visualRect(index)));
    CardList::leaveEvent(event);
}
