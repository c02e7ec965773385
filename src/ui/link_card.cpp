/*
 * Arranges an icon beside a column of title, subtitle and note on a clickable card. The labels
 * hold the state themselves: the getters read their texts back, and an empty subtitle or note is
 * hidden rather than shown as a blank line. Activation comes from the base class, so nothing here
 * handles input.
 */
#include "ui/link_card.h"

#include "ui/accessibility.h"
#include "ui/app_theme.h"
#include "ui/material_icons.h"
#include "ui/plain_label.h"
#include "ui/text_colour.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kRadius = 12;
constexpr int kElevation = 5;
// Goes above and below the card as its outer margin, with none at the sides.
constexpr int kGap = 8;
} // namespace

LinkCard::LinkCard(const QString& iconName, const QString& title, const QString& subtitle, QWidget* parent)
    : ClickableCard(kRadius, kElevation, QMargins(0, kGap, 0, kGap), parent)
    , m_icon(plainLabel())
    , m_title(plainLabel(title))
    , m_subtitle(plainLabel(subtitle))
    , m_note(plainLabel())
{
    // Assistive technology gets the texts from the card itself, which is what takes the focus, so
    // the icon is hidden from it as decoration.
    setAccessibleName(title);
    setAccessibleDescription(subtitle);

    m_icon->setObjectName(QStringLiteral("linkCardIcon"));
    Accessibility::hideDecoration(m_icon);
    m_icon->setFixedSize(24, 24);
    setIcon(iconName, Qt::black);

    m_title->setFont(AppTheme::font(16));
    m_title->setObjectName(QStringLiteral("linkCardTitle"));
    m_subtitle->setFont(AppTheme::font(14));
    m_subtitle->setObjectName(QStringLiteral("linkCardSubtitle"));
    m_subtitle->setWordWrap(true);
    // A one-line entry (a contact target, say) has no subtitle to leave room for.
    m_subtitle->setHidden(subtitle.isEmpty());
    setTextColour(m_subtitle, AppTheme::subtitleGrey());
    setTextColour(m_title, AppTheme::darkText());

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    m_note->setObjectName(QStringLiteral("linkCardNote"));
    m_note->setFont(AppTheme::font(13, true));
    m_note->setWordWrap(true);
    // The note starts empty and so hidden; setNote() brings it up.
    m_note->hide();
    setTextColour(m_note, AppTheme::blueAccent());
    texts->addWidget(m_note);

    // The labels were made without a parent and become the card's children once their layouts are
    // part of this one.
    auto* row = new QHBoxLayout(this);
    // The texts start 16 + 24 + 24 = 64 units from the left of the layout's area: margin, icon,
    // spacing.
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(24);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
}

QString LinkCard::title() const
{
    return m_title->text();
}

QString LinkCard::subtitle() const
{
    return m_subtitle->text();
}

void LinkCard::setIcon(const QString& iconName, const QColor& colour)
{
    // The pixmap is made for the screen's current pixel ratio, so that the 24 units stay sharp.
    m_icon->setPixmap(MaterialIcons::pixmap(iconName, 24, colour, devicePixelRatioF()));
}

void LinkCard::setNote(const QString& note)
{
    m_note->setText(note);
    m_note->setHidden(note.isEmpty());
}

QString LinkCard::note() const
{
    return m_note->text();
}
