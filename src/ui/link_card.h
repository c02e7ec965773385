#pragma once

#include "ui/clickable_card.h"

class QColor;
class QLabel;

// One menu entry: a clickable card holding a row with a black icon, a title and a subtitle.
class LinkCard : public ClickableCard {
    Q_OBJECT
public:
    LinkCard(const QString& iconName, const QString& title, const QString& subtitle,
             QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;
    // Shows another icon, or the same in a colour that says something (found, missing).
    void setIcon(const QString& iconName, const QColor& colour);
    // A line under the subtitle saying how the entry stands (a choice in force); hidden when empty.
    void setNote(const QString& note);
    QString note() const;

private:
    QLabel* m_icon;
    QLabel* m_title;
    QLabel* m_subtitle;
    QLabel* m_note;
};
