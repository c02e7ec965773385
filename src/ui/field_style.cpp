/*
 * Fills a style sheet template with a look's colours and sizes.
 */
#include "ui/field_style.h"

QString fieldStyle(const char* type, const FieldLook& look)
{
    // The values go in together in one pass, %1 being the widget type and %6 the property name.
    // The last rule is the most specific, so a focused field in error stays red.
    return QStringLiteral("%1 { background: white; color: %2; border: 1px solid %3; border-radius: %4px; "
                          "padding: 0 12px; min-height: 44px; }"
                          "%1:focus { border: 2px solid %5; }"
                          "%1[%6=\"true\"] { border: %7px solid %8; }"
                          "%1[%6=\"true\"]:focus { border: 2px solid %8; }")
        .arg(QLatin1String(type), look.text.name(), look.border.name(), QString::number(look.radius),
             look.focus.name(), QLatin1String(look.problemProperty), QString::number(look.problemWidth),
             look.problem.name());
}
