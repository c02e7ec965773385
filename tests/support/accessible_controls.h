#pragma once

#include "ui/clickable_card.h"
#include "ui/link_label.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QString>
#include <QTextEdit>
#include <QWidget>

// What a user can act on in a window, and what assistive technology learns of each: the checks
// that every screen's controls are announced and reached alike.
namespace AccessibleControls {

// A control whose inner parts (a combo box's field, a list's viewport) belong to it and are not
// controls of their own.
inline bool isWhole(const QWidget* widget)
{
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QLineEdit*>(widget);
}

// What a click, a key or typing acts on. Read-only text is read, not acted on; a scrolling column
// takes the focus only to scroll.
inline bool isControl(const QWidget* widget)
{
    // A scroll bar is moved by the keys of what it scrolls.
    if (qobject_cast<const QScrollBar*>(widget))
        return false;
    if (widget->focusPolicy() & Qt::TabFocus && !qobject_cast<const QAbstractScrollArea*>(widget))
        return true;
    if (const auto* edit = qobject_cast<const QTextEdit*>(widget))
        return !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
        return !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return !edit->isReadOnly();
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const ClickableCard*>(widget) ||
           qobject_cast<const LinkLabel*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget);
}

// The controls shown under the root, in the order of the widget tree.
inline QList<QWidget*> shownControls(QWidget* root)
{
    QList<QWidget*> found;
    const auto walk = [&](const auto& self, QWidget* widget) -> void {
        for (QObject* child : widget->children()) {
            auto* inner = qobject_cast<QWidget*>(child);
            // A window of its own (a dialog, a popup) is walked as a root of its own.
            if (!inner || inner->isWindow() || !inner->isVisibleTo(root))
                continue;
            if (isControl(inner))
                found << inner;
            if (!isWhole(inner))
                self(self, inner);
        }
    };
    walk(walk, root);
    return found;
}

// How a failure names the control: its class and object name, or its text.
inline QString describe(const QWidget* widget)
{
    QString name = widget->objectName();
    if (name.isEmpty())
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            name = QLatin1Char('"') + button->text() + QLatin1Char('"');
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + name;
}

inline QAccessible::Role roleOf(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->role() : QAccessible::NoRole;
}

inline QString nameOf(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

// The roles a control may take: what a screen reader announces as something to act on.
inline bool isControlRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::Link:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    // A map, moved and zoomed by its keys.
    case QAccessible::Canvas:
        return true;
    default:
        return false;
    }
}

} // namespace AccessibleControls
