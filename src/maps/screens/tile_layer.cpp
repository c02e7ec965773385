#include "maps/screens/tile_layer.h"

#include "maps/tile_source.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace {

// Coarser levels tried for a stand-in: beyond four, one tile pixel would cover 16 screen pixels,
// which shows nothing worth seeing.
constexpr int kStandInLevels = 4;

// Tile servers send squares of 256 pixels, high-density ones of 512.
constexpr int kLargestTilePixels = 512;

} // namespace

TileLayer::TileLayer(TileSource& source, qint64 memoryBytes, QObject* parent)
    : QObject(parent)
    , m_source(source)
    , m_images(qsizetype(memoryBytes / 1024))
{
    connect(&m_source, &TileSource::tileArrived, this, &TileLayer::onArrived);
}

void TileLayer::follow(const MapCamera& camera)
{
    QList<TileId> missing;
    for (const TileSlot& slot : camera.tiles(1)) {
        if (!m_images.contains(slot.tile) && !missing.contains(slot.tile))
            missing << slot.tile;
    }
    m_source.want(missing);
}

void TileLayer::paint(QPainter& painter, const MapCamera& camera) const
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform, camera.zoom() != camera.tileZoom());
    for (const TileSlot& slot : camera.tiles(0)) {
        // Whole pixels on both edges, so neighbouring tiles meet without a seam.
        const QRect target(
            QPoint(int(std::floor(slot.screenRect.left())), int(std::floor(slot.screenRect.top()))),
            QPoint(int(std::floor(slot.screenRect.right())), int(std::floor(slot.screenRect.bottom()))));
        if (const QImage* image = m_images.object(slot.tile)) {
            painter.drawImage(target, *image);
            continue;
        }
        const QImage* standIn = nullptr;
        QRectF part;
        if (findStandIn(slot.tile, &standIn, &part))
            painter.drawImage(QRectF(target), *standIn, part);
    }
}

void TileLayer::onArrived(const TileId& tile, const QByteArray& png)
{
    // A tile that is no picture, or a picture of no tile's size, stays blank as one that never
    // came: its size is read from the header first, so that a server cannot make the window
    // decode and keep a picture many tiles large.
    QBuffer bytes;
    bytes.setData(png);
    QImageReader reader(&bytes);
    const QSize size = reader.size();
    if (size.width() != size.height() || size.width() < 1 || size.width() > kLargestTilePixels)
        return;
    QImage image;
    if (!reader.read(&image))
        return;
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qsizetype cost = std::max<qsizetype>(1, image.sizeInBytes() / 1024);
    m_images.insert(tile, new QImage(std::move(image)), cost);
    emit changed();
}

bool TileLayer::findStandIn(const TileId& tile, const QImage** image, QRectF* source) const
{
    for (int up = 1; up <= kStandInLevels && up <= tile.zoom; ++up) {
        const TileId parent{tile.zoom - up, tile.x >> up, tile.y >> up};
        if (const QImage* found = m_images.object(parent)) {
            const double size = double(found->width()) / (1 << up);
            const int column = tile.x - (parent.x << up);
            const int row = tile.y - (parent.y << up);
            *image = found;
            *source = QRectF(column * size, row * size, size, size);
            return true;
        }
    }
    return false;
}
