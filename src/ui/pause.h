#pragma once

#include <QFuture>

class QObject;

// A future that completes after the delay on the UI thread, or is cancelled (and so never runs
// its continuations) when the context object goes first.
QFuture<void> pause(QObject* context, int milliseconds);
