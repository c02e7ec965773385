/*
 * Passes each change on to the camera or the marker list and then emits the matching signal, so
 * slots see the new state. Values are not compared, so setting the same one again emits too.
 */
#include "maps/map_controller.h"

void MapController::moveTo(const GeoPoint& centre, double zoom)
{
    m_camera.moveTo(centre, zoom);
    emit cameraChanged();
}

void MapController::setMarkers(QList<MapMarker> markers)
{
    m_markers = std::move(markers);
    emit markersChanged();
}

void MapController::setViewport(const QSizeF& size)
{
    m_camera.setViewport(size);
    emit cameraChanged();
}

void MapController::zoomAbout(const QPointF& screenPosition, double zoom)
{
    m_camera.zoomAbout(screenPosition, zoom);
    emit cameraChanged();
}

void MapController::panBy(const QPointF& delta)
{
    m_camera.panBy(delta);
    emit cameraChanged();
}
