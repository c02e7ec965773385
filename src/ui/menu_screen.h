#pragma once

#include "ui/screen.h"

#include <functional>

class LinkCard;

// A screen made of a scrolling column of link cards, optionally under a heading: the shape of the
// app's menus (database page, maintenance, logbook, contact).
class MenuScreen : public Screen {
    Q_OBJECT
public:
    MenuScreen(const QString& title, BackArrow backArrow, QWidget* parent = nullptr);

protected:
    // A black 18-point heading above the cards that follow.
    void addHeading(const QString& text);
    LinkCard* addCard(const QString& iconName, const QString& title, const QString& subtitle,
                      std::function<void()> action);
    // Any other widget in the column (a button that sets up the cards below it).
    void addWidget(QWidget* widget);
};
