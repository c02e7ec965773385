/*
 * Builds a menu page by appending headings, cards and other widgets to the inherited scrolling
 * body, so they stand in the order of the calls.
 */
#include "ui/menu_screen.h"

#include "ui/app_theme.h"
#include "ui/link_card.h"
#include "ui/plain_label.h"
#include "ui/scroll_column.h"
#include "ui/text_colour.h"

#include <QLabel>

MenuScreen::MenuScreen(const QString& title, BackArrow backArrow, QWidget* parent)
    : Screen(title, backArrow, parent)
{
}

void MenuScreen::addHeading(const QString& text)
{
    auto* heading = plainLabel(text);
    heading->setFont(AppTheme::font(18));
    heading->setWordWrap(true);
    heading->setContentsMargins(0, 0, 0, 8);
    setTextColour(heading, Qt::black);
    scrollingBody()->addWidget(heading);
}

LinkCard* MenuScreen::addCard(const QString& iconName, const QString& title, const QString& subtitle,
                              std::function<void()> action)
{
    auto* card = new LinkCard(iconName, title, subtitle);
    // The action moves into the connection, which ends with the card or this screen. It is called
    // without a check, so it must not be empty.
    connect(card, &LinkCard::activated, this, [action = std::move(action)] { action(); });
    scrollingBody()->addWidget(card);
    return card;
}

void MenuScreen::addWidget(QWidget* widget)
{
    scrollingBody()->addWidget(widget);
}
