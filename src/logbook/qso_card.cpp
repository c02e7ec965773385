/*
 * Builds a clickable card from two stacked labels and turns mouse and key events into the
 * activated() signal. The fill colour shows the state: white at rest, light grey with the focus, a
 * darker grey while the left button is held. A press sets m_pressed; the release clears it and
 * decides whether the click counts.
 */
#include "qso_card.h"

#include "app_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
constexpr int kGap = 4;
} // namespace

QsoCard::QsoCard(const QString& title, const QString& subtitle, QWidget* parent)
    : Card(10, 3, QMargins(0, kGap, 0, kGap), parent)
    , m_row(new QHBoxLayout(this))
    , m_title(new QLabel(title))
    , m_subtitle(new QLabel(subtitle)) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);

    m_title->setObjectName(QStringLiteral("qsoCardTitle"));
    m_title->setFont(AppTheme::font(16, true));
    QPalette dark = m_title->palette();
    dark.setColor(QPalette::WindowText, QColor(0x21, 0x21, 0x21));
    m_title->setPalette(dark);
    m_subtitle->setObjectName(QStringLiteral("qsoCardSubtitle"));
    m_subtitle->setFont(AppTheme::font(14));
    QPalette grey = m_subtitle->palette();
    grey.setColor(QPalette::WindowText, AppTheme::subtitleGrey());
    m_subtitle->setPalette(grey);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    m_row->setContentsMargins(16, 10, 12, 10);
    m_row->setSpacing(12);
    // Stretch 1 gives the texts the spare width, so a widget from setTrailing(), added with
    // stretch 0, sits at the right edge. Joining the card's own row also makes the card the parent
    // of both labels, which were created without one.
    m_row->addLayout(texts, 1);
}

QString QsoCard::title() const {
    return m_title->text();
}

QString QsoCard::subtitle() const {
    return m_subtitle->text();
}

// Appends and removes nothing: a second call puts another widget to the right of the first.
void QsoCard::setTrailing(QWidget* widget) {
    m_row->addWidget(widget, 0, Qt::AlignVCenter);
}

void QsoCard::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return Card::mousePressEvent(event);
    m_pressed = true;
    setFill(QColor(0xEE, 0xEE, 0xEE));
}

void QsoCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return Card::mouseReleaseEvent(event);
    // The flag is read before it is cleared, and cleared before the signal goes out, so a slot
    // called directly finds the card at rest.
    const bool wasPressed = m_pressed;
    m_pressed = false;
    // A click usually leaves the focus on the card, so the fill goes back to the focus grey then
    // and to white otherwise.
    setFill(hasFocus() ? QColor(0xF5, 0xF5, 0xF5) : QColor(Qt::white));
    // Only a release on the card counts, as with any button: sliding off cancels.
    if (wasPressed && cardRect().contains(event->position().toPoint()))
        emit activated();
}

void QsoCard::keyPressEvent(QKeyEvent* event) {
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

void QsoCard::focusInEvent(QFocusEvent* event) {
    Card::focusInEvent(event);
    setFill(QColor(0xF5, 0xF5, 0xF5));
}

void QsoCard::focusOutEvent(QFocusEvent* event) {
    Card::focusOutEvent(event);
    setFill(Qt::white);
}
