#pragma once

#include <QStyledItemDelegate>
#include <memory>

class QTextDocument;

// Paints a NewsListModel row as the news card it has always been: the header beside an urgent or
// information sign, the category and date, and the text, whole with its links when it is short,
// else cut with "Read More". Rows are as tall as their texts at the list's width.
class NewsCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Where the parts of a card lie, in the coordinates of the item's rectangle.
    struct Layout {
        QRect card;
        QRect sign;
        QRect header;
        QRect subline;
        // The whole text, or the cut one above "Read More".
        QRect text;
        // Empty when the whole text shows.
        QRect readMore;
        int height = 0;
    };

    using QStyledItemDelegate::QStyledItemDelegate;

    static Layout layout(const QRect& itemRect, const QModelIndex& index);
    // The whole text of a short item, laid out at the width it is shown at; linkStarts (when
    // given) receives where each of its links starts.
    static std::unique_ptr<QTextDocument> wholeText(const QModelIndex& index, int width,
                                                    QList<int>* linkStarts = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
