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

// A failure as every screen shows it: the app's words for what could not be done, then the
// reason. Words that lead into the reason ("Error loading logs: ") run on into it; words that are a
// sentence of their own stand a blank line above it. Without a reason the words stand alone.
inline QString failureMessage(const QString& words, const QString& reason)
{
    if (reason.isEmpty())
        return words;
    if (words.endsWith(QLatin1String(": ")))
        return words + reason;
    return words + QStringLiteral("\n\n") + reason;
}

inline QString failureMessage(const QString& words, const std::exception& error)
{
    return failureMessage(words, failureText(error));
}
