#pragma once

#include <QString>
#include <functional>

class QWidget;

// Tells the user something in a dialog with a title, a text and one button. onClosed runs once
// the dialog has closed, however it was closed (the button, Escape). The dialog belongs to parent
// and goes with it, and so does onClosed.
void showMessage(QWidget* parent, const QString& title, const QString& text, const QString& buttonText,
                 std::function<void()> onClosed = {});

// Asks the question in a dialog with "Cancel" and a confirming button; onConfirm runs only when
// the confirming button is pressed (Cancel, Escape or closing the dialog do nothing). The dialog
// belongs to parent and goes with it.
void askToConfirm(QWidget* parent, const QString& title, const QString& text, const QString& confirmText,
                  std::function<void()> onConfirm);
