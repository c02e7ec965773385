#include "logbook/screens/qso_card_list.h"

#include "logbook/qso_list_model.h"
#include "ui/app_theme.h"
#include "ui/material_icons.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace {

// The card's geometry in units, as the logbook's cards have always had it: a gap above and below,
// padding inside, the trailing icon at the right.
constexpr int kGap = 4;
constexpr int kRadius = 10;
constexpr int kPaddingLeft = 16;
constexpr int kPaddingRight = 12;
constexpr int kPaddingY = 10;
constexpr int kTrailingGap = 12;
constexpr int kTextSpacing = 2;
constexpr int kTitleSize = 16;
constexpr int kSubtitleSize = 14;
constexpr int kIconSize = 22;
// The pencil is a round button around its icon.
constexpr int kPencilPadding = 7;
constexpr int kPencilSize = kIconSize + 2 * kPencilPadding;

QFont titleFont()
{
    return AppTheme::font(kTitleSize, true);
}

QFont subtitleFont()
{
    return AppTheme::font(kSubtitleSize);
}

int titleHeight()
{
    static const int height = QFontMetrics(titleFont()).height();
    return height;
}

int subtitleHeight()
{
    static const int height = QFontMetrics(subtitleFont()).height();
    return height;
}

int trailingSize(QsoCardTrailing trailing)
{
    return trailing == QsoCardTrailing::EditPencil ? kPencilSize : kIconSize;
}

QRect cardRect(const QRect& itemRect)
{
    return itemRect.adjusted(0, kGap, 0, -kGap);
}

} // namespace

QsoCardDelegate::QsoCardDelegate(QsoCardTrailing trailing, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_trailing(trailing)
{
}

int QsoCardDelegate::cardHeight(QsoCardTrailing trailing)
{
    const int content = std::max(titleHeight() + kTextSpacing + subtitleHeight(), trailingSize(trailing));
    return kGap + kPaddingY + content + kPaddingY + kGap;
}

QRect QsoCardDelegate::trailingRect(const QRect& itemRect, QsoCardTrailing trailing)
{
    const QRect card = cardRect(itemRect);
    const int size = trailingSize(trailing);
    return QRect(card.right() + 1 - kPaddingRight - size, card.center().y() + 1 - size / 2, size, size);
}

QSize QsoCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), cardHeight(m_trailing));
}

void QsoCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRect(option.rect);
    CardList::paintCard(painter, option, card, kRadius);

    const bool hasTrailing =
        m_trailing == QsoCardTrailing::EditPencil || index.data(QsoListModel::CommentRole).isValid();
    const int textLeft = card.left() + kPaddingLeft;
    const int textRight = hasTrailing ? trailingRect(option.rect, m_trailing).left() - kTrailingGap
                                      : card.right() + 1 - kPaddingRight;
    const int textWidth = textRight - textLeft;
    const int contentHeight = titleHeight() + kTextSpacing + subtitleHeight();
    const int top = card.top() + (card.height() - contentHeight) / 2;

    const QFont title = titleFont();
    painter->setFont(title);
    painter->setPen(AppTheme::darkText());
    painter->drawText(QRect(textLeft, top, textWidth, titleHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(title).elidedText(index.data(QsoListModel::TitleRole).toString(),
                                                     Qt::ElideRight, textWidth));
    const QFont subtitle = subtitleFont();
    painter->setFont(subtitle);
    painter->setPen(AppTheme::subtitleGrey());
    painter->drawText(QRect(textLeft, top + titleHeight() + kTextSpacing, textWidth, subtitleHeight()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(subtitle).elidedText(index.data(QsoListModel::SubtitleRole).toString(),
                                                        Qt::ElideRight, textWidth));
    if (hasTrailing)
        paintTrailing(painter, option, index);
    painter->restore();
}

void QsoCardDelegate::paintTrailing(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex&) const
{
    const QRect area = trailingRect(option.rect, m_trailing);
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    if (m_trailing == QsoCardTrailing::CommentIcon) {
        painter->drawPixmap(area.topLeft(), MaterialIcons::pixmap(QStringLiteral("comment"), kIconSize,
                                                                  AppTheme::outlineGrey(), ratio));
        return;
    }
    const auto* list = qobject_cast<const QsoCardList*>(option.widget);
    if (list && area.contains(list->hoverPosition())) {
        QPainterPath circle;
        circle.addEllipse(QRectF(area));
        painter->fillPath(circle, QColor(0, 0, 0, 20));
    }
    painter->drawPixmap(
        area.topLeft() + QPoint(kPencilPadding, kPencilPadding),
        MaterialIcons::pixmap(QStringLiteral("edit"), kIconSize, AppTheme::primaryBlue(), ratio));
}

bool QsoCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QRect area = trailingRect(option.rect, m_trailing);
    QString tip;
    if (area.contains(event->pos())) {
        if (m_trailing == QsoCardTrailing::EditPencil) {
            tip = QStringLiteral("Edit");
        } else {
            const QVariant comment = index.data(QsoListModel::CommentRole);
            if (comment.isValid())
                tip = Qt::convertFromPlainText(comment.toString(), Qt::WhiteSpaceNormal);
        }
    }
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), tip, view->viewport(), area);
    return true;
}

QsoCardList::QsoCardList(QsoCardTrailing trailing, QWidget* parent)
    : CardList(parent)
    , m_trailing(trailing)
{
    setItemDelegate(new QsoCardDelegate(trailing, this));
    // The cards keep the gap to the screen's edges that a column of cards has.
    setViewportMargins(16, 16, 16, 0);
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
