#include "info/screens/news_card_delegate.h"

#include "info/news_content.h"
#include "info/news_list_model.h"
#include "info/screens/news_text.h"
#include "ui/app_theme.h"
#include "ui/card_list.h"
#include "ui/material_icons.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionFocusRect>
#include <QTextDocument>
#include <cmath>

namespace {

// The card's geometry in units, as the news cards have always had it: the column's margin around
// the list, a gap above and below each card (its shadow falls into it), padding inside, the sign
// beside the header, and the parts one below the other.
constexpr int kListMargin = 16;
constexpr int kCardGap = 8;
constexpr int kRadius = 12;
constexpr int kElevation = 4;
constexpr int kPaddingX = 16;
constexpr int kPaddingY = 22;
constexpr int kSpacing = 8;
constexpr int kSignSize = 24;
constexpr int kSignGap = 10;
constexpr int kReadMoreGap = 6;
// A plain label's wrapped text; for its height the vertical centring is left out, as QLabel does.
constexpr int kLabelFlags =
    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs | Qt::TextWordWrap | Qt::TextForceLeftToRight;
constexpr int kMeasureFlags = Qt::AlignLeft | Qt::TextExpandTabs | Qt::TextWordWrap;
const QString kReadMore = QStringLiteral("Read More");

QFont headerFont()
{
    return AppTheme::font(18, true);
}

QFont sublineFont()
{
    return AppTheme::font(14);
}

QFont textFont()
{
    return AppTheme::font(16);
}

QFont readMoreFont()
{
    return AppTheme::font(16, true);
}

// The height a word-wrapped label of the font takes for the text at the width.
int labelHeight(const QFont& font, int width, const QString& text)
{
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, 2000), kMeasureFlags, text).height();
}

// "Read More" was a flat borderless button; its size is measured once on one, so that the cards
// keep their height to the pixel.
QSize readMoreSize()
{
    static const QSize measured = [] {
        QPushButton button(kReadMore);
        button.setFlat(true);
        button.setFont(readMoreFont());
        button.setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; }"));
        return button.sizeHint();
    }();
    return measured;
}

void drawLabel(QPainter* painter, const QRect& rect, const QFont& font, const QColor& colour,
               const QString& text, int flags = kLabelFlags)
{
    painter->setFont(font);
    painter->setPen(colour);
    painter->drawText(rect, flags, text);
}

} // namespace

NewsCardDelegate::Layout NewsCardDelegate::layout(const QRect& itemRect, const QModelIndex& index)
{
    Layout at;
    const bool first = index.row() == 0;
    const bool last = index.row() == index.model()->rowCount() - 1;
    const int cardTop = itemRect.top() + (first ? kListMargin : 0) + kCardGap;
    const int cardLeft = itemRect.left() + kListMargin;
    const int cardWidth = itemRect.width() - 2 * kListMargin;
    const int left = cardLeft + kPaddingX;
    const int width = cardWidth - 2 * kPaddingX;
    int y = cardTop + kPaddingY;

    // The sign keeps to the top of the header's row; the header fills the row beside it.
    const int headerWidth = width - kSignSize - kSignGap;
    const int rowHeight = std::max(
        kSignSize, labelHeight(headerFont(), headerWidth, index.data(NewsListModel::HeaderRole).toString()));
    at.sign = QRect(left, y, kSignSize, kSignSize);
    at.header = QRect(left + kSignSize + kSignGap, y, headerWidth, rowHeight);
    y += rowHeight + kSpacing;

    at.subline = QRect(left, y, width,
                       labelHeight(sublineFont(), width, index.data(NewsListModel::SublineRole).toString()));
    y += at.subline.height() + kSpacing;

    const QVariant preview = index.data(NewsListModel::PreviewRole);
    if (preview.isValid()) {
        at.text = QRect(left, y, width, labelHeight(textFont(), width, preview.toString()));
        at.readMore = QRect(QPoint(left, at.text.bottom() + 1 + kReadMoreGap), readMoreSize());
        y = at.readMore.bottom() + 1;
    } else {
        at.text = QRect(left, y, width, int(std::ceil(wholeText(index, width)->size().height())));
        y = at.text.bottom() + 1;
    }
    at.card = QRect(cardLeft, cardTop, cardWidth, y + kPaddingY - cardTop);
    at.height = at.card.bottom() + 1 + kCardGap + (last ? kListMargin : 0) - itemRect.top();
    return at;
}

std::unique_ptr<QTextDocument> NewsCardDelegate::wholeText(const QModelIndex& index, int width,
                                                           QList<int>* linkStarts)
{
    auto document = std::make_unique<QTextDocument>();
    const QList<int> starts =
        writeNewsText(*document, NewsContent::splitLinks(index.data(NewsListModel::NewsRole).toString()));
    if (linkStarts)
        *linkStarts = starts;
    document->setTextWidth(width);
    return document;
}

QSize NewsCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A row is as wide as the list shows it, and its texts wrap at that width.
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const int width = view ? view->viewport()->width() : option.rect.width();
    return QSize(width, layout(QRect(0, 0, width, 0), index).height);
}

void NewsCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const Layout at = layout(option.rect, index);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The card itself neither lights up under the pointer nor takes the focus outline: its one
    // part that does anything, "Read More", shows the focus.
    QStyleOptionViewItem plain = option;
    plain.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    CardList::paintCard(painter, plain, at.card, kRadius, kElevation);
    // The texts are drawn as the labels and the text box drew them, without shape antialiasing
    // (a link's underline would blur).
    painter->setRenderHint(QPainter::Antialiasing, false);

    const bool urgent = index.data(NewsListModel::UrgentRole).toBool();
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(at.sign.topLeft(),
                        MaterialIcons::pixmap(urgent ? QStringLiteral("warning") : QStringLiteral("info"),
                                              kSignSize, urgent ? AppTheme::red() : AppTheme::primaryBlue(),
                                              ratio));
    drawLabel(painter, at.header, headerFont(), urgent ? AppTheme::red() : QColor(Qt::black),
              index.data(NewsListModel::HeaderRole).toString());
    drawLabel(painter, at.subline, sublineFont(), AppTheme::unselectedGrey(),
              index.data(NewsListModel::SublineRole).toString());

    const QVariant preview = index.data(NewsListModel::PreviewRole);
    if (preview.isValid()) {
        drawLabel(painter, at.text, textFont(), Qt::black, preview.toString());
        drawLabel(painter, at.readMore, readMoreFont(), AppTheme::primaryBlue(), kReadMore,
                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic);
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.state = option.state;
            focus.direction = option.direction;
            focus.palette = option.palette;
            focus.fontMetrics = option.fontMetrics;
            focus.rect = at.readMore;
            focus.backgroundColor = Qt::white;
            const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
        }
    } else {
        const std::unique_ptr<QTextDocument> text = wholeText(index, at.text.width());
        painter->translate(at.text.topLeft());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, 0, at.text.width(), at.text.height());
        text->documentLayout()->draw(painter, context);
    }
    painter->restore();
}
