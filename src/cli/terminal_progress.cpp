/*
 * Redraws a 40-character bar in place on stderr; off a terminal, callback() returns an empty
 * function that callers must test first.
 */
#include "cli/terminal_progress.h"

#include <cstdio>
#include <string>
#include <unistd.h>

TerminalProgress::TerminalProgress()
    : m_enabled(isatty(fileno(stderr)) != 0)
{
}

ProgressCallback TerminalProgress::callback()
{
    if (!m_enabled)
        return {};
    return [this](qint64 done, qint64 total) {
        constexpr int width = 40;
        const int filled = total > 0 ? int(width * done / total) : 0;
        // "\r" returns to the line's start, so each drawing replaces the last: 250 of 1000 gives
        // 10 marks.
        std::fprintf(stderr, "\r[%s%s] %lld / %lld", std::string(size_t(filled), '#').c_str(),
                     std::string(size_t(width - filled), ' ').c_str(), static_cast<long long>(done),
                     static_cast<long long>(total));
        std::fflush(stderr);
        m_drawn = true;
    };
}

void TerminalProgress::finish()
{
    if (m_drawn)
        std::fputc('\n', stderr);
}
