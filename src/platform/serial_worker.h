#pragma once

#include <QFuture>
#include <QPromise>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

// One background thread that runs jobs one at a time, first in, first out. A store owns one, so
// its connection is only ever touched from that thread and its operations keep the order issued.
class SerialWorker {
public:
    SerialWorker();
    // Runs the jobs already queued, then ends the thread.
    ~SerialWorker() noexcept;
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Queues the job; the future carries its result, or the exception it threw.
    template <typename Job> auto submit(Job job) -> QFuture<std::invoke_result_t<Job>>
    {
        using Result = std::invoke_result_t<Job>;
        auto promise = std::make_shared<QPromise<Result>>();
        promise->start();
        QFuture<Result> future = promise->future();
        post([promise, job = std::move(job)]() mutable {
            try {
                if constexpr (std::is_void_v<Result>)
                    job();
                else
                    promise->addResult(job());
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        return future;
    }

private:
    void post(std::function<void()> job);
    void loop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
};
