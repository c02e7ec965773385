/*
 * Makes a checkable button for each item and lets an exclusive button group keep one checked at a
 * time. An item's position in the list is also its group id, so the same number goes into
 * setCurrentIndex, comes out of currentIndex and travels with tapped. A click reaches tapped
 * through the group's idClicked signal. The bar also filters the events of its buttons, so that
 * the arrow keys move the focus without opening a tab.
 */
#include "ui/bottom_navigation_bar.h"

#include "ui/accessibility.h"
#include "ui/app_theme.h"
#include "ui/material_icons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

BottomNavigationBar::BottomNavigationBar(const QList<Item>& items, QWidget* parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("bottomNavigationBar"));
    setAccessibleName(QStringLiteral("Pages"));
    Accessibility::setRole(this, QAccessible::PageTabList);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(0);
    // A click on the checked tab leaves it checked, yet idClicked still fires, so tapped is also
    // emitted for the tab already open.
    m_group->setExclusive(true);

    const QString style = QStringLiteral("QToolButton { border: none; background: transparent; color: %1; }"
                                         "QToolButton:checked { color: %2; font-weight: bold; }"
                                         "QToolButton:hover { background: rgba(68, 138, 255, 20); }"
                                         "QToolButton:focus { border: %3px solid %4; border-radius: 8px; }")
                              .arg(AppTheme::unselectedGrey().name(), AppTheme::blueAccent().name())
                              .arg(AppTheme::kFocusMarkWidth)
                              .arg(AppTheme::focusMark().name());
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
        Accessibility::setRole(button, QAccessible::PageTab);
        Accessibility::pressOnEnter(button);
        button->installEventFilter(this);
        // The id is given explicitly because the group would otherwise assign negative ones. It
        // must equal the button's place in m_buttons, where button(index) looks it up.
        m_group->addButton(button, i);
        m_buttons << button;
        layout->addWidget(button);
    }
    connect(m_group, &QButtonGroup::idClicked, this, &BottomNavigationBar::tapped);
}

bool BottomNavigationBar::eventFilter(QObject* watched, QEvent* event)
{
    // The arrows move the focus along the row, as along any row of tabs; Enter or Space opens one.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A watched object that is not one of the tabs gives -1 and falls through to the base
        // class.
        const int at = int(m_buttons.indexOf(qobject_cast<QToolButton*>(watched)));
        const int step = key->key() == Qt::Key_Right ? 1 : key->key() == Qt::Key_Left ? -1 : 0;
        if (at >= 0 && step != 0 && key->modifiers() == Qt::NoModifier) {
            const int count = int(m_buttons.size());
            // Adding count keeps the sum from going negative, as % would keep the minus sign. With
            // four tabs, Left from the first gives (0 - 1 + 4) % 4 = 3, the last, and Right from
            // the last gives (3 + 1 + 4) % 4 = 0.
            m_buttons[(at + step + count) % count]->setFocus(Qt::TabFocusReason);
            // The key is consumed here, so the button's own arrow handling does not run as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int BottomNavigationBar::currentIndex() const
{
    // This is -1 until a tab is checked, as in a new bar.
    return m_group->checkedId();
}

void BottomNavigationBar::setCurrentIndex(int index)
{
    // An index out of range gives null and is ignored. Checking a button from code does not count
    // as a click, so tapped is not emitted and a slot of tapped may call this without a loop.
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
