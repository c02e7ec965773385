/*
 * Stacks a title bar over a body widget and paints a gradient from corner to corner of the area
 * below the bar. Title calls and the back signal pass straight through to the bar. Content enters
 * the body through setBodyContent or through scrollingBody, which calls it, so a screen fills its
 * body once and by one of the two routes.
 */
#include "ui/screen.h"

#include "ui/app_theme.h"
#include "ui/notice_queue.h"
#include "ui/scroll_column.h"
#include "ui/title_bar.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

Screen::Screen(const QString& title, BackArrow backArrow, QWidget* parent)
    : QWidget(parent)
    , m_backArrow(backArrow)
    , m_titleBar(new TitleBar(title, backArrow == BackArrow::Shown))
    , m_body(new QWidget)
{
    m_body->setObjectName(QStringLiteral("screenBody"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    // The body takes the width up to its maximum; the two spacers share what is left beyond it,
    // which centres the body over the gradient painted edge to edge.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(0);
    row->addWidget(m_body, 1);
    row->addStretch(0);
    layout->addLayout(row, 1);
    setBodyWidth(BodyWidth::Readable);
    connect(m_titleBar, &TitleBar::backClicked, this, &Screen::backRequested);
}

QString Screen::title() const
{
    return m_titleBar->title();
}

void Screen::setTitle(const QString& title)
{
    m_titleBar->setTitle(title);
}

void Screen::setBodyWidth(BodyWidth width)
{
    // QWIDGETSIZE_MAX is Qt's value for no limit. In a window 1000 wide, Readable stops the body
    // at 760 and leaves 120 on each side.
    m_body->setMaximumWidth(width == BodyWidth::Readable ? kReadableWidth : QWIDGETSIZE_MAX);
}

void Screen::setBodyContent(QWidget* content)
{
    // A widget accepts a single layout and Qt refuses a second with a warning, so the body must
    // not have one yet when this runs.
    auto* layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
}

ScrollColumn* Screen::scrollingBody()
{
    if (!m_scrollingBody) {
        m_scrollingBody = new ScrollColumn;
        setBodyContent(m_scrollingBody);
    }
    return m_scrollingBody;
}

void Screen::setTitleBarTrailing(QWidget* widget)
{
    m_titleBar->setTrailing(widget);
}

void Screen::notify(const QString& text, int durationMs)
{
    NoticeQueue::of(this).post(this, text, durationMs);
}

void Screen::paintEvent(QPaintEvent*)
{
    // Only the top edge moves down, since the bar fills its own ground.
    const QRect area = rect().adjusted(0, m_titleBar->height(), 0, 0);
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, AppTheme::blueAccent());
    gradient.setColorAt(1, AppTheme::lightBlueAccent());
    QPainter(this).fillRect(area, gradient);
}
