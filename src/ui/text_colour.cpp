/*
 * Colours text by changing the WindowText role in a copy of the widget's palette, leaving the
 * other roles alone, and builds labels that use it.
 */
#include "ui/text_colour.h"

#include "ui/app_theme.h"
#include "ui/plain_label.h"

#include <QLabel>

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QLabel* textLabel(const QString& text, int pixelSize, const QColor& colour, bool bold)
{
    auto* label = plainLabel(text);
    label->setFont(AppTheme::font(pixelSize, bold));
    setTextColour(label, colour);
    return label;
}
