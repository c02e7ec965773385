#pragma once

#include <QString>
#include <functional>

class QWidget;

// Tells the user something in a dialog with a title, a text and one button. onClosed runs once
// the dialog has closed, however it was closed (the button, Escape). The dialog belongs to parent
// and goes with it, and so does onClosed.
void showMessage(QWidget* parent, const QString& title, const QString& text, const QString& buttonText,
                 std::function<void()> onClosed = {});
