/*
 * Feeds one bar from a queue: post adds a notice and calls showNext only when none is on display,
 * and showNext puts up the next one and starts its timer. The timer, a dismissal or the loss of
 * the origin all lead to finishCurrent, which clears the state and calls showNext again.
 */
#include "ui/notice_queue.h"

#include "ui/notice_bar.h"

#include <QWidget>

namespace {
const QString kObjectName = QStringLiteral("noticeQueue");
} // namespace

NoticeQueue& NoticeQueue::of(QWidget* widget)
{
    QWidget* window = widget->window();
    // Direct children only, so that the queue of a dialog parented to this window is not taken for
    // the window's own.
    if (auto* existing = window->findChild<NoticeQueue*>(kObjectName, Qt::FindDirectChildrenOnly))
        return *existing;
    return *new NoticeQueue(window);
}

NoticeQueue::NoticeQueue(QWidget* window)
    : QObject(window)
    , m_bar(new NoticeBar(window))
{
    setObjectName(kObjectName);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &NoticeQueue::finishCurrent);
}

void NoticeQueue::post(QObject* origin, const QString& text, int durationMs)
{
    // A null origin counts as one already gone: its notice is dropped when its turn comes.
    m_pending.enqueue({origin, text, durationMs});
    if (!m_currentOrigin)
        showNext();
}

QString NoticeQueue::currentText() const
{
    return m_currentText;
}

void NoticeQueue::showNext()
{
    // Notices whose screen has closed while they waited are dropped unseen.
    while (!m_pending.isEmpty() && m_pending.head().origin.isNull())
        m_pending.dequeue();
    if (m_pending.isEmpty()) {
        m_bar->hide();
        return;
    }
    const Notice next = m_pending.dequeue();
    // This raw pointer marks the queue as busy and is only compared, never dereferenced.
    m_currentOrigin = next.origin.data();
    m_currentText = next.text;
    m_originWatch =
        connect(next.origin.data(), &QObject::destroyed, this, [this](QObject* gone) { onOriginGone(gone); });
    m_bar->showText(next.text);
    m_timer.start(next.durationMs);
    emit shown(next.text);
}

void NoticeQueue::dismissCurrent()
{
    if (!m_currentText.isEmpty())
        finishCurrent();
}

void NoticeQueue::finishCurrent()
{
    // The old watch must go before showNext stores a new one, or its handle would be lost.
    disconnect(m_originWatch);
    m_timer.stop();
    m_currentOrigin = nullptr;
    m_currentText.clear();
    m_bar->hide();
    showNext();
}

void NoticeQueue::onOriginGone(QObject* origin)
{
    // While the screen is being destroyed its guarded pointers still point at it.
    m_pending.removeIf([origin](const Notice& notice) { return notice.origin.data() == origin; });
    if (origin == m_currentOrigin)
        finishCurrent();
}
