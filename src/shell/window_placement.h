#pragma once

#include <QRect>
#include <QSize>

class Preferences;
class QWidget;

// Where the main window opens: where the user left it in this profile, else at a phone-like size
// that fits the screen it opens on, centred there.
namespace WindowPlacement {

// The size the window prefers on a screen large enough for it.
inline constexpr QSize kPreferredSize{480, 860};

// The preferred size, shrunk to what fits the screen's available area (panels and docks left out,
// a margin kept for the window frame) but never below the window's minimum.
QSize fittedSize(const QSize& preferred, const QSize& minimum, const QRect& available);

// Places the window as it was left, or fitted and centred on its screen the first time (or when
// the stored placement cannot be used).
void restore(QWidget& window, const Preferences& preferences);
void save(const QWidget& window, Preferences& preferences);

} // namespace WindowPlacement
