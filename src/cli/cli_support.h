#pragma once

#include "platform/future_result.h"

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QString>
#include <exception>
#include <functional>

// Output, waiting and error handling shared by the commands.

namespace CliExit {
enum Code { Success = 0, Failure = 1, Usage = 2 };
}

void printLine(const QString& text);
void printRawLine(const QByteArray& utf8);
void printError(const QString& message);
// A JSON text of one value, escaped as JSON escapes it (an invalid value gives null).
QByteArray jsonValue(const QVariant& value);

// Prints what was wrong and the usage on one line, and answers the usage exit code.
int usageError(const QString& synopsis, const QString& problem = {});

class AppContext;

// The problem with writing to outPath when it lands on a store the app keeps (either database or
// one of their journals); empty when it does not. The exports refuse such a file as wrong usage.
QString storeOverwriteProblem(const AppContext& context, const QString& outPath);

// Runs the command's work; a thrown error becomes one line on stderr and the failure exit code.
int runOrFail(const std::function<void()>& work);

// A command has nothing else to do while its operation runs: it waits in an event loop, so that
// network replies and progress still arrive, and takes the result or the thrown error.
template <typename T> T await(QFuture<T> future)
{
    if (!future.isFinished()) {
        QEventLoop loop;
        QFutureWatcher<T> watcher;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(future);
        if (!future.isFinished())
            loop.exec();
    }
    if constexpr (std::is_void_v<T>)
        future.waitForFinished();
    else
        return finishedResult(future);
}
