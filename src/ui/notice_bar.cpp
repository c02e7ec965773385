/*
 * Draws a rounded bar as a child of the window and keeps it along the bottom edge by filtering the
 * window's events. showText sets the text before placing the bar, because the height depends on
 * how the text wraps, then shows and raises it. Taking the bar down again is left to its owner.
 */
#include "ui/notice_bar.h"

#include "ui/accessibility.h"
#include "ui/app_theme.h"
#include "ui/plain_label.h"
#include "ui/text_colour.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kMargin = 12;
} // namespace

NoticeBar::NoticeBar(QWidget* window)
    : QWidget(window)
    , m_label(plainLabel())
{
    setObjectName(QStringLiteral("noticeBar"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Accessibility::setRole(this, QAccessible::AlertMessage);
    m_label->setObjectName(QStringLiteral("noticeText"));
    m_label->setFont(AppTheme::font(15));
    m_label->setWordWrap(true);
    setTextColour(m_label, Qt::white);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(m_label);
    window->installEventFilter(this);
    // Qt shows child widgets together with their parent unless they were hidden explicitly, so
    // this keeps an empty bar from appearing with the window.
    hide();
}

QString NoticeBar::text() const
{
    return m_label->text();
}

void NoticeBar::showText(const QString& text)
{
    m_label->setText(text);
    reposition();
    show();
    raise();
    // Read out as it appears: the notice is gone before a screen reader user could find it.
    Accessibility::announce(this, text);
}

bool NoticeBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        reposition();
    // Screens pushed later are newer children of the window; stay above them.
    if (watched == parentWidget() && event->type() == QEvent::ChildAdded && isVisible())
        raise();
    return QWidget::eventFilter(watched, event);
}

void NoticeBar::reposition()
{
    const QWidget* window = parentWidget();
    const int width = window->width() - 2 * kMargin;
    // The layout gives no positive height for a width when nothing in it wraps; the size hint
    // serves then.
    const int height =
        layout()->heightForWidth(width) > 0 ? layout()->heightForWidth(width) : sizeHint().height();
    // In a window of 400 by 600, a bar 44 high gets x 12, y 600 - 44 - 12 = 544 and width 400 - 24
    // = 376.
    setGeometry(kMargin, window->height() - height - kMargin, width, height);
}

void NoticeBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(path, AppTheme::noticeBackground());
}
