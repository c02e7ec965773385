#pragma once

#include <QColor>
#include <QString>

class QPushButton;

// A wide coloured button with a white icon and label, a shade lighter under the pointer and darker
// while pressed.
QPushButton* actionButton(const QString& objectName, const QString& text, const QString& icon,
                          const QColor& colour, int height);
