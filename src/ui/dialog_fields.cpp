#include "ui/dialog_fields.h"

#include "ui/app_theme.h"
#include "ui/field_style.h"
#include "ui/plain_label.h"
#include "ui/text_colour.h"

#include <QLabel>
#include <QLineEdit>

QLineEdit* dialogTextField(const QString& objectName, const QString& placeholder,
                           const QString& accessibleName)
{
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(accessibleName.isEmpty() ? placeholder : accessibleName);
    field->setFont(AppTheme::font(15));
    field->setStyleSheet(fieldStyle("QLineEdit", {.text = AppTheme::darkText(),
                                                  .border = AppTheme::outlineGrey(),
                                                  .focus = AppTheme::blueAccent(),
                                                  .problem = AppTheme::red(),
                                                  .radius = 6}));
    return field;
}

QLabel* dialogCaption(const QString& text)
{
    QLabel* label = plainLabel(text);
    label->setFont(AppTheme::font(15, true));
    setTextColour(label, AppTheme::darkText());
    return label;
}
