/*
 * Finishes a promise from a single-shot timer; the timer's lambda keeps the promise alive after
 * the function returns.
 */
#include "ui/pause.h"

#include <QPromise>
#include <QTimer>
#include <memory>

QFuture<void> pause(QObject* context, int milliseconds)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    QTimer::singleShot(milliseconds, context, [promise] { promise->finish(); });
    return future;
}
