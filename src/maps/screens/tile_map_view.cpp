#include "maps/screens/tile_map_view.h"

#include "maps/map_controller.h"
#include "maps/screens/kinetic_pan.h"
#include "maps/screens/tile_layer.h"
#include "ui/accessibility.h"
#include "ui/app_theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QToolButton>
#include <QTouchEvent>
#include <QWheelEvent>
#include <cmath>

namespace {

// Decoded tiles kept in memory: about 380 tiles of 256 x 256, several screens' worth.
constexpr qint64 kTileMemoryBytes = 96 * 1024 * 1024;
// Measured in a straight line from the press: a move of (3, 4) is 5 pixels and still a tap, (5, 4)
// is about 6.4 and starts a drag.
constexpr double kDragThreshold = 6;
constexpr double kKeyPanPixels = 96;
// One notch of a mouse wheel zooms by half a level.
constexpr double kZoomPerNotch = 0.5;
// The colour of land between tiles while they load, close to the map's own.
const QColor kBlankMap(0xf2, 0xef, 0xe9);
// How long a zoom gesture must rest before the markers are drawn afresh at the new zoom.
constexpr int kZoomRestMs = 150;

} // namespace

TileMapView::TileMapView(MapController& controller, TileSource& tiles, QList<MarkerIcon> icons,
                         QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_tiles(std::make_unique<TileLayer>(tiles, kTileMemoryBytes))
    , m_markers(std::move(icons))
    , m_kinetic(new KineticPan(this))
    , m_attribution(new QToolButton(this))
{
    setObjectName(QStringLiteral("tileMapView"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    setCursor(Qt::OpenHandCursor);
    setAccessibleName(QStringLiteral("Map"));
    // A picture moved by its keys: a screen reader says so, as it cannot say what the map shows.
    Accessibility::setRole(this, QAccessible::Canvas);
    setAccessibleDescription(QStringLiteral("The arrow keys move the map, plus and minus zoom it."));
    m_zoomSettling.setSingleShot(true);
    m_zoomSettling.setInterval(kZoomRestMs);
    connect(&m_zoomSettling, &QTimer::timeout, this, qOverload<>(&QWidget::update));

    m_attribution->setObjectName(QStringLiteral("mapAttribution"));
    m_attribution->setText(QStringLiteral("© OpenStreetMap contributors"));
    m_attribution->setCursor(Qt::PointingHandCursor);
    m_attribution->setFont(AppTheme::font(11));
    m_attribution->setStyleSheet(
        QStringLiteral("QToolButton { color: #1a4f8b; background: rgba(255, 255, 255, 190);"
                       " border: none; padding: 1px 5px; }"
                       "QToolButton:hover { text-decoration: underline; }"
                       "QToolButton:focus { border: 2px solid #1a3a8f; padding: 0 3px; }"));
    connect(m_attribution, &QToolButton::clicked, this, &TileMapView::attributionActivated);

    connect(&m_controller, &MapController::cameraChanged, this, &TileMapView::onCameraChanged);
    connect(&m_controller, &MapController::markersChanged, this, [this] {
        m_markers.setMarkers(m_controller.markers());
        update();
    });
    connect(m_tiles.get(), &TileLayer::changed, this, qOverload<>(&QWidget::update));
    connect(m_kinetic, &KineticPan::step, &m_controller, &MapController::panBy);
    m_markers.setMarkers(m_controller.markers());
}

// Defined here because the header only forward-declares TileLayer, and the unique_ptr needs the
// complete type to delete it.
TileMapView::~TileMapView() = default;

void TileMapView::render(QPainter& painter)
{
    const MapCamera& camera = m_controller.camera();
    painter.fillRect(QRectF(QPointF(), camera.viewport()), kBlankMap);
    m_tiles->paint(painter, camera);
    m_markers.paint(painter, camera, m_zoomSettling.isActive());
}

void TileMapView::onCameraChanged()
{
    m_tiles->follow(m_controller.camera());
    update();
}

void TileMapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    render(painter);
    // The map keeps the keys for panning and zooming: a frame inside its edge says so, dark on a
    // white band so that it shows over light tiles and dark ones alike.
    if (hasFocus()) {
        const qreal width = AppTheme::kFocusMarkWidth;
        painter.setPen(QPen(Qt::white, 2 * width));
        painter.drawRect(QRectF(rect()).adjusted(width, width, -width, -width));
        painter.setPen(QPen(AppTheme::focusMark(), width));
        painter.drawRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2));
    }
}

void TileMapView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void TileMapView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TileMapView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The camera's viewport has to follow the widget's size, since render fills exactly that
    // viewport and tiles are chosen for it.
    m_controller.setViewport(size());
    placeAttribution();
}

void TileMapView::placeAttribution()
{
    m_attribution->adjustSize();
    // Keeps the credit in the bottom right corner: in an 800 x 600 view, a button of 180 x 20 goes
    // to (620, 580).
    m_attribution->move(width() - m_attribution->width(), height() - m_attribution->height());
}

void TileMapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pointerPressed(event->position());
}

void TileMapView::mouseMoveEvent(QMouseEvent* event)
{
    // Without mouse tracking, moves come only while a button is held; those of a button other than
    // the left find no m_pressedAt and are ignored by pointerMoved.
    pointerMoved(event->position());
}

void TileMapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressedAt)
        return QWidget::mouseReleaseEvent(event);
    pointerReleased(event->position());
}

void TileMapView::pointerPressed(QPointF at)
{
    m_pressedAt = at;
    m_lastPointer = at;
    m_dragging = false;
    m_kinetic->start(at);
}

