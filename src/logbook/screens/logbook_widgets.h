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

} // namespace LogbookWidgets
