/*
 * Shows a link that adapts its text to its width. The whole text is kept apart from the label's
 * own, and each resize shortens it afresh, so text() may return a shortened form. Mouse and
 * keyboard both end in the same signal, and opening the target is left to whoever is connected to
 * it.
 */
#include "ui/link_label.h"

#include "ui/accessibility.h"
#include "ui/app_theme.h"
#include "ui/text_colour.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Room enough to be pressed when the link has no text at all.
constexpr int kMinimumWidth = 48;
} // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent)
    : QLabel(parent)
    , m_fullText(text)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(text);
    setAccessibleName(text);
    Accessibility::setRole(this, QAccessible::Link);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    underline();
    setTextColour(this, AppTheme::primaryBlue());
    setText(text);
}

// A label's own minimum would be as wide as its text; this small fixed one lets a layout squeeze
// the link, after which fitText() shortens it.
QSize LinkLabel::minimumSizeHint() const
{
    return {kMinimumWidth, QLabel::minimumSizeHint().height()};
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the label and released there activates nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit activated();
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        emit activated();
        // The key is used up here and does not travel on to the parent, where it could trigger
        // something else.
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppTheme::focusMark(), AppTheme::kFocusMarkWidth));
    // A pen paints half its width on either side of the path, so moving in by half keeps the whole
    // stroke inside the widget: a width of 2 gives an inset of 1.
    const qreal inset = AppTheme::kFocusMarkWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 4, 4);
}

void LinkLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fitText();
}

void LinkLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // Whatever font the owner gives it, a link stays underlined.
    if (event->type() == QEvent::FontChange && !font().underline())
        underline();
}

void LinkLabel::underline()
{
    // Setting the font raises another FontChange, but by then the font is underlined and
    // changeEvent() stops there.
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
}

void LinkLabel::fitText()
{
    // Starting from the full text rather than the shown one brings the hidden middle back when the
    // label widens.
    const QString shown = fontMetrics().elidedText(m_fullText, Qt::ElideMiddle, width());
    // Unchanged text is not set again, which spares the layout needless work during a resize.
    if (shown != text())
        setText(shown);
}
