/*
 * Turns a line edit into a read-only field that asks for a picker by mouse or keyboard.
 */
#include "logbook/screens/picker_field.h"

#include <QKeyEvent>
#include <QMouseEvent>

PickerField::PickerField(QWidget* parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    setCursor(Qt::PointingHandCursor);
}

void PickerField::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    // Releasing outside the field, after dragging away, cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit pickRequested();
}

void PickerField::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_F4:
        emit pickRequested();
        // The base class does not see these keys, so Enter cannot also press a dialog's default
        // button.
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}
