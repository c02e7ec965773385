#include "ui/bottom_navigation_bar.h"

#include "ui/app_theme.h"
#include "ui/material_icons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

BottomNavigationBar::BottomNavigationBar(const QList<Item>& items, QWidget* parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("bottomNavigationBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(0);
    m_group->setExclusive(true);

    const QString style =
        QStringLiteral("QToolButton { border: none; background: transparent; color: %1; }"
                       "QToolButton:checked { color: %2; font-weight: bold; }"
                       "QToolButton:hover { background: rgba(68, 138, 255, 20); }"
                       "QToolButton:focus { border-top: 2px solid rgba(68, 138, 255, 160); }")
            .arg(AppTheme::unselectedGrey().name(), AppTheme::blueAccent().name());
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QToolButton;
        button->setObjectName(QLatin1String("tab_") + items[i].label);
        button->setText(items[i].label);
        button->setAccessibleName(items[i].label);
        button->setIcon(
            MaterialIcons::icon(items[i].iconName, AppTheme::unselectedGrey(), 24, AppTheme::blueAccent()));
        button->setIconSize(QSize(24, 24));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setCheckable(true);
        button->setFont(AppTheme::font(12));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        button->setMinimumHeight(52);
        button->setCursor(Qt::PointingHandCursor);
        // Reached by Tab; a click leaves the focus where it was, as on a phone's tab bar.
        button->setFocusPolicy(Qt::TabFocus);
        button->setStyleSheet(style);
        m_group->addButton(button, i);
        m_buttons << button;
        layout->addWidget(button);
    }
    connect(m_group, &QButtonGroup::idClicked, this, &BottomNavigationBar::tapped);
}

int BottomNavigationBar::currentIndex() const
{
    return m_group->checkedId();
}

void BottomNavigationBar::setCurrentIndex(int index)
{
    if (QToolButton* b = button(index))
        b->setChecked(true);
}

void BottomNavigationBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(0, 0, 0, 30));
    painter.drawLine(rect().topLeft(), rect().topRight());
}
