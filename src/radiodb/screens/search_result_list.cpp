#include "radiodb/screens/search_result_list.h"

#include "radiodb/screens/search_result_delegate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

SearchResultList::SearchResultList(QWidget* parent)
    : QListView(parent)
    , m_delegate(new SearchResultDelegate(this))
{
    setItemDelegate(m_delegate);
    // One result has cards of one size: the list then lays out any number of rows without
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

QRect SearchResultList::badgeRect(int row) const
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return {};
    return SearchResultDelegate::badgeRect(visualRect(model()->index(row, 0)));
}

SearchResultList::Hit SearchResultList::hitAt(const QPoint& position) const
{
    const QModelIndex index = indexAt(position);
    if (!index.isValid())
        return {};
    const bool onBadge = SearchResultDelegate::badgeRect(visualRect(index)).contains(position);
    return {index.row(), onBadge ? Part::Badge : Part::Card};
}

void SearchResultList::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton ? hitAt(event->position().toPoint()) : Hit();
    QListView::mousePressEvent(event);
}

void SearchResultList::mouseReleaseEvent(QMouseEvent* event)
{
    const Hit pressed = std::exchange(m_pressed, Hit());
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || pressed.part == Part::None)
        return;
    if (hitAt(event->position().toPoint()) != pressed)
        return;
    if (pressed.part == Part::Badge)
        emit badgeTapped(pressed.row);
    else
        emit cardTapped(pressed.row);
}

void SearchResultList::keyPressEvent(QKeyEvent* event)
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
