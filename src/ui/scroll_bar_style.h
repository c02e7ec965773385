#pragma once

#include <QString>

// A slim light scroll bar that sits on the screen's gradient instead of a grey desktop gutter; its
// handle is white at the opacity given (0 to 255).
inline QString lightScrollBarStyle(int handleAlpha)
{
    return QStringLiteral(
               "QScrollBar:vertical { background: transparent; width: 8px; margin: 2px; }"
               "QScrollBar::handle:vertical { background: rgba(255, 255, 255, %1); "
               "border-radius: 2px; min-height: 32px; }"
               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
               "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
        .arg(handleAlpha);
}
