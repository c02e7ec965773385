#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QTimer>
#include <deque>

// The glide after a fling: follows the pointer's last movements while it drags, and when it lets
// go fast enough, keeps moving the map at that speed, slowing down until it stops.
class KineticPan : public QObject {
    Q_OBJECT
public:
    explicit KineticPan(QObject* parent = nullptr);

    // Pointer positions while dragging; a new drag stops any glide.
    void start(const QPointF& position);
    void track(const QPointF& position);
    // Starts gliding when the pointer left fast enough.
    void release();
    void stop();
    bool isGliding() const { return m_timer.isActive(); }

signals:
    // Move the map by this many pixels.
    void step(const QPointF& delta);

private:
    void onTick();

    struct Sample {
        qint64 ms;
        QPointF position;
    };
    QElapsedTimer m_clock;
    std::deque<Sample> m_samples;
    QTimer m_timer;
    QPointF m_velocity; // pixels per millisecond
    qint64 m_lastTick = 0;
};
