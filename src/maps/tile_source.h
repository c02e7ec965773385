#pragma once

#include "maps/web_mercator.h"
#include "platform/app_config.h"
#include "platform/http_limits.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

class QNetworkReply;
class ReplyGuard;

// Where tiles come from and how hard to try.
struct TileSourceSettings {
    // "{z}", "{x}" and "{y}" are the tile's numbers; "{s}" is filled from the subdomains in turn.
    QString urlTemplate;
    QStringList subdomains;
    QByteArray userAgent;
    // The disk cache's folder; none keeps tiles only as long as the view holds them.
    QString cacheDirectory;
    qint64 cacheBytes = 200 * 1024 * 1024;
    // One first try and this many more, each after twice the pause of the one before.
    int retries = 2;
    int firstRetryDelayMs = 1000;
    // Tiles are held to the tile cap: a tile is decoded whole, so one of megabytes would cost far
    // more than the view's memory for all of them. Silence, trickling and the deadline end a tile
    // as they end any request.
    HttpLimits limits = HttpLimits::from(AppConfig::defaults());
};

// Fetches map tiles as PNG bytes, through one connection pool and a disk cache that keeps to the
// server's cache headers. The view says which tiles it wants, nearest first, each time it moves;
// requests for tiles no longer wanted are aborted, so a fast pan does not queue up the whole way.
class TileSource : public QObject {
    Q_OBJECT
public:
    explicit TileSource(TileSourceSettings settings, QObject* parent = nullptr);
    ~TileSource() override;

    // The address of a tile; each call takes the next subdomain.
    QUrl urlFor(const TileId& tile);

    // Wants exactly these tiles from now on, in this order of importance.
    void want(const QList<TileId>& tiles);

signals:
    void tileArrived(const TileId& tile, const QByteArray& png);
    // Given up on after the last retry; the view leaves the tile blank.
    void tileFailed(const TileId& tile);

private:
    void fetch(const TileId& tile);
    void onFinished(const TileId& tile, QNetworkReply* reply, ReplyGuard* guard);

    TileSourceSettings m_settings;
    QNetworkAccessManager m_network;
    int m_nextSubdomain = 0;
    QSet<TileId> m_wanted;
    QHash<TileId, QNetworkReply*> m_running;
    // Tries made so far, kept while a tile is wanted, so a failing tile is not fetched again and
    // again while the view stands still.
    QHash<TileId, int> m_tries;
    QSet<TileId> m_waitingToRetry;
    QSet<TileId> m_failed;
};