void TileMapView::pointerMoved(QPointF at)
{
    if (!m_pressedAt)
        return;
    const QPointF moved = at - *m_pressedAt;
    if (!m_dragging && std::hypot(moved.x(), moved.y()) < kDragThreshold)
        return;
    if (!m_dragging) {
        m_dragging = true;
        setCursor(Qt::ClosedHandCursor);
    }
    // m_lastPointer is still the press point when the threshold is crossed, so the first pan makes
    // up the whole distance held back and the map does not lag behind the pointer.
    m_controller.panBy(at - m_lastPointer);
    m_lastPointer = at;
    m_kinetic->track(at);
}

void TileMapView::pointerReleased(QPointF at)
{
    if (!m_pressedAt)
        return;
    // Cleared before the tap or fling is handled, so later moves without a new press do nothing.
    // m_dragging keeps its value until the next press, as the branch below needs it.
    m_pressedAt.reset();
    setCursor(Qt::OpenHandCursor);
    if (m_dragging) {
        m_kinetic->track(at);
        m_kinetic->release();
        return;
    }
    // A release without a drag is a tap. The hit test uses the current camera, and a tap on no
    // marker emits nothing.
    if (const std::optional<qsizetype> marker = m_markers.markerAt(at, m_controller.camera()))
        emit markerActivated(*marker);
}

void TileMapView::wheelEvent(QWheelEvent* event)
{
    // Touchpads send pixel deltas for two-finger scrolling: that pans, as on any map.
    if (!event->pixelDelta().isNull() && event->source() == Qt::MouseEventSynthesizedBySystem) {
        m_controller.panBy(event->pixelDelta().toPointF());
        return;
    }
    // Qt reports 120 units for one ordinary wheel notch; a finer wheel sending 30 gives 0.25
    // notches, or an eighth of a level. A purely horizontal turn gives 0 and leaves the zoom
    // alone.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0)
        return;
    m_kinetic->stop();
    m_zoomSettling.start();
    m_controller.zoomAbout(event->position(), m_controller.zoom() + notches * kZoomPerNotch);
}

void TileMapView::keyPressEvent(QKeyEvent* event)
{
    const QPointF middle(width() / 2.0, height() / 2.0);
    switch (event->key()) {
    case Qt::Key_Left:
        m_controller.panBy({kKeyPanPixels, 0});
        break;
    case Qt::Key_Right:
        m_controller.panBy({-kKeyPanPixels, 0});
        break;
    case Qt::Key_Up:
        m_controller.panBy({0, kKeyPanPixels});
        break;
    case Qt::Key_Down:
        m_controller.panBy({0, -kKeyPanPixels});
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        // Keys go to whole levels, rounding first: from 5.3 plus leads to 6, from 5.6 it leads to
        // 7 and minus to 5.
        m_controller.zoomAbout(middle, std::round(m_controller.zoom()) + 1);
        break;
    case Qt::Key_Minus:
        m_controller.zoomAbout(middle, std::round(m_controller.zoom()) - 1);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool TileMapView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return handleTouch(static_cast<QTouchEvent*>(event));
    case QEvent::NativeGesture: {
        // Touchpad pinch, as the platform reports it.
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            m_zoomSettling.start();
            // The gesture's value is the change in scale since the last event, and a level doubles
            // the scale, hence the logarithm: 0.1 adds log2(1.1), about 0.14 levels.
            m_controller.zoomAbout(gesture->position(),
                                   m_controller.zoom() + std::log2(1 + gesture->value()));
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

bool TileMapView::handleTouch(QTouchEvent* event)
{
    // The whole sequence is taken from its first finger: a widget that ignores the first touch
    // hears nothing more of it, so a second finger would never arrive.
    event->accept();
    const QList<QEventPoint>& points = event->points();
    const bool ended = event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel;
    if (ended) {
        // Only a plain end can tap or fling. A cancelled sequence skips pointerReleased, and the
        // resets below drop its press without activating a marker.
        if (event->type() == QEvent::TouchEnd && !m_touchWasPinch && points.size() == 1)
            pointerReleased(points[0].position());
        m_pressedAt.reset();
        m_pinchCentre.reset();
        m_touchWasPinch = false;
        setCursor(Qt::OpenHandCursor);
        return true;
    }
    if (points.size() < 2) {
        // One finger drags, flings and taps as the mouse does; once a second finger has been down,
        // the one left neither pans nor taps until the sequence ends.
        if (m_touchWasPinch || points.isEmpty())
            return true;
        if (event->type() == QEvent::TouchBegin)
            pointerPressed(points[0].position());
        else
            pointerMoved(points[0].position());
        return true;
    }
    const QPointF a = points[0].position();
    const QPointF b = points[1].position();
    const QPointF centre = (a + b) / 2;
    // At least one pixel, so fingers reported at the same spot cannot cause a division by zero or
    // the logarithm of zero.
    const double distance = std::max(1.0, std::hypot(a.x() - b.x(), a.y() - b.y()));
    if (!m_pinchCentre) {
        m_kinetic->stop();
        // Drops the press of the first finger, so that lifting the fingers neither taps nor
        // flings.
        m_pressedAt.reset();
        m_touchWasPinch = true;
        m_pinchCentre = centre;
        m_pinchStartDistance = distance;
        m_pinchZoom = m_controller.zoom();
    } else {
        // Two fingers moving together pan; spreading or closing them zooms about their middle.
        m_zoomSettling.start();
        m_controller.panBy(centre - *m_pinchCentre);
        // Zoom is worked out from the start of the pinch, not added up per event, so errors do not
        // build up: fingers 100 pixels apart at zoom 10 give zoom 11 at 200 and zoom 9 at 50. The
        // pan, by contrast, goes from event to event.
        m_controller.zoomAbout(centre, m_pinchZoom + std::log2(distance / m_pinchStartDistance));
        m_pinchCentre = centre;
    }
    return true;
}
