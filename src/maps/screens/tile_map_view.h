#pragma once

#include "maps/screens/marker_layer.h"

#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

class KineticPan;
class MapController;
class QToolButton;
class QTouchEvent;
class TileLayer;
class TileSource;

// A slippy map: tiles below, markers above, driven by a MapController. Drag, fling, wheel, pinch
// and two-finger pan move it, as do the arrow keys and + and -; it never rotates, and a double
// tap does not zoom. It knows nothing of what its markers stand for: a tap on one is reported by
// its index in the controller's list.
class TileMapView : public QWidget {
    Q_OBJECT
public:
    TileMapView(MapController& controller, TileSource& tiles, QList<MarkerIcon> icons,
                QWidget* parent = nullptr);
    ~TileMapView() override;

    // Draws the current frame into a painter, as a paint event does; the benchmark times it.
    void render(QPainter& painter);

signals:
    void markerActivated(qsizetype marker);
    // The tile credit in the corner was pressed.
    void attributionActivated();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onCameraChanged();
    bool handleTouch(QTouchEvent* event);
    // A mouse button or a single finger, handled alike.
    void pointerPressed(QPointF at);
    void pointerMoved(QPointF at);
    void pointerReleased(QPointF at);
    void placeAttribution();

    MapController& m_controller;
    std::unique_ptr<TileLayer> m_tiles;
    MarkerLayer m_markers;
    KineticPan* m_kinetic;
    QToolButton* m_attribution;
    // Runs while a wheel or pinch zoom goes on; markers are drawn afresh once it has rested.
    QTimer m_zoomSettling;
    // A press becomes a drag once it has moved this far; until then its release is a tap.
    std::optional<QPointF> m_pressedAt;
    QPointF m_lastPointer;
    bool m_dragging = false;
    // Two fingers: where their middle was and how far apart they were at the last event.
    std::optional<QPointF> m_pinchCentre;
    double m_pinchZoom = 0;
    double m_pinchStartDistance = 0;
    // A touch sequence that has had two fingers down ends without a tap.
    bool m_touchWasPinch = false;
};
