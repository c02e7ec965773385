#include "maps/screens/kinetic_pan.h"

#include <cmath>

namespace {

// Only the last stretch of a drag sets the glide's speed.
constexpr qint64 kSampleWindowMs = 80;
// Below this speed (pixels per millisecond) a release is a plain drop, not a fling.
constexpr double kMinFlingSpeed = 0.3;
constexpr double kMaxFlingSpeed = 8.0;
// Speed kept after each millisecond of gliding.
constexpr double kFriction = 0.996;
constexpr double kStopSpeed = 0.02;

} // namespace

KineticPan::KineticPan(QObject* parent)
    : QObject(parent)
{
    m_clock.start();
    m_timer.setInterval(16);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &KineticPan::onTick);
}

void KineticPan::start(const QPointF& position)
{
    stop();
    m_samples.clear();
    track(position);
}

void KineticPan::track(const QPointF& position)
{
    const qint64 now = m_clock.elapsed();
    m_samples.push_back({now, position});
    while (m_samples.size() > 2 && now - m_samples.front().ms > kSampleWindowMs)
        m_samples.pop_front();
}

void KineticPan::release()
{
    if (m_samples.size() < 2)
        return;
    const Sample& first = m_samples.front();
    const Sample& last = m_samples.back();
    // A pointer that rested before letting go does not fling.
    if (m_clock.elapsed() - last.ms > kSampleWindowMs || last.ms == first.ms)
        return;
    m_velocity = (last.position - first.position) / double(last.ms - first.ms);
    const double speed = std::hypot(m_velocity.x(), m_velocity.y());
    if (speed < kMinFlingSpeed)
        return;
    if (speed > kMaxFlingSpeed)
        m_velocity *= kMaxFlingSpeed / speed;
    m_lastTick = m_clock.elapsed();
    m_timer.start();
}

void KineticPan::stop()
{
    m_timer.stop();
}

void KineticPan::onTick()
{
    const qint64 now = m_clock.elapsed();
    const double elapsed = double(now - m_lastTick);
    m_lastTick = now;
    const double kept = std::pow(kFriction, elapsed);
    // The distance covered while the speed decays over this tick.
    const double distance = kept < 1 ? (1 - kept) / -std::log(kFriction) : elapsed;
    emit step(m_velocity * distance);
    m_velocity *= kept;
    if (std::hypot(m_velocity.x(), m_velocity.y()) < kStopSpeed)
        stop();
}
