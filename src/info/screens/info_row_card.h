#pragma once

#include "ui/card.h"

class QLabel;

// A card holding one list row that only informs: a black icon, a title and a text below it.
class InfoRowCard : public Card {
    Q_OBJECT
public:
    InfoRowCard(const QString& iconName, const QString& title, QWidget* parent = nullptr);

    QString title() const;
    QString text() const;
    void setText(const QString& text);

private:
    QLabel* m_title;
    QLabel* m_text;
};
