/*
 * Paints a rounded card and leaves its shadow to a graphics effect, which works from what was
 * painted. The outer margins serve twice: as contents margins they hold the layout inside the
 * card, and through cardRect they bound the painting. Subclasses change the look with setFill and
 * setOutline, which store a colour and ask for a repaint.
 */
#include "ui/card.h"

#include "ui/app_theme.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

Card::Card(int radius, int elevation, QMargins outerMargins, QWidget* parent)
    : QFrame(parent)
    , m_radius(radius)
    , m_outerMargins(outerMargins)
{
    // Material elevation: a higher card casts a wider, lower shadow.
    auto* shadow = new QGraphicsDropShadowEffect(this);
    // Elevation 4 gives a blur radius of 9.6 and an offset of 2.4 downwards.
    shadow->setBlurRadius(2.4 * elevation);
    shadow->setOffset(0, 0.6 * elevation);
    shadow->setColor(QColor(0, 0, 0, 90));
    setGraphicsEffect(shadow);
    setContentsMargins(outerMargins);
}

Card* Card::withColumn(int radius, int spacing, QVBoxLayout*& content)
{
    auto* card = new Card(radius, 4, QMargins(0, 0, 0, 16));
    content = new QVBoxLayout(card);
    content->setContentsMargins(16, 16, 16, 16);
    content->setSpacing(spacing);
    return card;
}

QRect Card::cardRect() const
{
    return rect().marginsRemoved(m_outerMargins);
}

void Card::setFill(const QColor& fill)
{
    m_fill = fill;
    update();
}

void Card::setOutline(const QColor& outline)
{
    m_outline = outline;
    update();
}

void Card::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(cardRect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    painter.fillPath(path, m_fill);
    if (m_outline.isValid()) {
        // Inside the card's edge, whole: the shadow around the card would swallow half of it.
        const qreal inset = AppTheme::kFocusMarkWidth / 2.0;
        QPainterPath mark;
        // A pen of width 2 is centred on a path 1 unit inside the edge, so it covers the outermost
        // 2 units. The radius shrinks by the same inset to keep the corners parallel.
        mark.addRoundedRect(QRectF(cardRect()).adjusted(inset, inset, -inset, -inset), m_radius - inset,
                            m_radius - inset);
        painter.setPen(QPen(m_outline, AppTheme::kFocusMarkWidth));
        painter.drawPath(mark);
    }
}
