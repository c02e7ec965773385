/*
 * Draws a logbook row as a card straight onto the list's viewport, with no widget per row. The
 * constants and the sizes in Measures feed cardHeight, cardRect and trailingRect, and painting,
 * tool tips and the list's own tap and hover areas all take their rectangles from these. A change
 * to the geometry therefore belongs in those functions, or the drawn icon and the area that reacts
 * to it drift apart. Texts come from the model by role while a card is painted or a tool tip is
 * asked for.
 */
#include "logbook/screens/qso_card_delegate.h"

#include "logbook/qso_list_model.h"
#include "logbook/screens/qso_card_list.h"
#include "platform/long_text.h"
#include "ui/app_theme.h"
#include "ui/material_icons.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QToolTip>

namespace {

// The card's geometry in units, as the logbook's cards have always had it: a gap above and below,
// padding inside, the trailing icon at the right.
constexpr int kGap = 4;
// The screen's margin beside the cards; their shadows fall into it.
constexpr int kSide = 16;
constexpr int kRadius = 10;
constexpr int kElevation = 3;
constexpr int kPaddingLeft = 16;
constexpr int kPaddingRight = 12;
constexpr int kPaddingY = 10;
constexpr int kTrailingGap = 12;
constexpr int kTextSpacing = 2;
constexpr int kTitleSize = 16;
constexpr int kSubtitleSize = 14;
// With the 7 units of padding in kPencilStyle the pencil's button comes to 22 + 2 * 7 = 36 across,
// and the radius of 18 there is half of that, which makes it round. Change the three together,
// along with the radius in paintTrailing.
constexpr int kIconSize = 22;
// The pencil is a round tool button around its icon.
const QString kPencilStyle =
    QStringLiteral("QToolButton { border: none; border-radius: 18px; padding: 7px; }");

QFont titleFont()
{
    return AppTheme::font(kTitleSize, true);
}

QFont subtitleFont()
{
    return AppTheme::font(kSubtitleSize);
}

// The sizes the cards' labels and the pencil's tool button take in this style, measured once on
// real widgets: painted cards then line up with every other card of the app to the pixel.
struct Measures {
    int titleHeight;
    int subtitleHeight;
    QSize pencil;
};

// The text does not affect the result as long as it stays on one line: the height follows from the
// font and the style.
int labelHeight(const QFont& font)
{
    QLabel label(QStringLiteral("Ag"));
    label.setFont(font);
    return label.sizeHint().height();
}

const Measures& measures()
{
    // Measured on first use and not at program start, because widgets need a running QApplication.
    // The first call must come from the GUI thread for the same reason.
    static const Measures measured = [] {
        QToolButton pencil;
        pencil.setIcon(MaterialIcons::icon(QStringLiteral("edit"), AppTheme::primaryBlue(), kIconSize));
        pencil.setIconSize(QSize(kIconSize, kIconSize));
        pencil.setAutoRaise(true);
        pencil.setStyleSheet(kPencilStyle);
        return Measures{labelHeight(titleFont()), labelHeight(subtitleFont()), pencil.sizeHint()};
    }();
    return measured;
}

int titleHeight()
{
    return measures().titleHeight;
}

int subtitleHeight()
{
    return measures().subtitleHeight;
}

QSize trailingSize(QsoCardTrailing trailing)
{
    return trailing == QsoCardTrailing::EditPencil ? measures().pencil : QSize(kIconSize, kIconSize);
}

} // namespace

QsoCardDelegate::QsoCardDelegate(QsoCardTrailing trailing, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_trailing(trailing)
{
}

// The taller of the text block and the trailing part sets the height. With lines of 20 and 17 the
// text takes 20 + 2 + 17 = 39, more than the comment icon's 22, so the item is 39 + 2 * 10 + 2 * 4
// = 67 high.
int QsoCardDelegate::cardHeight(QsoCardTrailing trailing)
{
    const int content =
        std::max(titleHeight() + kTextSpacing + subtitleHeight(), trailingSize(trailing).height());
    return kGap + kPaddingY + content + kPaddingY + kGap;
}

QRect QsoCardDelegate::trailingRect(const QRect& itemRect, QsoCardTrailing trailing)
{
    const QRect card = cardRect(itemRect);
    const QSize size = trailingSize(trailing);
    const int content = card.height() - 2 * kPaddingY;
    // QRect::right() is the last column inside the rectangle, hence the + 1. For an item of 400 by
    // 67 at the origin the card spans x 16 to 383 and is 59 high: the comment icon's left is 384 -
    // 12 - 22 = 350 and its top 4 + 10 + (39 - 22) / 2 = 22.
    return QRect(card.right() + 1 - kPaddingRight - size.width(),
                 card.top() + kPaddingY + (content - size.height()) / 2, size.width(), size.height());
}

QRect QsoCardDelegate::cardRect(const QRect& itemRect)
{
    return itemRect.adjusted(kSide, kGap, -kSide, -kGap);
}

QSize QsoCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The index is not consulted, so laying out a long list makes no card texts.
    return QSize(option.rect.width(), cardHeight(m_trailing));
}

void QsoCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRect(option.rect);
    CardList::paintCard(painter, option, card, kRadius, kElevation);

    // The pencil is on every card, while the icon depends on the role being valid, not on its text
    // being non-empty. The order of the test spares the edit list the comment lookup.
    const bool hasTrailing =
        m_trailing == QsoCardTrailing::EditPencil || index.data(QsoListModel::CommentRole).isValid();
    const int textLeft = card.left() + kPaddingLeft;
    // The text gives way to the trailing part. In a card spanning x 16 to 383 it starts at 32 and
    // ends at 372 without an icon, or at 350 - 12 = 338 with one.
    const int textRight = hasTrailing ? trailingRect(option.rect, m_trailing).left() - kTrailingGap
                                      : card.right() + 1 - kPaddingRight;
    const int textWidth = textRight - textLeft;
    const int top = card.top() + kPaddingY;
    // A pencil taller than the two lines leaves room that goes between them, as a layout of the
    // two labels gives it.
    const int spare = card.height() - 2 * kPaddingY - (titleHeight() + kTextSpacing + subtitleHeight());

    const QFont title = titleFont();
    painter->setFont(title);
    painter->setPen(AppTheme::darkText());
    // Elided with the metrics of the very font the painter holds; with another font the text could
    // be cut off or shortened too early.
    painter->drawText(QRect(textLeft, top, textWidth, titleHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(title).elidedText(index.data(QsoListModel::TitleRole).toString(),
                                                     Qt::ElideRight, textWidth));
    const QFont subtitle = subtitleFont();
    painter->setFont(subtitle);
    painter->setPen(AppTheme::subtitleGrey());
    painter->drawText(
        QRect(textLeft, top + titleHeight() + kTextSpacing + spare, textWidth, subtitleHeight()),
        Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(subtitle).elidedText(index.data(QsoListModel::SubtitleRole).toString(), Qt::ElideRight,
                                          textWidth));
    if (hasTrailing)
        paintTrailing(painter, option, index);
    painter->restore();
}

void QsoCardDelegate::paintTrailing(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex&) const
{
    const QRect area = trailingRect(option.rect, m_trailing);
    // The pixmap is asked for at the device's pixel ratio so that it stays sharp on a scaled
    // display; without a device 1.0 serves.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    if (m_trailing == QsoCardTrailing::CommentIcon) {
        painter->drawPixmap(area.topLeft(), MaterialIcons::pixmap(QStringLiteral("comment"), kIconSize,
                                                                  AppTheme::outlineGrey(), ratio));
        return;
    }
    // The cursor position is known only to a QsoCardList; in another view the cast gives null and
    // the pencil is drawn without its hover circle. Both the position and the area are in viewport
    // coordinates.
    const auto* list = qobject_cast<const QsoCardList*>(option.widget);
    if (list && area.contains(list->hoverPosition())) {
        QPainterPath circle;
        circle.addRoundedRect(QRectF(area), 18, 18);
        painter->fillPath(circle, QColor(0, 0, 0, 20));
    }
    // The area is the whole button, so the icon is centred in it: a button 36 wide leaves (36 -
    // 22) / 2 = 7 on each side.
    painter->drawPixmap(
        area.topLeft() + QPoint((area.width() - kIconSize) / 2, (area.height() - kIconSize) / 2),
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
            // Tool tips interpret text that looks like rich text. The conversion escapes the
            // comment, so that "<b>" shows as typed, and lets long lines wrap.
            const QVariant comment = index.data(QsoListModel::CommentRole);
            // A tool tip lays out all it is given: a long comment shows its start, the dialog the rest.
            if (comment.isValid())
                tip = Qt::convertFromPlainText(LongText::preview(comment.toString()), Qt::WhiteSpaceNormal);
        }
    }
    // Away from the trailing part, or on a card without a comment, a tip still showing is taken
    // down. Passing the area makes Qt hide the tip once the cursor leaves it; the area is relative
    // to the viewport, which is why that widget is passed along.
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), tip, view->viewport(), area);
    return true;
}
