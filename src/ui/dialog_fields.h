#pragma once

#include <QString>

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QWidget;

// The look of the app's choice dialogs (the contact-list filter, the channel list): a white page
// sized to the window it opens over, its title, its text fields and the captions above them.

// Makes the dialog such a page.
void setUpChoiceDialog(QDialog* dialog, QWidget* parent);
// The dialog's title line.
QLabel* dialogTitle(const QString& text);

// A field with its placeholder; assistive technology names it by accessibleName, or by the
// placeholder when that is empty.
QLineEdit* dialogTextField(const QString& objectName, const QString& placeholder,
                           const QString& accessibleName = {});
// A list to choose one entry from, outlined as the text fields are.
QComboBox* dialogChoiceField(const QString& objectName, const QString& accessibleName);
QLabel* dialogCaption(const QString& text);
