/*
 * Writes the style sheet of an outlined field and lays an arrow icon over a combo box.
 */
#include "ui/field_style.h"

#include "ui/accessibility.h"
#include "ui/material_icons.h"
#include "ui/plain_label.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

QString fieldStyle(const char* type, const FieldLook& look)
{
    // The last rule keeps a focused field with a problem in the problem colour instead of the
    // focus colour. Qt does not re-evaluate property selectors by itself, so a field whose
    // property changes must be polished again.
    return QStringLiteral("%1 { background: white; color: %2; border: 1px solid %3; border-radius: %4px; "
                          "padding: 0 12px; min-height: 44px; }"
                          "%1:focus { border: 2px solid %5; }"
                          "%1[%6=\"true\"] { border: %7px solid %8; }"
                          "%1[%6=\"true\"]:focus { border: 2px solid %8; }")
        .arg(QLatin1String(type), look.text.name(), look.border.name(), QString::number(look.radius),
             look.focus.name(), QLatin1String(look.problemProperty), QString::number(look.problemWidth),
             look.problem.name());
}

// Call it once per combo, since a widget holds only one layout.
void addDropDownArrow(QComboBox* combo, const QColor& colour)
{
    combo->setStyleSheet(combo->styleSheet() +
                         QStringLiteral("QComboBox::drop-down { subcontrol-origin: padding; "
                                        "subcontrol-position: center right; width: 32px; border: none; }"));
    QLabel* arrow = plainLabel();
    Accessibility::hideDecoration(arrow);
    arrow->setPixmap(
        MaterialIcons::pixmap(QStringLiteral("arrow_drop_down"), 24, colour, combo->devicePixelRatioF()));
    // Clicks on the arrow pass through to the combo, which opens its list.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* overlay = new QHBoxLayout(combo);
    // The 24 pixel icon and this margin of 8 fill the 32 pixel drop-down strip.
    overlay->setContentsMargins(0, 0, 8, 0);
    overlay->addStretch(1);
    overlay->addWidget(arrow);
}
