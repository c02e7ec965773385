#pragma once

#include "ui/link_card.h"

#include <QString>
#include <QWidget>

// The link card under the widget with this title, and this subtitle when one is given; nullptr
// when there is none.
inline LinkCard* cardTitled(const QWidget* within, const QString& title, const QString& subtitle = {})
{
    for (LinkCard* card : within->findChildren<LinkCard*>()) {
        if (card->title() == title && (subtitle.isEmpty() || card->subtitle() == subtitle))
            return card;
    }
    return nullptr;
}
