#pragma once

#include <QCoreApplication>
#include <QNetworkReply>
#include <QObject>
#include <QTest>
#include <algorithm>

// Lets the event loop run until no reply under owner (the app's HTTP client) is under way, with
// what their answers queued on this thread run as well, twice in a row. A request the code was
// about to make has been made and answered by then, so a test that expects none checks a fact
// instead of hoping a pause was long enough. False when the network is still busy at the deadline.
[[nodiscard]] inline bool networkIdle(const QObject& owner, int timeoutMs = 20000)
{
    const auto busy = [&owner] {
        const QList<QNetworkReply*> replies = owner.findChildren<QNetworkReply*>();
        return std::ranges::any_of(replies, [](const QNetworkReply* reply) { return reply->isRunning(); });
    };
    bool idleBefore = false;
    return QTest::qWaitFor(
        [&] {
            // An answer's continuation may ask for more: it runs before the replies are counted.
            QCoreApplication::sendPostedEvents();
            const bool idle = !busy();
            const bool settledNow = idle && idleBefore;
            idleBefore = idle;
            return settledNow;
        },
        timeoutMs);
}
