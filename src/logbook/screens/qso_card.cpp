/*
 * Lays out one contact as a title above a subtitle, with room for a widget at the right. The
 * constructor fills the row with the text column, and setTrailing appends to that same row, so the
 * widget lands after the texts.
 */
#include "logbook/screens/qso_card.h"

#include "ui/app_theme.h"
#include "ui/plain_label.h"
#include "ui/text_colour.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kGap = 4;
} // namespace

QsoCard::QsoCard(const QString& title, const QString& subtitle, QWidget* parent)
    : ClickableCard(10, 3, QMargins(0, kGap, 0, kGap), parent)
    , m_row(new QHBoxLayout(this))
    , m_title(plainLabel(title))
    , m_subtitle(plainLabel(subtitle))
{
    // The card is one clickable unit, so it carries both texts for screen readers itself.
    setAccessibleName(title);
    setAccessibleDescription(subtitle);

    m_title->setObjectName(QStringLiteral("qsoCardTitle"));
    m_title->setFont(AppTheme::font(16, true));
    setTextColour(m_title, AppTheme::darkText());
    m_subtitle->setObjectName(QStringLiteral("qsoCardSubtitle"));
    m_subtitle->setFont(AppTheme::font(14));
    setTextColour(m_subtitle, AppTheme::subtitleGrey());

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    m_row->setContentsMargins(16, 10, 12, 10);
    m_row->setSpacing(12);
    // The stretch of 1 gives the texts all spare width, which pushes a trailing widget to the
    // right edge.
    m_row->addLayout(texts, 1);
}

QString QsoCard::title() const
{
    return m_title->text();
}

QString QsoCard::subtitle() const
{
    return m_subtitle->text();
}

void QsoCard::setTrailing(QWidget* widget)
{
    m_row->addWidget(widget, 0, Qt::AlignVCenter);
}
