#pragma once

#include <QString>
#include <exception>

// The words of a failure that a store job, a download or a format reported, for a screen's
// message or the command line's error line. Every failure in core is a std::exception (SQLite's,
// std::runtime_error and kin), so this is the one place that turns one into text.
inline QString failureText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}
