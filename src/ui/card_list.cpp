#include "ui/card_list.h"

#include "ui/app_theme.h"
#include "ui/busy_spinner.h"
#include "ui/scroll_bar_style.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <cmath>
#include <vector>

namespace {
constexpr int kBusyMarkSize = 24;
constexpr int kBusyMarkInset = 16;
} // namespace

CardList::CardList(QWidget* parent)
    : QListView(parent)
    , m_busyMark(new BusySpinner(AppTheme::primaryBlue(), kBusyMarkSize, viewport()))
{
    m_busyMark->setObjectName(QStringLiteral("cardBusyMark"));
    m_busyMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_busyMark->hide();
    // The cards of one list have one size: the list then lays out any number of rows without
    // measuring each.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(24);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setCursor(Qt::PointingHandCursor);
    // The cards lie on the screen's gradient, with a slim light scroll bar beside them.
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }") +
                  lightScrollBarStyle(160));
}

QRect CardList::partRect(int row) const
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return {};
    return partRectOf(visualRect(model()->index(row, 0)));
}

QRect CardList::partRectOf(const QRect&) const
{
    return {};
}

namespace {

// One pass of a box blur over the alpha of a premultiplied black image, along rows or columns.
void boxBlur(QImage& image, int radius, bool alongRows)
{
    const int length = alongRows ? image.width() : image.height();
    const int lines = alongRows ? image.height() : image.width();
    std::vector<int> alpha(static_cast<size_t>(length));
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        const auto pixel = [&](int i) -> QRgb& {
            return reinterpret_cast<QRgb*>(image.scanLine(alongRows ? line : i))[alongRows ? i : line];
        };
        for (int i = 0; i < length; ++i)
            alpha[size_t(i)] = qAlpha(pixel(i));
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? alpha[size_t(i)] : 0;
        for (int i = 0; i < length; ++i) {
            pixel(i) = qRgba(0, 0, 0, sum / window);
            const int leaving = i - radius;
            const int entering = i + radius + 1;
            sum += (entering < length ? alpha[size_t(entering)] : 0) -
                   (leaving >= 0 ? alpha[size_t(leaving)] : 0);
        }
    }
}

// The blurred shadow of a rounded rectangle as QGraphicsDropShadowEffect casts it for a Card of
// this elevation, with room for the blur on every side. Every card of a list has one size, so
// the shadow is drawn once and kept.
QPixmap blurredShadow(QSize size, qreal radius, int elevation, qreal ratio, int& margin)
{
    const qreal blur = 2.4 * elevation;
    margin = int(std::ceil(blur)) + 2;
    const QString key = QStringLiteral("cardShadow:%1x%2:%3:%4:%5")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(radius)
                            .arg(elevation)
                            .arg(ratio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    const QSize full = (QSizeF(size + QSize(2 * margin, 2 * margin)) * ratio).toSize();
    QImage image(full, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ratio, ratio);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QPointF(margin, margin), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5),
                             radius, radius);
        painter.fillPath(shape, QColor(0, 0, 0, 90));
    }
    // Three box passes each way come close to the Gaussian the effect uses.
    const int boxRadius = std::max(1, int(std::lround(blur / 3.0 * ratio)));
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(image, boxRadius, true);
        boxBlur(image, boxRadius, false);
    }
    cached = QPixmap::fromImage(image);
    cached.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, cached);
    return cached;
}

} // namespace

void CardList::paintCard(QPainter* painter, const QStyleOptionViewItem& option, const QRectF& cardRect,
                         qreal radius, int elevation)
{
    const QRectF card = cardRect.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(card, radius, radius);
    if (elevation > 0) {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        int margin = 0;
        const QPixmap cast = blurredShadow(cardRect.size().toSize(), radius, elevation, ratio, margin);
        painter->drawPixmap(cardRect.topLeft() + QPointF(-margin, -margin + 0.6 * elevation), cast);
    } else {
        // A soft shadow under the card: two faint offset shapes are enough at this size.
        painter->fillPath(shape.translated(0, 2), QColor(0, 0, 0, 28));
        painter->fillPath(shape.translated(0, 1), QColor(0, 0, 0, 22));
    }

    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->fillPath(shape, hovered ? AppTheme::cardHover() : QColor(Qt::white));
    // The mark lies on the card, inside its edge: on the white it stands out far beyond 3:1,
    // where an edge half over the blue ground would not.
    if (option.state & QStyle::State_HasFocus) {
        const qreal inset = AppTheme::kFocusMarkWidth / 2.0;
        QPainterPath ring;
        ring.addRoundedRect(card.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
        painter->setPen(QPen(AppTheme::focusMark(), AppTheme::kFocusMarkWidth));
        painter->drawPath(ring);
    }
}

void CardList::setBusyRow(int row)
{
    m_busyRow = row;
    placeBusyMark();
}

void CardList::placeBusyMark()
{
    const QModelIndex index = model() && m_busyRow >= 0 ? model()->index(m_busyRow, 0) : QModelIndex();
    if (!index.isValid()) {
        m_busyMark->hide();
        return;
    }
    const QRect card = tapRectOf(visualRect(index));
    m_busyMark->move(card.right() + 1 - kBusyMarkInset - kBusyMarkSize,
                     card.center().y() - kBusyMarkSize / 2);
    m_busyMark->show();
    m_busyMark->raise();
}

void CardList::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    // With no card to mark (an empty list), the list itself shows that it has the keys.
    if (!hasFocus() || currentIndex().isValid())
        return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppTheme::focusMark(), AppTheme::kFocusMarkWidth));
    const qreal inset = AppTheme::kFocusMarkWidth / 2.0;
    painter.drawRoundedRect(QRectF(viewport()->rect()).adjusted(inset, inset, -inset, -inset), 8, 8);
}

void CardList::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    viewport()->update();
}

void CardList::focusOutEvent(QFocusEvent* event)
{
    QListView::focusOutEvent(event);
    viewport()->update();
}

void CardList::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    placeBusyMark();
}

void CardList::updateGeometries()
{
    QListView::updateGeometries();
    placeBusyMark();
}

CardList::Hit CardList::hitAt(const QPoint& position) const
{
    const QModelIndex index = indexAt(position);
    if (!index.isValid() || !tapRectOf(visualRect(index)).contains(position))
        return {};
    const bool onPart = partRectOf(visualRect(index)).contains(position);
    return {index.row(), onPart ? Part::Own : Part::Card};
}

void CardList::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton ? hitAt(event->position().toPoint()) : Hit();
    QListView::mousePressEvent(event);
}

void CardList::mouseReleaseEvent(QMouseEvent* event)
{
    const Hit pressed = std::exchange(m_pressed, Hit());
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || pressed.part == Part::None)
        return;
    if (hitAt(event->position().toPoint()) != pressed)
        return;
    if (pressed.part == Part::Own)
        emit partTapped(pressed.row);
    else
        emit cardTapped(pressed.row);
}

void CardList::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (currentIndex().isValid()) {
            emit cardTapped(currentIndex().row());
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}
