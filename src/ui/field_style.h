#pragma once

#include <QColor>
#include <QString>

class QComboBox;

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

// A white drop-down list styled with fieldStyle("QComboBox", …): the style sheet takes the style's
// arrow away, so the icon font's arrow is laid over the list's right end, inside its outline.
// Call it after the style sheet is set; it adds the rule that keeps the arrow's box unframed.
void addDropDownArrow(QComboBox* combo, const QColor& colour);
