/*
 * Lays out one winner as a star beside two lines of text. Everything happens in the constructor,
 * which reads the winner and keeps no reference to it, so changed data needs a new card.
 */
#include "foxhunt/screens/winner_card.h"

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
constexpr int kGap = 6;
constexpr int kStarSize = 28;
} // namespace

WinnerCard::WinnerCard(const Foxhunt::Winner& winner, QWidget* parent)
    : Card(kRadius, kElevation, QMargins(0, kGap, 0, kGap), parent)
{
    setObjectName(QStringLiteral("winnerCard"));
    setAccessibleName(winner.callsign);
    auto* star = plainLabel();
    star->setObjectName(QStringLiteral("winnerStar"));
    // The star says nothing about the winner; the card's accessible name already carries the
    // callsign.
    Accessibility::hideDecoration(star);
    star->setFixedSize(kStarSize, kStarSize);
    star->setPixmap(MaterialIcons::pixmap(QStringLiteral("star"), kStarSize, AppTheme::crownAmber(),
                                          devicePixelRatioF()));

    auto* callsign = plainLabel(winner.callsign);
    callsign->setObjectName(QStringLiteral("winnerCallsign"));
    callsign->setFont(AppTheme::font(16, true));
    setTextColour(callsign, AppTheme::darkText());
    auto* subtitle = plainLabel(subtitleOf(winner));
    subtitle->setObjectName(QStringLiteral("winnerSubtitle"));
    subtitle->setFont(AppTheme::font(14));
    subtitle->setWordWrap(true);
    setTextColour(subtitle, AppTheme::subtitleGrey());

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(callsign);
    texts->addWidget(subtitle);
    // Installing the row on the card makes the card the parent of the labels, which then go with
    // it.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(20);
    row->addWidget(star, 0, Qt::AlignVCenter);
    // Only the texts stretch, so they take the width left beside the star.
    row->addLayout(texts, 1);
}

// The separator is fixed: "73" and "05-03-2025" give "73 - 05-03-2025", and an empty comment still
// leaves " - 05-03-2025".
QString WinnerCard::subtitleOf(const Foxhunt::Winner& winner)
{
    return winner.comment + QStringLiteral(" - ") + winner.date;
}
