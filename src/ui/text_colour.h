#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

// Draws the widget's text in the colour; style sheets stay free for borders and grounds.
void setTextColour(QWidget* widget, const QColor& colour);

// A label in the app's font of the pixel size, drawn in the colour.
QLabel* textLabel(const QString& text, int pixelSize, const QColor& colour, bool bold = false);
