#pragma once

#include <QColor>
#include <QString>

class QPushButton;

// A wide coloured button with an icon and label in the text colour (white unless a light ground
// needs dark letters), a shade lighter under the pointer and darker while pressed.
QPushButton* actionButton(const QString& objectName, const QString& text, const QString& icon,
                          const QColor& colour, int height, const QColor& textColour = Qt::white);
