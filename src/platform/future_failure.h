#pragma once

#include <QFuture>
#include <QString>
#include <exception>

// The text of the failure a finished future carries, for the screens' messages; empty when it
// succeeded. Only for futures that have finished (in a continuation), so it never waits.
template <typename T> QString failureText(QFuture<T> future)
{
    try {
        future.waitForFinished();
        // Reading the result is what rethrows for a future with a result type.
        if constexpr (!std::is_void_v<T>)
            (void)future.result();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
    return {};
}
