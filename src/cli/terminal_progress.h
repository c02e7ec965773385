#pragma once

#include "platform/progress_relay.h"

// A progress bar on stderr, drawn only when stderr is a terminal.
class TerminalProgress {
public:
    TerminalProgress();
    ProgressCallback callback();
    void finish();

private:
    bool m_enabled;
    bool m_drawn = false;
};
