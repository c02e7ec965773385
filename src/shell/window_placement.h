#pragma once

#include <QRect>
#include <QSize>

class Preferences;
class QWidget;

// Where the main window opens: where the user left it in this profile, else at a phone-like size
// that fits the screen it opens on, centred there. Either way it fits that screen: a window left
// on a larger screen, or at a smaller scale factor, would hide its bottom navigation below the
// screen's edge.
namespace WindowPlacement {

// The size the window prefers on a screen large enough for it.
inline constexpr QSize kPreferredSize{480, 860};

// The room a window has on a screen's available area (panels and docks left out): a margin is
// kept for the frame the window manager adds.
QSize room(const QRect& available);

// The window's minimum, shrunk to the room the screen has: a minimum larger than the screen
// would hold the window beyond its edge.
QSize fittedMinimum(const QSize& minimum, const QRect& available);

// The preferred size, shrunk to the room the screen has but never below the fitted minimum.
QSize fittedSize(const QSize& preferred, const QSize& minimum, const QRect& available);

// The wanted geometry (the window as it was left) shrunk to the room the screen has, never below
// the fitted minimum, and moved just as far as it takes to lie within the available area.
QRect fittedGeometry(const QRect& wanted, const QSize& minimum, const QRect& available);

// Places the window as it was left, or fitted and centred on its screen the first time (or when
// the stored placement cannot be used).
void restore(QWidget& window, const Preferences& preferences);
void save(const QWidget& window, Preferences& preferences);

} // namespace WindowPlacement
