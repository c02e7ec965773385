#pragma once

#include <QColor>
#include <QString>

class QPushButton;
class QToolButton;

// The app's buttons. Screens take theirs from here, so that one kind of button looks and answers
// the same everywhere: a click, Space and Enter press each of them.

// The colours of a filled button. A hover or pressed colour left out is a shade lighter or darker
// than the ground; the ring round the ground marks the keyboard focus.
struct ButtonColours {
    QColor ground;
    QColor text = Qt::white;
    QColor hover = {};
    QColor pressed = {};
    QColor focusEdge = QColor(0x1A, 0x3A, 0x8F);
};

// A wide coloured button with an icon and label in the text colour.
QPushButton* actionButton(const QString& objectName, const QString& text, const QString& icon,
                          const ButtonColours& colours, int height);
// The same in the colour, white letters unless a light ground needs dark ones.
QPushButton* actionButton(const QString& objectName, const QString& text, const QString& icon,
                          const QColor& colour, int height, const QColor& textColour = Qt::white);

// A dialog's action: blue words on the dialog's white, a faint blue ground under the pointer.
QPushButton* textButton(const QString& objectName, const QString& text);

// An icon alone, without a ground or an edge: the icon is the button. The name says what the icon
// means ("Zoom in"): a screen reader reads it and the pointer shows it as a tool tip.
QToolButton* iconButton(const QString& objectName, const QString& icon, const QColor& colour, int size,
                        const QString& name = {});

// A round button that floats over a map: a dark icon on a translucent white disc.
QToolButton* floatingIconButton(const QString& objectName, const QString& icon, int diameter,
                                const QString& name = {});
