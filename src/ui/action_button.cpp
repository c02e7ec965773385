/*
 * Builds the app's ready-styled push and tool buttons. Each public function sets up a new widget
 * with its object name, cursor and style sheet, passes it to Accessibility::pressOnEnter and
 * returns it. No parent is set and no signal connected here, so the caller gives the button an
 * owner, for instance through a layout, and connects it. Colours and sizes are written into the
 * style sheet as text at creation, and no state is shared between calls.
 */
#include "ui/action_button.h"

#include "ui/accessibility.h"
#include "ui/app_theme.h"
#include "ui/material_icons.h"

#include <QPushButton>
#include <QToolButton>

namespace {

// A colour as a style sheet writes it, its transparency included.
QString cssColour(const QColor& colour)
{
    // Alpha is written as an integer from 0 to 255, so the default focus edge becomes rgba(26, 58,
    // 143, 255). QColor::name() would give #rrggbb and lose the transparency.
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

// The focus mark of a button without a ground of its own.
QString focusMarkStyle(const QString& selector, int radius)
{
    return QStringLiteral("%1:focus { border: %2px solid %3; border-radius: %4px; }")
        .arg(selector)
        .arg(AppTheme::kFocusMarkWidth)
        .arg(AppTheme::focusMark().name())
        .arg(radius);
}

// An empty name, the default of both icon button functions, leaves the accessible name and tool
// tip untouched.
void setName(QAbstractButton* button, const QString& name)
{
    if (name.isEmpty())
        return;
    button->setAccessibleName(name);
    button->setToolTip(name);
}

} // namespace

QPushButton* actionButton(const QString& objectName, const QString& text, const QString& icon,
                          const ButtonColours& colours, int height)
{
    auto* button = new QPushButton(MaterialIcons::icon(icon, colours.text, 20), text);
    button->setObjectName(objectName);
    // The fixed height includes the focus border: at 48 the ground is 48 - 2 * 2 = 44 high. That
    // border is present but transparent without focus, so gaining focus does not shift the label.
    button->setFixedHeight(height);
    button->setFont(AppTheme::font(15, true));
    button->setIconSize(QSize(20, 20));
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // An invalid QColor means "not given". lighter(110) multiplies the HSV value by 1.1, so 200
    // becomes 220, while a white ground stays white and needs an explicit hover colour to show any
    // change.
    const QColor hover = colours.hover.isValid() ? colours.hover : colours.ground.lighter(110);
    // darker(115) divides the value by 1.15, so 230 becomes 200. The pressed rule must follow the
    // hover rule below: a button pressed with the mouse matches both, and the later one wins.
    const QColor pressed = colours.pressed.isValid() ? colours.pressed : colours.ground.darker(115);
    // The focus mark is a ring round the ground, on what lies around the button: on the ground
    // itself a mark could not stand out from every colour a button has.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %4; border: %6px solid transparent; "
                       "border-radius: 8px; padding: 0 10px; background-clip: padding; }"
                       "QPushButton:hover { background: %2; }"
                       "QPushButton:pressed { background: %3; }"
                       "QPushButton:focus { border: %6px solid %5; }")
            .arg(colours.ground.name(), hover.name(), pressed.name(), colours.text.name(),
                 cssColour(colours.focusEdge), QString::number(AppTheme::kFocusMarkWidth)));
    Accessibility::pressOnEnter(button);
    return button;
}

QPushButton* actionButton(const QString& objectName, const QString& text, const QString& icon,
                          const QColor& colour, int height, const QColor& textColour)
{
    // Hover and pressed stay invalid here, so the other overload derives them from the ground; the
    // focus edge keeps its default.
    return actionButton(objectName, text, icon, ButtonColours{.ground = colour, .text = textColour}, height);
}

QPushButton* textButton(const QString& objectName, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(AppTheme::font(15, true));
    // The pressed rule comes after hover and focus so that its stronger tint wins while they also
    // apply.
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: %4px solid transparent; "
                       "border-radius: 4px; padding: 6px 10px; }"
                       "QPushButton:hover, QPushButton:focus { background: rgba(68, 138, 255, 30); }"
                       "QPushButton:focus { border: %4px solid %3; }"
                       "QPushButton:pressed { background: rgba(68, 138, 255, 60); }"
                       "QPushButton:disabled { color: %2; }")
            .arg(AppTheme::blueAccent().name(), AppTheme::outlineGrey().name(), AppTheme::focusMark().name(),
                 QString::number(AppTheme::kFocusMarkWidth)));
    Accessibility::pressOnEnter(button);
    return button;
}

QToolButton* iconButton(const QString& objectName, const QString& icon, const QColor& colour, int size,
                        const QString& name)
{
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIcon(MaterialIcons::icon(icon, colour, size));
    button->setIconSize(QSize(size, size));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }") +
                          focusMarkStyle(QStringLiteral("QToolButton"), 4));
    setName(button, name);
    Accessibility::pressOnEnter(button);
    return button;
}

QToolButton* floatingIconButton(const QString& objectName, const QString& icon, int diameter,
                                const QString& name)
{
    constexpr int kIconSize = 20;
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setIcon(MaterialIcons::icon(icon, Qt::black, kIconSize));
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setFixedSize(diameter, diameter);
    button->setCursor(Qt::PointingHandCursor);
    // The map keeps the keyboard: its keys pan and zoom.
    button->setFocusPolicy(Qt::NoFocus);
    // Half the diameter as radius makes the square a disc: 40 gives 20px. The alpha of 179 is
    // about 70% opaque, and 230 under the pointer about 90%.
    button->setStyleSheet(QStringLiteral("QToolButton { background: rgba(255, 255, 255, 179); border: none;"
                                         " border-radius: %1px; }"
                                         "QToolButton:hover { background: rgba(255, 255, 255, 230); }")
                              .arg(diameter / 2));
    setName(button, name);
    Accessibility::pressOnEnter(button);
    return button;
}
