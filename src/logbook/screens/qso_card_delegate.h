#pragma once

#include <QStyledItemDelegate>

// What a logbook card shows at its right: the comment icon of a QSO with a comment (the view), or
// the edit pencil, a part with taps of its own (the edit list).
enum class QsoCardTrailing { CommentIcon, EditPencil };

// Paints a QsoListModel row as a card: the title over the subtitle, the trailing icon at the right.
class QsoCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    QsoCardDelegate(QsoCardTrailing trailing, QObject* parent = nullptr);

    // Every card has the same height, whatever its texts.
    static int cardHeight(QsoCardTrailing trailing);
    // Where the card lies within an item's rectangle: clear of the screen's edges and the next card.
    static QRect cardRect(const QRect& itemRect);
    // Where the trailing icon (or the pencil's round button) sits within an item's rectangle.
    static QRect trailingRect(const QRect& itemRect, QsoCardTrailing trailing);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // The comment, as it is, in a tool tip over the comment icon.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    void paintTrailing(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    QsoCardTrailing m_trailing;
};
