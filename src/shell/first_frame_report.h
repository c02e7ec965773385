#pragma once

class QWidget;

// For timing start-up from outside: with VORNALIX_EXIT_AT_FIRST_FRAME set in the environment, the
// app writes "first_frame_ns=N" to standard output once the window's first frame is drawn (N on
// the system's monotonic clock, which the measuring process shares) and quits. Unset, nothing
// happens.
namespace FirstFrameReport {
bool requested();
// Watches the window; call before it is shown.
void watch(QWidget* window);
} // namespace FirstFrameReport
