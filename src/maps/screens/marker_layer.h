#pragma once

#include "maps/map_camera.h"
#include "maps/map_controller.h"
#include "maps/marker_index.h"

#include <QColor>
#include <QImage>
#include <QList>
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
// smoothly. Each icon is rendered once; the grid index finds the markers of an area without
// visiting the rest.
//
// Markers are drawn into a picture a little larger than the view, at whole world pixels. A pan
// scrolls that picture and draws only the strips it uncovers, clipped, in marker order, which
// gives the very pixels a full drawing would. While a wheel or pinch zoom is under way the picture
// is scaled instead, and drawn afresh at the new zoom once the gesture rests. The picture and the
// icons have as many pixels as the screen has (two per unit on a high-density one), so markers stay
// sharp there; positions stay in units.
class MarkerLayer {
public:
    explicit MarkerLayer(QList<MarkerIcon> icons);

    void setMarkers(const QList<MapMarker>& markers);
    // Draws the markers for the camera; with zooming true, a picture of an earlier zoom may stand
    // in, scaled, rather than drawing every marker again.
    void paint(QPainter& painter, const MapCamera& camera, bool zooming = false);
    // The topmost tappable marker whose icon lies under a point of the view.
    std::optional<qsizetype> markerAt(const QPointF& screen, const MapCamera& camera) const;

private:
    // The view's top-left corner in world pixels at the camera's zoom, rounded to a whole pixel.
    static QPoint viewOrigin(const MapCamera& camera);
    // Draws afresh the part of the picture that the rectangle (picture units) covers.
    void drawArea(const QRect& area);
    // Renders the icons for the screen's pixels per unit, when they are not yet for it.
    void useDevicePixelRatio(qreal ratio);
    // The picture's size in units (kept, as a fractional ratio may not give it back exactly).
    QSize pictureSize() const { return m_pictureUnits; }
    void scrollTo(const QPoint& origin);

    QList<MarkerIcon> m_icons;
    QList<QImage> m_images;
    qreal m_ratio = 0;
    int m_largestIcon = 0;
    std::vector<int> m_iconOf;
    std::vector<bool> m_tappable;
    MarkerIndex m_index;

    QImage m_picture;
    QSize m_pictureUnits;
    // The world pixel of the picture's top-left corner, and the zoom it was drawn at.
    QPoint m_pictureOrigin;
    double m_pictureZoom = -1;
};
