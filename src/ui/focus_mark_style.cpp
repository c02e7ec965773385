#include "ui/focus_mark_style.h"

#include "ui/app_theme.h"

#include <QPainter>
#include <QStyleOption>

namespace {

void drawRing(QPainter* painter, const QRect& rect)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(AppTheme::focusMark(), AppTheme::kFocusMarkWidth));
    painter->setBrush(Qt::NoBrush);
    const qreal inset = AppTheme::kFocusMarkWidth / 2.0;
    painter->drawRoundedRect(QRectF(rect).adjusted(inset, inset, -inset, -inset), 3, 3);
    painter->restore();
}

// A widget whose style sheet draws a mark of its own (the app's buttons) takes no second one.
bool marksItself(const QWidget* widget)
{
    return widget && widget->styleSheet().contains(QLatin1String(":focus"));
}

} // namespace

FocusMarkStyle::FocusMarkStyle(QStyle* base)
    : QProxyStyle(base)
{
}

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    if (element == PE_FrameFocusRect) {
        if (!marksItself(widget) &&
            (option->state & State_HasFocus || qstyleoption_cast<const QStyleOptionFocusRect*>(option)))
            drawRing(painter, option->rect);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    // Fusion marks a focused button by its outline alone, which a default button already has:
    // the ring goes round the whole button.
    if (element == CE_PushButton && option->state & State_HasFocus && !marksItself(widget))
        drawRing(painter, option->rect);
}
