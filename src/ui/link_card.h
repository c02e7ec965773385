#pragma once

#include "ui/clickable_card.h"

class QLabel;

// One menu entry: a clickable card holding a row with a black icon, a title and a subtitle.
class LinkCard : public ClickableCard {
    Q_OBJECT
public:
    LinkCard(const QString& iconName, const QString& title, const QString& subtitle,
             QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;

private:
    QLabel* m_title;
    QLabel* m_subtitle;
};
