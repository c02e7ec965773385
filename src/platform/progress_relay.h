#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

// The latest (done, total) of a job on a worker thread. The worker overwrites it for every row;
// nobody waits on it.
struct ProgressCounter {
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
};

using ProgressCallback = std::function<void(qint64 done, qint64 total)>;

// Hands a worker's progress to the UI thread without flooding it: the counter is read about 30
// times a second, only changes are passed on, and the final pair is always delivered once the job
// has ended. Lives as long as the job, or as long as the context object if that goes first.
class ProgressRelay : public QObject {
    Q_OBJECT
public:
    template <typename T>
    static void attach(std::shared_ptr<ProgressCounter> counter, const QFuture<T>& job, QObject* context,
                       ProgressCallback onProgress)
    {
        auto* relay = new ProgressRelay(std::move(counter), context, std::move(onProgress));
        auto* watcher = new QFutureWatcher<T>(relay);
        connect(watcher, &QFutureWatcherBase::finished, relay, &ProgressRelay::finish);
        watcher->setFuture(job);
    }

private:
    ProgressRelay(std::shared_ptr<ProgressCounter> counter, QObject* context, ProgressCallback onProgress);
    void deliver();
    void finish();

    std::shared_ptr<ProgressCounter> m_counter;
    ProgressCallback m_onProgress;
    QPointer<QObject> m_context;
    bool m_hasContext;
    QTimer m_timer;
    qint64 m_lastDone = 0;
    qint64 m_lastTotal = 0;
};
