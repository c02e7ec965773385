#pragma once

#include "support/fixture_server.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

// A map tile of our own for tests and screenshots: land colour, a faint grid and the tile's
// numbers, so a picture shows which tile landed where.
inline QByteArray fixtureTilePng(int zoom, int x, int y)
{
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(QColor(0xee, 0xf0, 0xe4));
    QPainter painter(&tile);
    painter.setPen(QColor(0xc8, 0xd4, 0xdc));
    for (int line = 0; line <= 256; line += 64) {
        painter.drawLine(line, 0, line, 256);
        painter.drawLine(0, line, 256, line);
    }
    painter.setPen(QColor(0x9a, 0xa8, 0xb0));
    painter.drawText(QRect(0, 0, 256, 256), Qt::AlignCenter,
                     QStringLiteral("%1/%2/%3").arg(zoom).arg(x).arg(y));
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    return png;
}

// The answer of a tile server for a path /tiles/{s}/{z}/{x}/{y}.png, cacheable for an hour as a
// tile server says; 404 for any other path.
inline FixtureServer::Response fixtureTileAnswer(const QByteArray& path)
{
    static const QRegularExpression tilePath(QStringLiteral("^/tiles/[^/]*/(\\d+)/(\\d+)/(\\d+)\\.png$"));
    const QRegularExpressionMatch match = tilePath.match(QString::fromUtf8(path));
    if (!match.hasMatch())
        return FixtureServer::Response{404, {}, QByteArrayLiteral("no tile")};
    return FixtureServer::Response{
        200,
        {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("image/png")},
         {QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("max-age=3600")}},
        fixtureTilePng(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt())};
}

// Serves tiles under /tiles/.
inline void serveFixtureTiles(FixtureServer& server)
{
    server.routeUnder(QStringLiteral("tiles/"), &fixtureTileAnswer);
}
