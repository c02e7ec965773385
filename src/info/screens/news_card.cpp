/*
 * Shows one news item as a card whose sign and header colour follow the item's urgent flag. The
 * constructor stacks the header row, the subline and the widget from _buildNewsContent(), which
 * chooses between the whole text with links and a cut preview above a button. The card opens
 * nothing itself: it passes a link or a press of the button on as a signal.
 */
#include "info/screens/news_card.h"

#include "info/news_content.h"
#include "info/screens/news_text.h"
#include "ui/app_theme.h"
#include "ui/material_icons.h"
#include "ui/plain_label.h"
#include "ui/text_colour.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kRadius = 12;
constexpr int kElevation = 4;
} // namespace

NewsCard::NewsCard(const NewsItem& item, QWidget* parent)
    : Card(kRadius, kElevation, QMargins(0, 8, 0, 8), parent)
    , m_item(item)
{
    setObjectName(QStringLiteral("newsCard"));
    auto* sign = plainLabel();
    sign->setObjectName(item.urgent ? QStringLiteral("urgentSign") : QStringLiteral("infoSign"));
    sign->setPixmap(MaterialIcons::pixmap(item.urgent ? QStringLiteral("warning") : QStringLiteral("info"),
                                          24, item.urgent ? AppTheme::red() : AppTheme::primaryBlue(),
                                          devicePixelRatioF()));
    sign->setFixedSize(24, 24);
    auto* header = textLabel(item.header, 18, item.urgent ? AppTheme::red() : Qt::black, true);
    header->setObjectName(QStringLiteral("newsHeader"));
    header->setWordWrap(true);
    auto* headerRow = new QHBoxLayout;
    headerRow->setSpacing(10);
    // Aligned to the top, the sign stays beside the first line when the header wraps.
    headerRow->addWidget(sign, 0, Qt::AlignTop);
    headerRow->addWidget(header, 1);

    auto* subline =
        textLabel(item.category + QStringLiteral(" • ") + item.date, 14, AppTheme::unselectedGrey());
    subline->setObjectName(QStringLiteral("newsSubline"));
    subline->setWordWrap(true);

    auto* column = new QVBoxLayout(this);
    // The 8 repeats the top and bottom margins passed to Card, so the contents start 22 from the
    // widget's edge, 14 beyond that margin.
    column->setContentsMargins(16, 8 + 14, 16, 8 + 14);
    column->setSpacing(8);
    column->addLayout(headerRow);
    column->addWidget(subline);
    column->addWidget(_buildNewsContent(item.news));
}

// The returned widget has no parent yet; the caller must add it to a layout, through which the
// card comes to own it.
QWidget* NewsCard::_buildNewsContent(const QString& text)
{
    // The same test decides on the text and the button, so "Read More" appears only when the text
    // doesn't fit.
    if (NewsContent::fitsPreview(text)) {
        auto* whole = new NewsText(NewsContent::splitLinks(text));
        connect(whole, &NewsText::linkActivated, this, &NewsCard::linkActivated);
        return whole;
    }
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // No link signal is connected for the preview; links can be followed only where the whole text
    // shows.
    auto* preview = textLabel(NewsContent::preview(text), 16, Qt::black);
    preview->setObjectName(QStringLiteral("newsPreview"));
    preview->setWordWrap(true);
    auto* readMore = new QPushButton(QStringLiteral("Read More"));
    readMore->setObjectName(QStringLiteral("readMore"));
    readMore->setCursor(Qt::PointingHandCursor);
    readMore->setFlat(true);
    readMore->setFont(AppTheme::font(16, true));
    // Without border and padding the words line up with the left edge of the preview above.
    readMore->setStyleSheet(
        QStringLiteral("QPushButton { border: none; padding: 0; color: %1; text-align: left; }")
            .arg(AppTheme::primaryBlue().name()));
    // The signal carries no text; a receiver can get the full news from item().
    connect(readMore, &QPushButton::clicked, this, &NewsCard::readMoreRequested);
    column->addWidget(preview);
    // Left alignment keeps the button at its own width; stretched across the column, the empty
    // space beside the words would take clicks too.
    column->addWidget(readMore, 0, Qt::AlignLeft);
    return content;
}
