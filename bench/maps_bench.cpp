// How the map copes with many markers: 40,000 repeater rows put on a desktop-sized view, the
// time from rows in hand to the first frame, then the frame times while panning and zooming
// over Europe at zooms 4, 6 and 8, all painted offscreen into an image with every tile in memory.
//
//   bench-maps [MARKERS]
//
// Ends with one line: maps: markers=N first_frame_ms=F frame_median_ms=M frame_p99_ms=P
#include "maps/map_controller.h"
#include "maps/map_rows.h"
#include "maps/screens/tile_map_view.h"
#include "maps/tile_source.h"
#include "platform/http_client.h"
#include "platform/row_set.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QSet>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const QSize kWindow(1280, 800);

// Repeaters gather around towns: a few hundred centres across Europe, markers spread around
// each, as the real directory looks.
RowSet europeanRepeaters(int count)
{
    QRandomGenerator random(4);
    std::vector<std::pair<double, double>> towns;
    for (int i = 0; i < 400; ++i)
        towns.emplace_back(36 + random.generateDouble() * 30, -10 + random.generateDouble() * 40);
    RowSetBuilder builder({QStringLiteral("callsign"), QStringLiteral("lat"), QStringLiteral("lng")});
    builder.reserveRows(count);
    for (int i = 0; i < count; ++i) {
        const auto& [lat, lng] = towns[size_t(random.bounded(int(towns.size())))];
        const std::string callsign = "PI" + std::to_string(i);
        builder.appendText(callsign);
        builder.appendReal(lat + (random.generateDouble() - 0.5) * 1.2);
        builder.appendReal(lng + (random.generateDouble() - 0.5) * 1.8);
    }
    return builder.finish();
}

QByteArray tilePng()
{
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(QColor(0xee, 0xf0, 0xe4));
    QPainter painter(&tile);
    painter.setPen(QColor(0xc8, 0xd4, 0xdc));
    for (int line = 0; line <= 256; line += 32) {
        painter.drawLine(line, 0, line, 256);
        painter.drawLine(0, line, 256, line);
    }
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    return png;
}

// Hands the layer each tile the camera shows, once, as if it had come from the server.
void fillTiles(TileSource& source, const MapCamera& camera, const QByteArray& png)
{
    static QSet<TileId> given;
    for (const TileSlot& slot : camera.tiles(1)) {
        if (!given.contains(slot.tile)) {
            given.insert(slot.tile);
            emit source.tileArrived(slot.tile, png);
        }
    }
}

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int markers = argc > 1 ? std::atoi(argv[1]) : 40000;
    const RowSet rows = europeanRepeaters(markers);
    const QByteArray png = tilePng();

    MapController controller;
    TileSourceSettings settings;
    settings.urlTemplate = QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png");
    HttpClient http;
    TileSource tiles(http, settings);
    TileMapView view(controller, tiles,
                     {{QStringLiteral("cell_tower"), QColor(0x21, 0x96, 0xF3), 40},
                      {QStringLiteral("location_on"), QColor(0xF4, 0x43, 0x36), 40}});
    view.resize(kWindow);
    view.show();
    controller.setViewport(kWindow);
    controller.moveTo({50.5, 10}, 6);
    fillTiles(tiles, controller.camera(), png);
    QImage frame(kWindow, QImage::Format_ARGB32_Premultiplied);

    // Rows in hand to the first frame: positions read, markers placed and indexed, one frame drawn.
    QElapsedTimer clock;
    clock.start();
    QList<MapMarker> list;
    for (const PlacedRow& placed : MapRows::placedRows(rows))
        list.append({placed.point, 0, true});
    list.append({{50.5, 10}, 1, false});
    controller.setMarkers(std::move(list));
    {
        QPainter painter(&frame);
        view.render(painter);
    }
    const double firstFrame = double(clock.nsecsElapsed()) / 1e6;

    // Frames as a user makes them: a drag with the mouse, then wheel turns in small steps as a
    // touchpad sends them, each event handed to the view and the frame drawn.
    std::vector<double> frames;
    const auto drawFrame = [&] {
        fillTiles(tiles, controller.camera(), png);
        clock.restart();
        QPainter painter(&frame);
        view.render(painter);
        painter.end();
        frames.push_back(double(clock.nsecsElapsed()) / 1e6);
    };
    const QPointF middle(kWindow.width() / 2.0, kWindow.height() / 2.0);
    for (const double zoom : {4.0, 6.0, 8.0}) {
        for (const auto& [lat, lng] : {std::pair{48.2, 16.4}, std::pair{52.4, 4.9}, std::pair{41.9, 12.5}}) {
            controller.moveTo({lat, lng}, zoom);
            drawFrame();
            // A drag of 1.5 seconds at 60 frames a second, 12 pixels a frame, out and back.
            QPointF pointer = middle;
            QMouseEvent press(QEvent::MouseButtonPress, pointer, pointer, Qt::LeftButton, Qt::LeftButton, {});
            QApplication::sendEvent(&view, &press);
            for (int step = 0; step < 90; ++step) {
                pointer += QPointF(step < 45 ? -12.0 : 12.0, step % 30 < 15 ? 6.0 : -6.0);
                QMouseEvent move(QEvent::MouseMove, pointer, pointer, Qt::NoButton, Qt::LeftButton, {});
                QApplication::sendEvent(&view, &move);
                drawFrame();
            }
            QMouseEvent release(QEvent::MouseButtonRelease, pointer, pointer, Qt::LeftButton, Qt::NoButton,
                                {});
            QApplication::sendEvent(&view, &release);
            // Half a level in and back out, a twentieth of a level a frame.
            for (int step = 0; step < 20; ++step) {
                QWheelEvent wheel(middle, middle, QPoint(), QPoint(0, step < 10 ? 12 : -12), Qt::NoButton, {},
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(&view, &wheel);
                drawFrame();
            }
        }
    }
    std::printf("maps: markers=%d first_frame_ms=%.1f frame_median_ms=%.2f frame_p99_ms=%.2f\n", markers,
                firstFrame, percentile(frames, 0.5), percentile(frames, 0.99));
    return 0;
}
