/*
 * Gives choice dialogs their page colours and size, and builds the labels and fields that go on
 * them. The builders take no parent, so the caller has to place what they return in a layout. Both
 * kinds of field take their outline from dialogFieldStyle(), which keeps them alike.
 */
#include "ui/dialog_fields.h"

#include "ui/app_theme.h"
#include "ui/field_style.h"
#include "ui/plain_label.h"
#include "ui/text_colour.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kPreferredWidth = 560;

} // namespace

void setUpChoiceDialog(QDialog* dialog, QWidget* parent)
{
    QPalette white = dialog->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, AppTheme::darkText());
    dialog->setPalette(white);
    dialog->setAutoFillBackground(true);
    // Over a 400 by 800 parent this gives 384 by 760; over 1000 by 440 it gives 560 by 420, as the
    // width is capped and the height has a floor. Without a parent the size is left to Qt.
    if (parent)
        dialog->resize(std::min(kPreferredWidth, parent->width() - 16), std::max(420, parent->height() - 40));
}

QLabel* dialogTitle(const QString& text)
{
    QLabel* title = plainLabel(text);
    title->setFont(AppTheme::font(20, true));
    setTextColour(title, AppTheme::darkText());
    return title;
}

namespace {

// The outline of every field of a choice dialog, with the focus colour's thicker border.
QString dialogFieldStyle(const char* type)
{
    // The type becomes the style sheet's selector, so it must be the Qt class name of the widget
    // styled. Members not named here keep FieldLook's defaults.
    return fieldStyle(type, {.text = AppTheme::darkText(),
                             .border = AppTheme::outlineGrey(),
                             .focus = AppTheme::blueAccent(),
                             .problem = AppTheme::red(),
                             .radius = 6});
}

} // namespace

QLineEdit* dialogTextField(const QString& objectName, const QString& placeholder,
                           const QString& accessibleName)
{
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(accessibleName.isEmpty() ? placeholder : accessibleName);
    field->setFont(AppTheme::font(15));
    field->setStyleSheet(dialogFieldStyle("QLineEdit"));
    return field;
}

QComboBox* dialogChoiceField(const QString& objectName, const QString& accessibleName)
{
    auto* field = new QComboBox;
    field->setObjectName(objectName);
    field->setAccessibleName(accessibleName);
    field->setFont(AppTheme::font(15));
    field->setMinimumHeight(40);
    // Set before the arrow is added: addDropDownArrow() appends to this sheet, and setting it
    // afterwards would wipe those rules.
    field->setStyleSheet(dialogFieldStyle("QComboBox"));
    addDropDownArrow(field, AppTheme::subtitleGrey());
    return field;
}

QLabel* dialogCaption(const QString& text)
{
    QLabel* label = plainLabel(text);
    label->setFont(AppTheme::font(15, true));
    setTextColour(label, AppTheme::darkText());
    return label;
}
