/*
 * Lays a dimming child widget over a whole window and shows it from its own constructor, so
 * creating one is enough to open it. An event filter on the window keeps the two the same size.
 * Each way of closing ends in close(), which also deletes the popup.
 */
#include "ui/icon_popup.h"

#include "ui/action_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

IconPopup::IconPopup(const QString& iconName, const QColor& color, int size, QWidget* window)
    : QWidget(window)
    , m_icon(::iconButton(QStringLiteral("iconPopupIcon"), iconName, color, size))
{
    setObjectName(QStringLiteral("iconPopup"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_icon, 0, Qt::AlignCenter);
    // close() only schedules the deletion, so the popup still exists when the signal goes out.
    connect(m_icon, &QToolButton::clicked, this, [this] {
        close();
        emit iconTapped();
    });

    // The popup covers the whole window and follows its size.
    window->installEventFilter(this);
    setGeometry(window->rect());
    show();
    raise();
    // Escape reaches keyPressEvent only while the popup has the focus.
    setFocus();
}

bool IconPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void IconPopup::paintEvent(QPaintEvent*)
{
    // An alpha of 138 out of 255 lets a little under half of the window show through.
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 138));
}

void IconPopup::mouseReleaseEvent(QMouseEvent* event)
{
    // A tap beside the icon dismisses the popup and chooses nothing.
    if (event->button() == Qt::LeftButton)
        close();
}

void IconPopup::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}
