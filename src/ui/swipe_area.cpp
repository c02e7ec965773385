#include "ui/swipe_area.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QTextEdit>
#include <cmath>

namespace {
constexpr double kPageFraction = 0.3;
// A flick: at least this far, at least this fast (units per millisecond).
constexpr int kFlickDistance = 40;
constexpr double kFlickSpeed = 0.5;

// Widgets where a sideways drag already means something (selecting text, moving a slider).
bool ownsHorizontalDrags(const QObject* object)
{
    return qobject_cast<const QLineEdit*>(object) || qobject_cast<const QTextEdit*>(object) ||
           qobject_cast<const QPlainTextEdit*>(object) || qobject_cast<const QAbstractSlider*>(object) ||
           qobject_cast<const QAbstractSpinBox*>(object) || qobject_cast<const QComboBox*>(object);
}
} // namespace

SwipeArea::SwipeArea(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("swipeArea"));
    // Clicks land on the page's own widgets (cards, buttons); watching the application's mouse
    // events is the one way to see a drag that starts on any of them.
    qApp->installEventFilter(this);
}

void SwipeArea::setPage(QWidget* page)
{
    if (m_settle)
        m_settle->stop();
    if (m_page) {
        m_page->hide();
        // Later: the old page may be the one whose handler asked for the switch.
        m_page->deleteLater();
    }
    m_page = page;
    m_tracking = m_dragging = false;
    page->setParent(this);
    page->setGeometry(rect());
    page->show();
}

void SwipeArea::resizeEvent(QResizeEvent*)
{
    if (m_page)
        m_page->setGeometry(rect());
}

bool SwipeArea::isOwnDrag(QObject* watched) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && m_page && (widget == m_page || m_page->isAncestorOf(widget));
}

bool SwipeArea::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    if (!isOwnDrag(watched))
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);

    if (type == QEvent::MouseButtonPress) {
        m_tracking = mouse->button() == Qt::LeftButton && !ownsHorizontalDrags(watched);
        m_dragging = false;
        m_pressGlobal = mouse->globalPosition().toPoint();
        m_pressTime.start();
        return false;
    }
    if (!m_tracking)
        return false;

    const QPoint delta = mouse->globalPosition().toPoint() - m_pressGlobal;
    if (type == QEvent::MouseMove) {
        if (!(mouse->buttons() & Qt::LeftButton))
            return false;
        if (!m_dragging) {
            const int threshold = 2 * QApplication::startDragDistance();
            if (std::abs(delta.x()) < threshold || std::abs(delta.x()) < 2 * std::abs(delta.y()))
                return false;
            beginDrag(static_cast<QWidget*>(watched));
        }
        m_page->move(delta.x(), 0);
        return true;
    }

    // Release.
    m_tracking = false;
    if (!m_dragging)
        return false;
    m_dragging = false;
    finishDrag(delta.x());
    return true;
}

void SwipeArea::beginDrag(QWidget* pressed)
{
    if (m_settle)
        m_settle->stop();
    // The widget under the press must not take the drag's end for a click: release it far away
    // (past this filter, which would otherwise swallow it).
    const QPointF away(-100000, -100000);
    QMouseEvent cancel(QEvent::MouseButtonRelease, away, pressed->mapToGlobal(away), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
    m_tracking = false;
    QCoreApplication::sendEvent(pressed, &cancel);
    m_tracking = true;
    m_dragging = true;
}

void SwipeArea::finishDrag(int dx)
{
    const qint64 elapsed = std::max<qint64>(1, m_pressTime.elapsed());
    const double speed = std::abs(dx) / double(elapsed);
    const bool farEnough = std::abs(dx) > kPageFraction * width();
    const bool flick = std::abs(dx) >= kFlickDistance && speed >= kFlickSpeed;
    const QWidget* before = m_page;
    if (farEnough || flick)
        emit swiped(dx < 0 ? +1 : -1);
    // No neighbour on that side (or nobody switched): the page slides back.
    if (m_page == before)
        settleBack();
}

void SwipeArea::settleBack()
{
    if (!m_page)
        return;
    if (!m_settle) {
        m_settle = new QPropertyAnimation(this);
        m_settle->setPropertyName("pos");
        m_settle->setDuration(120);
        m_settle->setEasingCurve(QEasingCurve::OutCubic);
    }
    m_settle->stop();
    m_settle->setTargetObject(m_page);
    m_settle->setStartValue(m_page->pos());
    m_settle->setEndValue(QPoint(0, 0));
    m_settle->start();
}
