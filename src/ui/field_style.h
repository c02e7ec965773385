#pragma once

#include <QColor>
#include <QString>

// How an input field is outlined: a thin border, a thicker one in the focus colour, and a red one
// while its problem property is true.
struct FieldLook {
    QColor text;
    QColor border;
    QColor focus;
    QColor problem;
    int radius = 4;
    // The red border's width while the field is not focused; focused, it is always 2.
    int problemWidth = 1;
    // The dynamic property that marks a field in error.
    const char* problemProperty = "problem";
};

// The style sheet rules of a white field of the widget type ("QLineEdit", "QComboBox").
QString fieldStyle(const char* type, const FieldLook& look);
