/*
 * Draws each search result as a card with a badge on the left and a title over its lines on the
 * right. Height, tap area and painting are worked out separately but share the constants and
 * helpers below: cardSize reserves the room that paint fills, and badgeRect surrounds the spot
 * where paint puts the badge. A change to the geometry in one of them must be carried into the
 * others.
 */
#include "radiodb/screens/search_result_delegate.h"

#include "radiodb/search_result_model.h"
#include "ui/app_theme.h"
#include "ui/card_list.h"
#include "ui/material_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Card geometry in units: a gap between cards, padding inside, the badge at the left.
constexpr int kGap = 4;
constexpr int kRadius = 12;
constexpr int kPaddingX = 16;
constexpr int kPaddingY = 12;
constexpr int kBadgeSize = 32;
// The badge answers taps on a finger-sized square around it.
constexpr int kBadgeTapSize = 48;
constexpr int kTextGap = 16;
constexpr int kTitleSize = 16;
constexpr int kLineSize = 14;
constexpr int kLineSpacing = 2;

QFont titleFont()
{
    QFont font = AppTheme::font(kTitleSize);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont lineFont()
{
    return AppTheme::font(kLineSize);
}

int titleHeight()
{
    // Measured on the first call and then kept, since sizes and painting ask for it again and
    // again. A later change of the font would not be noticed.
    static const int height = QFontMetrics(titleFont()).height();
    return height;
}

int lineHeight()
{
    // The spacing is part of every line's height, so callers simply multiply by the number of
    // lines.
    static const int height = QFontMetrics(lineFont()).height() + kLineSpacing;
    return height;
}

QRect cardRect(const QRect& itemRect)
{
    // The gap is taken off above and below, so the cards of two touching items stand 8 units
    // apart.
    return itemRect.adjusted(0, kGap, 0, -kGap);
}

// A crown in a 24-unit square: three points with a ball on each, over a band.
QPainterPath crownPath()
{
    QPainterPath path;
    path.moveTo(3, 8.5);
    path.lineTo(8, 12.5);
    path.lineTo(12, 5.5);
    path.lineTo(16, 12.5);
    path.lineTo(21, 8.5);
    path.lineTo(19, 17);
    path.lineTo(5, 17);
    path.closeSubpath();
    path.addEllipse(QPointF(3, 7.5), 1.8, 1.8);
    path.addEllipse(QPointF(12, 4.3), 1.8, 1.8);
    path.addEllipse(QPointF(21, 7.5), 1.8, 1.8);
    path.addRoundedRect(QRectF(5, 18.3, 14, 2.4), 0.8, 0.8);
    // The balls overlap the points they sit on. The default odd-even rule would leave holes there;
    // with winding, shapes drawn in the same direction merge.
    path.setFillRule(Qt::WindingFill);
    return path;
}

} // namespace

SearchResultDelegate::SearchResultDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QSize SearchResultDelegate::cardSize(int lineCount, int width)
{
    // The badge sets the least height. With a title 20 high and two lines of 18, the content is 56
    // and the item 56 + 32 = 88; with the title alone, the badge's 32 wins and the item is 64.
    const int content = std::max(kBadgeSize, titleHeight() + lineCount * lineHeight());
    return QSize(width, kGap + kPaddingY + content + kPaddingY + kGap);
}

// Shares its centre with the painted badge, 32 units from the card's left edge. The 48-unit square
// therefore starts 8 units inside the card and reaches 8 units past the badge on each side.
QRect SearchResultDelegate::badgeRect(const QRect& itemRect)
{
    const QRect card = cardRect(itemRect);
    const int centreX = card.left() + kPaddingX + kBadgeSize / 2;
    const int centreY = card.center().y();
    return QRect(centreX - kBadgeTapSize / 2, centreY - kBadgeTapSize / 2, kBadgeTapSize, kBadgeTapSize);
}

QSize SearchResultDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A SearchResultModel gives one line count for all rows, so they come out equally high. With
    // another model, the row's own lines are counted.
    const auto* model = qobject_cast<const SearchResultModel*>(index.model());
    // A card has a handful of lines: the count always fits an int.
    const int lineCount =
        int(model ? model->lineCount() : index.data(SearchResultModel::LinesRole).toStringList().size());
    return cardSize(lineCount, option.rect.width());
}

