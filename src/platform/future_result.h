#pragma once

#include <QFuture>
#include <stdexcept>

// A future that finished without a value: its work was cancelled (a request under way when the
// client went away with the app, a job dropped with its store).
class FutureCancelled : public std::runtime_error {
public:
    FutureCancelled()
        : std::runtime_error("the operation was cancelled")
    {
    }
};

// The value a finished future ended with. Throws the failure it ended with, or FutureCancelled
// when it ended with none. QFuture::result() on a cancelled future reads a value that is not
// there, and whenAll hands its continuation cancelled futures as readily as finished ones.
template <typename T> T finishedResult(QFuture<T> future)
{
    Q_ASSERT(future.isFinished());
    // Returns at once for a finished future; rethrows the exception it carries.
    future.waitForFinished();
    if (future.resultCount() == 0)
        throw FutureCancelled();
    return future.result();
}
