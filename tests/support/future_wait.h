#pragma once

#include <QCoreApplication>
#include <QFuture>
#include <QTest>
#include <QThread>

// Lets the event loop run until the future has finished (network replies and continuations need
// it), then answers it. Fails the wait after the deadline instead of hanging the suite.
template <typename T> QFuture<T> settled(QFuture<T> future, int timeoutMs = 20000)
{
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, timeoutMs))
        qFatal("an operation did not finish within %d ms", timeoutMs);
    return future;
}

// The text of the exception a finished future carries; empty when it succeeded.
template <typename T> QString failureOf(QFuture<T> future)
{
    try {
        settled(future).waitForFinished();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
    return {};
}

// The thread the future finished in: a continuation that runs where its parent ended tells. The
// future must still be running when handed in.
template <typename T> QThread* finishingThread(QFuture<T> future)
{
    QThread* thread = nullptr;
    settled(future.then(QtFuture::Launch::Sync, [&thread](const T&) { thread = QThread::currentThread(); }));
    return thread;
}

// Settles the future, then runs what finished work queued on this thread meanwhile. A store runs
// its jobs in the order issued, so once a job issued after a screen's own has finished, the
// screen's has too, and after this its continuation has run (or was dropped with its screen).
template <typename T> QFuture<T> settledAfterEarlierJobs(QFuture<T> future)
{
    settled(future);
    QCoreApplication::sendPostedEvents();
    return future;
}
