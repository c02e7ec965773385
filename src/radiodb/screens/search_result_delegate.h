#pragma once

#include "radiodb/search_result_card.h"

#include <QStyledItemDelegate>

// Paints a search result as a card: the leading badge, the title and the lines below it. No
// widget per row: the list asks for the rows in view only, so a result of any size draws at once.
class SearchResultDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit SearchResultDelegate(QObject* parent = nullptr);

    // Every card of one result has the same lines, so one size serves them all.
    static QSize cardSize(int lineCount, int width);
    // The badge's tap area within an item's rectangle.
    static QRect badgeRect(const QRect& itemRect);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // Draws a badge into a square.
    static void paintBadge(QPainter* painter, const QRectF& square, SearchResultCard::Badge badge);
};
