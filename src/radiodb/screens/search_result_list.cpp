/*
 * Hooks the card delegate into the list and takes the badge's area from it, so a tap there comes
 * out as badgeTapped.
 */
#include "radiodb/screens/search_result_list.h"

#include "radiodb/screens/search_result_delegate.h"

SearchResultList::SearchResultList(QWidget* parent)
    : CardList(parent)
    , m_delegate(new SearchResultDelegate(this))
{
    setItemDelegate(m_delegate);
    connect(this, &CardList::partTapped, this, &SearchResultList::badgeTapped);
}

QRect SearchResultList::partRectOf(const QRect& itemRect) const
{
    return SearchResultDelegate::badgeRect(itemRect);
}
