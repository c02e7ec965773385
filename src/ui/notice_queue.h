#pragma once

#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QTimer>

class NoticeBar;
class QWidget;

// The notices of one window, shown one at a time in the order given. A notice belongs to the
// screen that asked for it: when that screen is gone, its notice is taken down or never shown.
class NoticeQueue : public QObject {
    Q_OBJECT
public:
    // The queue of the window that holds the widget, made on first use.
    static NoticeQueue& of(QWidget* widget);

    void post(QObject* origin, const QString& text, int durationMs);
    // The notice on display; empty when none is shown.
    QString currentText() const;
    // Takes the notice on display down now and shows the next one.
    void dismissCurrent();

signals:
    void shown(const QString& text);

private:
    explicit NoticeQueue(QWidget* window);
    void showNext();
    void finishCurrent();
    void onOriginGone(QObject* origin);

    struct Notice {
        QPointer<QObject> origin;
        QString text;
        int durationMs = 0;
    };
    QQueue<Notice> m_pending;
    QString m_currentText;
    const QObject* m_currentOrigin = nullptr;
    QMetaObject::Connection m_originWatch;
    QTimer m_timer;
    NoticeBar* m_bar;
};
