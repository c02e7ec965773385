#include "link_card.h"

#include "app_theme.h"
#include "material_icons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
constexpr int kRadius = 12;
constexpr int kElevation = 5;
constexpr int kGap = 8;
} // namespace

LinkCard::LinkCard(const QString& iconName, const QString& title, const QString& subtitle, QWidget* parent)
    : Card(kRadius, kElevation, QMargins(0, kGap, 0, kGap), parent)
    , m_title(new QLabel(title))
    , m_subtitle(new QLabel(subtitle))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);

    auto* icon = new QLabel;
    icon->setPixmap(MaterialIcons::pixmap(iconName, 24, Qt::black, devicePixelRatioF()));
    icon->setFixedSize(24, 24);

    m_title->setFont(AppTheme::font(16));
    m_title->setObjectName(QStringLiteral("linkCardTitle"));
    m_subtitle->setFont(AppTheme::font(14));
    m_subtitle->setObjectName(QStringLiteral("linkCardSubtitle"));
    m_subtitle->setWordWrap(true);
    QPalette grey = m_subtitle->palette();
    grey.setColor(QPalette::WindowText, AppTheme::subtitleGrey());
    m_subtitle->setPalette(grey);
    QPalette black = m_title->palette();
    black.setColor(QPalette::WindowText, QColor(0x21, 0x21, 0x21));
    m_title->setPalette(black);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(24);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
}

QString LinkCard::title() const
{
    return m_title->text();
}

QString LinkCard::subtitle() const
{
    return m_subtitle->text();
}

void LinkCard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return Card::mousePressEvent(event);
    m_pressed = true;
    updateLook();
}

void LinkCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return Card::mouseReleaseEvent(event);
    const bool wasPressed = m_pressed;
    m_pressed = false;
    updateLook();
    // Only a release on the card counts, as with any button: sliding off cancels.
    if (wasPressed && cardRect().contains(event->position().toPoint()))
        emit activated();
}

void LinkCard::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit activated();
        return;
    default:
        Card::keyPressEvent(event);
    }
}

void LinkCard::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    updateLook();
    Card::enterEvent(event);
}

void LinkCard::leaveEvent(QEvent* event)
{
    m_hovered = false;
    updateLook();
    Card::leaveEvent(event);
}

void LinkCard::focusInEvent(QFocusEvent* event)
{
    updateLook();
    Card::focusInEvent(event);
}

void LinkCard::focusOutEvent(QFocusEvent* event)
{
    updateLook();
    Card::focusOutEvent(event);
}

void LinkCard::updateLook()
{
    if (m_pressed)
        setFill(QColor(0xDD, 0xE6, 0xF5));
    else if (m_hovered)
        setFill(QColor(0xF0, 0xF5, 0xFF));
    else
        setFill(Qt::white);
    setOutline(hasFocus() ? AppTheme::blueAccent() : QColor());
}
