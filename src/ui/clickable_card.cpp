/*
 * Makes a card act as a button, with mouse and keyboard both ending in the activated signal. A
 * left press only arms the card and the release decides, while Enter, Return and Space act as soon
 * as the key goes down. The handlers record what changed and call updateLook, which works out fill
 * and outline afresh from the pressed and hovered flags and the focus.
 */
#include "ui/clickable_card.h"

#include "ui/accessibility.h"
#include "ui/app_theme.h"

#include <QKeyEvent>
#include <QMouseEvent>

ClickableCard::ClickableCard(int radius, int elevation, QMargins outerMargins, QWidget* parent)
    : Card(radius, elevation, outerMargins, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    Accessibility::setRole(this, QAccessible::Button);
}

void ClickableCard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return Card::mousePressEvent(event);
    // The base class is not called for the left button, so the press stays accepted and its
    // release comes to this card.
    m_pressed = true;
    updateLook();
}

void ClickableCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return Card::mouseReleaseEvent(event);
    // The flag is cleared before the signal, so slots find the card already released.
    const bool wasPressed = m_pressed;
    m_pressed = false;
    updateLook();
    // Only a release on the card counts, as with any button: sliding off cancels.
    if (wasPressed && cardRect().contains(event->position().toPoint()))
        emit activated();
}

void ClickableCard::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit activated();
        return;
    // Cards stand in a column: the arrows move along it as they move along a list.
    case Qt::Key_Down:
        // With a modifier, or with nowhere to move the focus, the key goes on to the base class.
        if (event->modifiers() == Qt::NoModifier && focusNextChild())
            return;
        break;
    case Qt::Key_Up:
        if (event->modifiers() == Qt::NoModifier && focusPreviousChild())
            return;
        break;
    default:
        break;
    }
    Card::keyPressEvent(event);
}

void ClickableCard::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    updateLook();
    Card::enterEvent(event);
}

void ClickableCard::leaveEvent(QEvent* event)
{
    m_hovered = false;
    updateLook();
    Card::leaveEvent(event);
}

void ClickableCard::focusInEvent(QFocusEvent* event)
{
    updateLook();
    Card::focusInEvent(event);
}

void ClickableCard::focusOutEvent(QFocusEvent* event)
{
    updateLook();
    Card::focusOutEvent(event);
}

void ClickableCard::updateLook()
{
    if (m_pressed)
        setFill(AppTheme::cardPressed());
    else if (m_hovered)
        setFill(AppTheme::cardHover());
    else
        setFill(Qt::white);
    // An invalid colour takes the outline away.
    setOutline(hasFocus() ? AppTheme::focusMark() : QColor());
}
