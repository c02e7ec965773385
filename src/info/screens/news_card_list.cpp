#include "info/screens/news_card_list.h"

#include "info/news_content.h"
#include "info/news_list_model.h"
#include "info/screens/news_card_delegate.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <utility>

NewsCardList::NewsCardList(QWidget* parent)
    : CardList(parent)
{
    setItemDelegate(new NewsCardDelegate(this));
    // Each card is as tall as its texts; a long feed is measured a hundred cards at a time, so
    // the first ones show at once and the window stays responsive meanwhile.
    setUniformItemSizes(false);
    setLayoutMode(QListView::Batched);
    setBatchSize(100);
    setTabKeyNavigation(true);
    viewport()->setCursor(Qt::ArrowCursor);
    // The news has always scrolled with the fainter handle of the app's scrolling columns.
    setStyleSheet(styleSheet() +
                  QStringLiteral("QScrollBar::handle:vertical { background: rgba(255, 255, 255, 140); }"));
    // "Read More" is the card's one part with taps of its own; a tap elsewhere on it does nothing.
    connect(this, &CardList::partTapped, this, &NewsCardList::readMoreRequested);
}

bool NewsCardList::isCut(int row) const
{
    return model() && model()->index(row, 0).data(NewsListModel::PreviewRole).isValid();
}

QRect NewsCardList::partRectOf(const QRect& itemRect) const
{
    const QModelIndex index = indexAt(itemRect.center());
    return index.isValid() ? NewsCardDelegate::layout(itemRect, index).readMore : QRect();
}

QRect NewsCardList::tapRectOf(const QRect& itemRect) const
{
    const QModelIndex index = indexAt(itemRect.center());
    return index.isValid() ? NewsCardDelegate::layout(itemRect, index).card : QRect();
}

QStringList NewsCardList::links(int row) const
{
    if (!model() || isCut(row))
        return {};
    QStringList links;
    for (const NewsPiece& piece :
         NewsContent::splitLinks(model()->index(row, 0).data(NewsListModel::NewsRole).toString())) {
        if (piece.isLink)
            links << piece.text;
    }
    return links;
}

QPoint NewsCardList::linkPosition(int row, int link) const
{
    const QModelIndex index = model()->index(row, 0);
    const QRect text = NewsCardDelegate::layout(visualRect(index), index).text;
    QList<int> starts;
    const std::unique_ptr<QTextDocument> document = NewsCardDelegate::wholeText(index, text.width(), &starts);
    // One character into the link, halfway down its line (the block's place lays it out first).
    const QTextBlock block = document->findBlock(starts.at(link) + 1);
    const QPointF origin = document->documentLayout()->blockBoundingRect(block).topLeft();
    const int position = starts.at(link) + 1 - block.position();
    const QTextLine line = block.layout()->lineForTextPosition(position);
    return text.topLeft() +
           (origin + QPointF(line.cursorToX(position), line.y() + line.height() / 2)).toPoint();
}

QString NewsCardList::linkAt(const QPoint& position) const
{
    const QModelIndex index = indexAt(position);
    if (!index.isValid() || isCut(index.row()))
        return {};
    const QRect text = NewsCardDelegate::layout(visualRect(index), index).text;
    if (!text.contains(position))
        return {};
    return NewsCardDelegate::wholeText(index, text.width())
        ->documentLayout()
        ->anchorAt(position - text.topLeft());
}

QModelIndex NewsCardList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (action != MoveNext && action != MovePrevious)
        return CardList::moveCursor(action, modifiers);
    // Tab goes from one "Read More" to the next, as from button to button; past the last it
    // leaves the list.
    const int rows = model() ? model()->rowCount() : 0;
    const int step = action == MoveNext ? 1 : -1;
    int row = currentIndex().isValid() ? currentIndex().row() : (action == MoveNext ? -1 : rows);
    for (row += step; row >= 0 && row < rows; row += step) {
        if (isCut(row))
            return model()->index(row, 0);
    }
    return currentIndex();
}

void NewsCardList::mousePressEvent(QMouseEvent* event)
{
    m_pressedLink = event->button() == Qt::LeftButton ? linkAt(event->position().toPoint()) : QString();
    CardList::mousePressEvent(event);
}

void NewsCardList::mouseReleaseEvent(QMouseEvent* event)
{
    // A link opens when it is pressed and released, as a button would.
    const QString link = linkAt(event->position().toPoint());
    const QString pressed = std::exchange(m_pressedLink, QString());
    CardList::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && !link.isEmpty() && link == pressed)
        emit linkActivated(link);
}

void NewsCardList::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    const QModelIndex index = indexAt(position);
    const bool active =
        !linkAt(position).isEmpty() || (index.isValid() && partRectOf(visualRect(index)).contains(position));
    viewport()->setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    CardList::mouseMoveEvent(event);
}

void NewsCardList::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Only "Read More" answers the keyboard, as the button did.
        if (currentIndex().isValid() && isCut(currentIndex().row()))
            emit readMoreRequested(currentIndex().row());
        event->accept();
        return;
    default:
        CardList::keyPressEvent(event);
    }
}

void NewsCardList::resizeEvent(QResizeEvent* event)
{
    // The list lays its rows out again only when its height changes; here the width decides how
    // the texts wrap, so a new width measures every card anew.
    if (event->size().width() != event->oldSize().width())
        scheduleDelayedItemsLayout();
    CardList::resizeEvent(event);
}
