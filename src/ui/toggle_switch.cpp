/*
 * Draws a checkable button as a label with a sliding switch. QAbstractButton holds the checked
 * state and toggles it on a click that hitButton() accepts; paintEvent() only reads that state to
 * pick the track's colour and the knob's side.
 */
#include "ui/toggle_switch.h"

#include "ui/accessibility.h"
#include "ui/app_theme.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kTrackWidth = 40;
constexpr int kTrackHeight = 22;
} // namespace

ToggleSwitch::ToggleSwitch(const QString& text, QWidget* parent)
    : QAbstractButton(parent)
{
    setText(text);
    setCheckable(true);
    setFont(AppTheme::font(16));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Qt announces it as a check box with its text for a name, and announces each change of state.
    Accessibility::pressOnEnter(this);
}

QSize ToggleSwitch::sizeHint() const
{
    // The label's area in paintEvent() ends 16 pixels before the track's width is counted, so the
    // 24 here leave it 8 to spare.
    return {fontMetrics().horizontalAdvance(text()) + kTrackWidth + 24, 44};
}

bool ToggleSwitch::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect track(width() - kTrackWidth - 4, (height() - kTrackHeight) / 2, kTrackWidth, kTrackHeight);
    painter.setPen(AppTheme::darkText());
    painter.setFont(font());
    painter.drawText(rect().adjusted(0, 0, -(kTrackWidth + 16), 0), Qt::AlignVCenter | Qt::AlignLeft, text());

    QPainterPath trackPath;
    trackPath.addRoundedRect(QRectF(track), kTrackHeight / 2.0, kTrackHeight / 2.0);
    painter.fillPath(trackPath, isChecked() ? AppTheme::green() : AppTheme::switchTrackOff());
    const int knob = kTrackHeight - 6;
    // QRect::right() is left + width - 1, so the knob keeps 3 pixels free at either end: with the
    // track at x = 0 it starts at 3 when off and at 39 - 16 - 2 = 21 when on, covering 21 to 36.
    const int knobX = isChecked() ? track.right() - knob - 2 : track.left() + 3;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(knobX, track.top() + 3, knob, knob));
    if (hasFocus()) {
        painter.setPen(QPen(AppTheme::focusMark(), AppTheme::kFocusMarkWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(track).adjusted(-2, -2, 2, 2), kTrackHeight / 2.0 + 2,
                                kTrackHeight / 2.0 + 2);
    }
}
