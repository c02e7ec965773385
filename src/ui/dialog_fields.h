#pragma once

#include <QString>

class QLabel;
class QLineEdit;

// The text fields of the app's choice dialogs (the contact-list filter, the channel list) and the
// captions above them, in one look.

// A field with its placeholder; assistive technology names it by accessibleName, or by the
// placeholder when that is empty.
QLineEdit* dialogTextField(const QString& objectName, const QString& placeholder,
                           const QString& accessibleName = {});
QLabel* dialogCaption(const QString& text);
