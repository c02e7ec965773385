#include "ui/title_bar.h"

#include "ui/app_theme.h"
#include "ui/material_icons.h"
#include "ui/plain_label.h"
#include "ui/text_colour.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

TitleBar::TitleBar(const QString& title, bool backArrow, QWidget* parent)
    : QWidget(parent)
    , m_layout(new QGridLayout(this))
    , m_title(plainLabel(title))
{
    setFixedHeight(AppTheme::kTitleBarHeight);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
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
        back->setStyleSheet(
            QStringLiteral("QToolButton { border: none; background: transparent; }"
                           "QToolButton:hover, QToolButton:focus { background: rgba(255, 255, 255, 50); }"
                           "QToolButton:pressed { background: rgba(255, 255, 255, 90); }"));
        connect(back, &QToolButton::clicked, this, &TitleBar::backClicked);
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
    delete m_trailing;
    m_trailing = widget;
    if (widget)
        m_layout->addWidget(widget, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    placeTitle();
}

void TitleBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeTitle();
}

void TitleBar::placeTitle()
{
    const int left = m_back ? m_back->width() : 0;
    const int right = m_trailing ? m_trailing->sizeHint().width() : 0;
    const int text = m_title->fontMetrics().horizontalAdvance(m_title->text());
    const int start = (width() - text) / 2;
    const bool crowded = start < left || start + text > width() - right;
    m_title->setContentsMargins(crowded ? left : 0, 0, crowded ? right : 0, 0);
}

QToolButton* TitleBar::quietIconButton(const QString& objectName, const QString& iconName,
                                       const QColor& colour)
{
    constexpr int kIconSize = 18;
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIcon(MaterialIcons::icon(iconName, colour, kIconSize));
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setFixedSize(kIconSize + 2 * 8, AppTheme::kTitleBarHeight);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    return button;
}

void TitleBar::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), AppTheme::blueAccent());
}
