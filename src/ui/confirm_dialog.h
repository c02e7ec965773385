#pragma once

#include <QString>
#include <functional>

class QWidget;

// Asks the question in a dialog with "Cancel" and a confirming button; onConfirm runs only when
// the confirming button is pressed (Cancel, Escape or closing the dialog do nothing). The dialog
// belongs to parent and goes with it.
void askToConfirm(QWidget* parent, const QString& title, const QString& text, const QString& confirmText,
                  std::function<void()> onConfirm);
