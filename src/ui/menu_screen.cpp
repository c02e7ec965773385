#include "ui/menu_screen.h"

#include "ui/app_theme.h"
#include "ui/link_card.h"
#include "ui/plain_label.h"
#include "ui/scroll_column.h"
#include "ui/text_colour.h"

#include <QLabel>
#include <QVBoxLayout>

MenuScreen::MenuScreen(const QString& title, BackArrow backArrow, QWidget* parent)
    : Screen(title, backArrow, parent)
    , m_column(new ScrollColumn)
{
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_column);
    m_column->column()->addStretch(1);
}

void MenuScreen::addHeading(const QString& text)
{
    auto* heading = plainLabel(text);
    heading->setFont(AppTheme::font(18));
    heading->setWordWrap(true);
    heading->setContentsMargins(0, 0, 0, 8);
    setTextColour(heading, Qt::black);
    m_column->column()->insertWidget(m_column->column()->count() - 1, heading);
}

LinkCard* MenuScreen::addCard(const QString& iconName, const QString& title, const QString& subtitle,
                              std::function<void()> action)
{
    auto* card = new LinkCard(iconName, title, subtitle);
    connect(card, &LinkCard::activated, this, [action = std::move(action)] { action(); });
    m_column->column()->insertWidget(m_column->column()->count() - 1, card);
    return card;
}

void MenuScreen::addWidget(QWidget* widget)
{
    m_column->column()->insertWidget(m_column->column()->count() - 1, widget);
}