void SearchResultDelegate::paintBadge(QPainter* painter, const QRectF& square, SearchResultCard::Badge badge)
{
    using SearchResultCard::Badge;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    switch (badge) {
    case Badge::AwardMedal:
        painter->setFont(MaterialIcons::font(int(square.height())));
        painter->setPen(AppTheme::crownAmber());
        painter->drawText(square, Qt::AlignCenter, MaterialIcons::glyph(QStringLiteral("military_tech")));
        break;
    case Badge::BlueCrown:
    case Badge::BrownCrown:
    case Badge::AmberCrown: {
        // The icon font has no crown; this one is drawn to the font's 24-unit grid.
        const QColor colour = badge == Badge::BlueCrown    ? AppTheme::primaryBlue()
                              : badge == Badge::BrownCrown ? AppTheme::crownBrown()
                                                           : AppTheme::crownAmber();
        // Maps the 24-unit grid onto the square: for a 32-unit badge everything grows by 4/3. The
        // restore() at the end undoes it.
        painter->translate(square.topLeft());
        painter->scale(square.width() / 24.0, square.height() / 24.0);
        painter->fillPath(crownPath(), colour);
        break;
    }
    case Badge::IdentityBadge: {
        // The outlined form of the font's identity badge: its shape stroked, not filled.
        QPainterPath outline;
        const QFont font = MaterialIcons::font(int(square.height()));
        const QString glyph = MaterialIcons::glyph(QStringLiteral("badge"));
        outline.addText(0, 0, font, glyph);
        // Text is added on its baseline at the origin, so the shape is moved by the centre of its
        // own bounds to sit in the middle of the square.
        outline.translate(square.center() - outline.boundingRect().center());
        // The stroke grows with the badge: 2 units wide at a size of 32.
        painter->setPen(QPen(AppTheme::blueAccent(), square.height() / 16.0));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(outline);
        break;
    }
    }
    painter->restore();
}

void SearchResultDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    CardList::paintCard(painter, option, cardRect(option.rect), kRadius);
    const QRectF card = QRectF(cardRect(option.rect)).adjusted(0.5, 0.5, -0.5, -0.5);

    const auto badge = SearchResultCard::Badge(index.data(SearchResultModel::BadgeRole).toInt());
    const QRectF badgeSquare(card.left() + kPaddingX, card.center().y() - kBadgeSize / 2.0, kBadgeSize,
                             kBadgeSize);
    paintBadge(painter, badgeSquare, badge);

    const int textLeft = int(card.left()) + kPaddingX + kBadgeSize + kTextGap;
    // For an item 360 wide at x = 0, the text starts at 64 and ends 16 before the card's edge at
    // 359, which leaves 279 units.
    const int textWidth = int(card.right()) - kPaddingX - textLeft;
    const QStringList lines = index.data(SearchResultModel::LinesRole).toStringList();
    const int contentHeight = titleHeight() + int(lines.size()) * lineHeight();
    // Title and lines are centred as one block, using the same sum as cardSize. A row with fewer
    // lines than its height allows for thus stays in the middle.
    int y = int(card.center().y()) - contentHeight / 2;

    const QFont title = titleFont();
    painter->setFont(title);
    painter->setPen(AppTheme::darkText());
    // Text too long for the width ends in an ellipsis instead of being cut off or wrapping, which
    // keeps the fixed line heights valid.
    const QString titleText = QFontMetrics(title).elidedText(
        index.data(SearchResultModel::TitleRole).toString(), Qt::ElideRight, textWidth);
    painter->drawText(QRect(textLeft, y, textWidth, titleHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                      titleText);
    y += titleHeight();

    const QFont font = lineFont();
    const QFontMetrics metrics(font);
    painter->setFont(font);
    painter->setPen(AppTheme::subtitleGrey());
    for (const QString& line : lines) {
        painter->drawText(QRect(textLeft, y, textWidth, lineHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(line, Qt::ElideRight, textWidth));
        y += lineHeight();
    }
    painter->restore();
}
