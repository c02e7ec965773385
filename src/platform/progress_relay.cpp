/*
 * Polls the worker's shared counter from a timer and calls the callback when the pair has changed;
 * finish() then reports the last pair and schedules the relay's deletion.
 */
#include "platform/progress_relay.h"

namespace {
constexpr int kIntervalMs = 33;
}

ProgressRelay::ProgressRelay(std::shared_ptr<ProgressCounter> counter, QObject* context,
                             ProgressCallback onProgress)
    : QObject(context)
    , m_counter(std::move(counter))
    , m_onProgress(std::move(onProgress))
    , m_context(context)
    , m_hasContext(context != nullptr)
{
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &ProgressRelay::deliver);
    m_timer.start();
}

void ProgressRelay::deliver()
{
    // A null QPointer can't tell a destroyed context from one that was not given, hence the flag.
    if (m_hasContext && !m_context)
        return;
    const qint64 done = m_counter->done.load(std::memory_order_relaxed);
    const qint64 total = m_counter->total.load(std::memory_order_relaxed);
    // Rows are counted from 1: before the first one there is nothing to report.
    if (done == 0 || (done == m_lastDone && total == m_lastTotal))
        return;
    m_lastDone = done;
    m_lastTotal = total;
    if (m_onProgress)
        m_onProgress(done, total);
}

void ProgressRelay::finish()
{
    m_timer.stop();
    // Picks up what changed since the last tick, as the timer is stopped.
    deliver();
    deleteLater();
}
