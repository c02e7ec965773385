#include "shell/first_frame_report.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

// Sees every paint of the application; the first one of a widget in the window marks the frame.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_seen || event->type() != QEvent::Paint || !watched->isWidgetType() ||
            static_cast<QWidget*>(watched)->window() != m_window)
            return false;
        m_seen = true;
        // A frame is painted widget by widget and then put on screen in one go; the next turn of
        // the event loop comes after all of it.
        QTimer::singleShot(0, this, [] {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("first_frame_ns=%lld\n",
                        static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
        return false;
    }

private:
    QWidget* m_window;
    bool m_seen = false;
};

} // namespace

namespace FirstFrameReport {

bool requested()
{
    return qEnvironmentVariableIsSet("VORNALIX_EXIT_AT_FIRST_FRAME");
}

void watch(QWidget* window)
{
    if (requested())
        QCoreApplication::instance()->installEventFilter(new FirstPaintWatch(window));
}

} // namespace FirstFrameReport
