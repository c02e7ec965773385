#pragma once

#include "maps/map_camera.h"

#include <QCache>
#include <QImage>
#include <QObject>

class QPainter;
class TileSource;

// The map's bottom layer: decoded tiles kept in memory up to a byte budget, drawn where the
// camera puts them. A tile still on its way is stood in for by the nearest coarser tile at hand,
// scaled up, so a zoom shows a blurred map at once rather than holes.
class TileLayer : public QObject {
    Q_OBJECT
public:
    TileLayer(TileSource& source, qint64 memoryBytes, QObject* parent = nullptr);

    // Asks the source for the tiles the camera shows, and one ring around them, that are not in
    // memory yet; requests for everything else are dropped.
    void follow(const MapCamera& camera);
    void paint(QPainter& painter, const MapCamera& camera) const;

    // Whether a tile's picture is in memory.
    bool holds(const TileId& tile) const { return m_images.contains(tile); }

signals:
    // A tile arrived: the view draws again.
    void changed();

private:
    void onArrived(const TileId& tile, const QByteArray& png);
    // The closest coarser tile in memory for a tile, and the part of it that covers the tile.
    bool findStandIn(const TileId& tile, const QImage** image, QRectF* source) const;

    TileSource& m_source;
    // Costs in KiB, so that the budget of a large cache still fits an int.
    QCache<TileId, QImage> m_images;
};
