#pragma once

#include "maps/map_camera.h"
#include "maps/map_controller.h"
#include "maps/marker_index.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <optional>
#include <vector>

class QPainter;

// How one kind of marker looks: an icon of the app's icon font, centred on the marker's point.
struct MarkerIcon {
    QString name;
    QColor colour;
    int size = 40;
};

// The map's top layer: markers painted, not built as widgets, so tens of thousands pan and zoom
// smoothly. Each icon is rendered once into a pixmap; a frame visits only the markers the grid
// index finds in view, and skips a marker that would land on the very pixel of the one before.
class MarkerLayer {
public:
    explicit MarkerLayer(QList<MarkerIcon> icons, qreal devicePixelRatio = 1.0);

    void setMarkers(const QList<MapMarker>& markers);
    void paint(QPainter& painter, const MapCamera& camera);
    // The topmost tappable marker whose icon lies under a point of the view.
    std::optional<qsizetype> markerAt(const QPointF& screen, const MapCamera& camera) const;

private:
    // Each copy of the world that the view shows, as the offset to add to a world x.
    static QList<int> worldCopies(const QRectF& visible);
    double halfIconWorld(const MapCamera& camera) const;

    QList<MarkerIcon> m_icons;
    QList<QPixmap> m_pixmaps;
    int m_largestIcon = 0;
    std::vector<int> m_iconOf;
    std::vector<bool> m_tappable;
    MarkerIndex m_index;
    // One bit per view pixel: where a marker of the current icon was just drawn.
    std::vector<bool> m_drawn;
};
