/*
 * Lays out a bar as a grid of one row and three columns: the title spans them all, with the back
 * arrow over the first and the trailing widget over the last. Because they overlap, placeTitle()
 * works out margins that keep the text clear of both ends. It runs again after a change of title,
 * trailing widget or size, since each of these can alter the result.
 */
#include "ui/title_bar.h"

#include "ui/accessibility.h"
#include "ui/action_button.h"
#include "ui/app_theme.h"
#include "ui/material_icons.h"
#include "ui/plain_label.h"
#include "ui/text_colour.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {

// The bar's own buttons: white on the blue, a lighter blue under the pointer or the focus. The
// focus mark is white here: the accent colour would vanish on the bar's own blue.
const QString kBarButtonStyle =
    QStringLiteral("QToolButton { color: white; border: none; background: transparent; }"
                   "QToolButton:hover, QToolButton:focus { background: rgba(255, 255, 255, 50); }"
                   "QToolButton:focus { border: 2px solid white; border-radius: 4px; }"
                   "QToolButton:pressed { background: rgba(255, 255, 255, 90); }");

} // namespace

TitleBar::TitleBar(const QString& title, bool backArrow, QWidget* parent)
    : QWidget(parent)
    , m_layout(new QGridLayout(this))
    , m_title(plainLabel(title))
{
    setFixedHeight(AppTheme::kTitleBarHeight);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The middle column takes the spare width, which keeps the outer two against the edges.
    m_layout->setColumnStretch(1, 1);

    m_title->setObjectName(QStringLiteral("screenTitle"));
    m_title->setFont(AppTheme::font(AppTheme::kTitleSize));
    m_title->setAlignment(Qt::AlignCenter);
    setTextColour(m_title, Qt::white);
    // The title spans the whole bar so that it stays centred whatever sits at its ends.
    m_layout->addWidget(m_title, 0, 0, 1, 3);

    if (backArrow) {
        auto* back = new QToolButton;
        back->setObjectName(QStringLiteral("backButton"));
        back->setAutoRaise(true);
        back->setIcon(MaterialIcons::icon(QStringLiteral("arrow_back"), Qt::white, 22));
        back->setIconSize(QSize(22, 22));
        back->setFixedSize(40, AppTheme::kTitleBarHeight);
        back->setToolTip(tr("Back"));
        back->setAccessibleName(tr("Back"));
        back->setCursor(Qt::PointingHandCursor);
        back->setStyleSheet(kBarButtonStyle);
        Accessibility::pressOnEnter(back);
        connect(back, &QToolButton::clicked, this, &TitleBar::backClicked);
        // Added after the title, the button lies above it in the cell they share and so receives
        // the clicks.
        m_layout->addWidget(back, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
        m_back = back;
    }
}

QString TitleBar::title() const
{
    return m_title->text();
}

void TitleBar::setTitle(const QString& title)
{
    m_title->setText(title);
    placeTitle();
}

void TitleBar::setTrailing(QWidget* widget)
{
    // The bar owns the trailing widget, so the one passed in must not be the one already there.
    // Null just removes the old one.
    delete m_trailing;
    m_trailing = widget;
    if (widget)
        m_layout->addWidget(widget, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    placeTitle();
}

void TitleBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The constructor does not place the title; the resize event that Qt delivers before the first
    // showing does.
    placeTitle();
}

void TitleBar::placeTitle()
{
    const int left = m_back ? m_back->width() : 0;
    // A widget just added has not been laid out yet, so its width() would be out of date here; the
    // size hint is already valid.
    const int right = m_trailing ? m_trailing->sizeHint().width() : 0;
    const int text = m_title->fontMetrics().horizontalAdvance(m_title->text());
    const int start = (width() - text) / 2;
    // In a bar 360 wide with 40 taken at the left and 100 at the right, a text of 120 runs from
    // 120 to 240 and stays centred on the bar. A text of 200 would run from 80 to 280, past the
    // limit of 260, so the margins become 40 and 100 and it is centred in the 220 between them.
    const bool crowded = start < left || start + text > width() - right;
    m_title->setContentsMargins(crowded ? left : 0, 0, crowded ? right : 0, 0);
}

QToolButton* TitleBar::quietIconButton(const QString& objectName, const QString& iconName,
                                       const QColor& colour, const QString& name)
{
    constexpr int kIconSize = 18;
    QToolButton* button = iconButton(objectName, iconName, colour, kIconSize);
    // Named for what a sighted user sees, and no more: no tool tip gives it away under the pointer.
    button->setAccessibleName(name);
    // The icon gets 8 units on either side, which makes the button 34 wide over the full height of
    // the bar.
    button->setFixedSize(kIconSize + 2 * 8, AppTheme::kTitleBarHeight);
    // Keeps the button out of the Tab order, so the keyboard does not reveal it either.
    button->setFocusPolicy(Qt::NoFocus);
    button->unsetCursor();
    return button;
}

QToolButton* TitleBar::labelledButton(const QString& objectName, const QString& text, const QString& iconName)
{
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setText(text);
    button->setIcon(MaterialIcons::icon(iconName, Qt::white, 20));
    button->setIconSize(QSize(20, 20));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFont(AppTheme::font(14, true));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    // Setting a style sheet replaces the earlier one, so the shared rules and the padding go in as
    // one string.
    button->setStyleSheet(kBarButtonStyle + QStringLiteral("QToolButton { padding: 0 8px; }"));
    Accessibility::pressOnEnter(button);
    return button;
}

void TitleBar::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), AppTheme::blueAccent());
}
