#include "ui/card_list.h"

#include "ui/app_theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleOptionViewItem>

CardList::CardList(QWidget* parent)
    : QListView(parent)
{
    // The cards of one list have one size: the list then lays out any number of rows without
    // measuring each.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(24);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setCursor(Qt::PointingHandCursor);
    // The cards lie on the screen's gradient, with a slim light scroll bar beside them.
    viewport()->setAutoFillBackground(false);
    setStyleSheet(
        QStringLiteral("QListView { background: transparent; border: none; }"
                       "QScrollBar:vertical { background: transparent; width: 8px; margin: 2px; }"
                       "QScrollBar::handle:vertical { background: rgba(255, 255, 255, 160); "
                       "border-radius: 2px; min-height: 32px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
}

QRect CardList::partRect(int row) const
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return {};
    return partRectOf(visualRect(model()->index(row, 0)));
}

QRect CardList::partRectOf(const QRect&) const
{
    return {};
}

void CardList::paintCard(QPainter* painter, const QStyleOptionViewItem& option, const QRectF& cardRect,
                         qreal radius)
{
    const QRectF card = cardRect.adjusted(0.5, 0.5, -0.5, -0.5);
    // A soft shadow under the card: two faint offset shapes are enough at this size.
    QPainterPath shape;
    shape.addRoundedRect(card, radius, radius);
    painter->fillPath(shape.translated(0, 2), QColor(0, 0, 0, 28));
    painter->fillPath(shape.translated(0, 1), QColor(0, 0, 0, 22));

    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->fillPath(shape, hovered ? AppTheme::cardHover() : QColor(Qt::white));
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(AppTheme::blueAccent(), 2));
        painter->drawPath(shape);
    }
}

CardList::Hit CardList::hitAt(const QPoint& position) const
{
    const QModelIndex index = indexAt(position);
    if (!index.isValid())
        return {};
    const bool onPart = partRectOf(visualRect(index)).contains(position);
    return {index.row(), onPart ? Part::Own : Part::Card};
}

void CardList::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton ? hitAt(event->position().toPoint()) : Hit();
    QListView::mousePressEvent(event);
}

void CardList::mouseReleaseEvent(QMouseEvent* event)
{
    const Hit pressed = std::exchange(m_pressed, Hit());
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || pressed.part == Part::None)
        return;
    if (hitAt(event->position().toPoint()) != pressed)
        return;
    if (pressed.part == Part::Own)
        emit partTapped(pressed.row);
    else
        emit cardTapped(pressed.row);
}

void CardList::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (currentIndex().isValid()) {
            emit cardTapped(currentIndex().row());
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}
