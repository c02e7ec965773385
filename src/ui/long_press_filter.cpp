/*
 * Runs a single-shot timer from each left press on the target; longPressed fires if the timer runs
 * out before a release, a hide or a move too far away stops it. The filter returns false for every
 * event, so the target still handles them all itself.
 */
#include "ui/long_press_filter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

LongPressFilter::LongPressFilter(QWidget* target)
    : QObject(target)
{
    m_hold.setSingleShot(true);
    m_hold.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    connect(&m_hold, &QTimer::timeout, this, &LongPressFilter::longPressed);
    target->installEventFilter(this);
}

bool LongPressFilter::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_pressPos = mouse->position().toPoint();
            m_hold.start();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The distance adds both axes: with a drag distance of 10, a shift of 6 and 4 keeps the
        // hold running, 6 and 5 ends it.
        if ((mouse->position().toPoint() - m_pressPos).manhattanLength() > QApplication::startDragDistance())
            m_hold.stop();
        break;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::Hide:
        m_hold.stop();
        break;
    default:
        break;
    }
    return false;
}
