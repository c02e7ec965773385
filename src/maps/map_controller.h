#pragma once

#include "maps/map_camera.h"

#include <QList>
#include <QObject>

// A point on the map drawn with one of the view's icons, centred on the point.
struct MapMarker {
    GeoPoint point;
    // Which of the view's marker icons it shows.
    int icon = 0;
    // Whether a tap on it is reported; a decoration such as a centre pin lets taps through.
    bool tappable = true;
};

// What a map screen tells its map: where to look and what to mark. The view draws this state and
// moves it under the user's gestures; screens read and set it here without knowing the view.
class MapController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Re-centres and sets the zoom, clamped to the camera's range.
    void moveTo(const GeoPoint& centre, double zoom);
    GeoPoint centre() const { return m_camera.centre(); }
    double zoom() const { return m_camera.zoom(); }

    // The complete marker list, later markers drawn above earlier ones.
    void setMarkers(QList<MapMarker> markers);
    const QList<MapMarker>& markers() const { return m_markers; }

    // For the view: the camera it draws with and moves.
    const MapCamera& camera() const { return m_camera; }
    void setViewport(const QSizeF& size);
    void zoomAbout(const QPointF& screenPosition, double zoom);
    void panBy(const QPointF& delta);

signals:
    void cameraChanged();
    void markersChanged();

private:
    MapCamera m_camera;
    QList<MapMarker> m_markers;
};
