/*
 * Turns a three-quarter arc by an endlessly looping animation that the show and hide events start
 * and stop: each new value asks for a repaint, and paintEvent reads the angle back.
 */
#include "ui/busy_spinner.h"

#include "ui/accessibility.h"

#include <QPainter>
#include <QPen>

BusySpinner::BusySpinner(const QColor& color, int diameter, QWidget* parent)
    : QWidget(parent)
    , m_color(color)
{
    setFixedSize(diameter, diameter);
    setAccessibleName(QStringLiteral("Loading"));
    Accessibility::setRole(this, QAccessible::Animation);
    m_turn.setStartValue(0);
    m_turn.setEndValue(360);
    m_turn.setDuration(1000);
    m_turn.setLoopCount(-1);
    connect(&m_turn, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void BusySpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A diameter of 40 gives a stroke of 4, and one of 20 the minimum of 3. The pen reaches half
    // its width beyond the ring, so the inset below keeps it inside the widget.
    const int stroke = qMax(3, width() / 10);
    painter.setPen(QPen(m_color, stroke, Qt::SolidLine, Qt::RoundCap));
    const QRectF ring = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    // Angles are in sixteenths of a degree, counter-clockwise; the arc turns clockwise.
    const int start = -m_turn.currentValue().toInt() * 16;
    painter.drawArc(ring, start, 270 * 16);
}

void BusySpinner::showEvent(QShowEvent* event)
{
    m_turn.start();
    QWidget::showEvent(event);
}

void BusySpinner::hideEvent(QHideEvent* event)
{
    m_turn.stop();
    QWidget::hideEvent(event);
}
