#pragma once

#include <QAccessible>
#include <QString>

class QAbstractButton;
class QWidget;

// What assistive technology (a screen reader) learns of the app's own widgets. Qt describes its
// standard widgets by itself; the widgets the app paints (cards, the map) and the pictures that
// only decorate are described here, through one factory of accessible interfaces.
namespace Accessibility {

// Gives a widget the app paints itself the role a screen reader announces it by. A widget with
// the role of a button or a link is one thing to act on: its name is its accessible name or,
// without one, the text of its first label, and the other labels make its description.
void setRole(QWidget* widget, QAccessible::Role role);

// Hides a picture that only decorates (a logo, the icon of a card) from assistive technology:
// it has no name and says it is not shown, so a screen reader passes over it.
void hideDecoration(QWidget* widget);

// Says the text to a screen reader as an alert (a notice, a count of results), without moving
// the focus: the widget's name becomes the text and both changes are announced.
void announce(QWidget* widget, const QString& text);

// Lets Enter and Return press the button as Space does: a button on a screen (outside a dialog)
// otherwise answers Space alone, which a keyboard user does not expect of a desktop app.
void pressOnEnter(QAbstractButton* button);

} // namespace Accessibility
