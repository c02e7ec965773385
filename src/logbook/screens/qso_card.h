#pragma once

#include "ui/clickable_card.h"

class QHBoxLayout;
class QLabel;

// One stored contact in a list: a title, a subtitle and, at the right, an optional small widget
// (an icon or a button); clickable like every card of the app.
class QsoCard : public ClickableCard {
    Q_OBJECT
public:
    QsoCard(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;
    void setTrailing(QWidget* widget);

private:
    QHBoxLayout* m_row;
    QLabel* m_title;
    QLabel* m_subtitle;
};
