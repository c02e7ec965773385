#pragma once

#include "ui/card_list.h"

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

// The News tab's list of cards over a NewsListModel. A link in a whole text opens when pressed and
// released, as a button would; so does "Read More". Tab moves from one "Read More" to the next and
// Enter or Space opens it; the arrow keys move between the cards.
class NewsCardList : public CardList {
    Q_OBJECT
public:
    explicit NewsCardList(QWidget* parent = nullptr);

    // The links of a row's whole text; none when the text is cut.
    QStringList links(int row) const;
    // Where the link with the index lies, in viewport coordinates (for a click on it).
    QPoint linkPosition(int row, int link) const;

signals:
    void linkActivated(const QString& address);
    void readMoreRequested(int row);

protected:
    QRect partRectOf(const QRect& itemRect) const override;
    QRect tapRectOf(const QRect& itemRect) const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString linkAt(const QPoint& position) const;
    bool isCut(int row) const;

    QString m_pressedLink;
};
