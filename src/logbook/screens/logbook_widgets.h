#pragma once

#include <QColor>
#include <QString>
#include <functional>

class QLabel;
class QObject;
class QWidget;

// Small pieces the logbook screens share.
namespace LogbookWidgets {

// The height of the buttons below a QSO form.
constexpr int kFormButtonHeight = 48;

// A centred text for a screen's state (loading failed, nothing stored).
QLabel* stateMessage(const QString& objectName, const QColor& colour);
// A busy indicator for a screen that is loading.
QWidget* spinner();

// Asks the question in a dialog with "Cancel" and a confirming button; onConfirm runs only when
// the confirming button is pressed (Cancel, Escape or closing the dialog do nothing). The dialog
// belongs to parent and goes with it.
void askToConfirm(QWidget* parent, const QString& title, const QString& text, const QString& confirmText,
                  std::function<void()> onConfirm);

} // namespace LogbookWidgets
