#pragma once

#include "maps/web_mercator.h"
#include "platform/http_client.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

// Where tiles come from and how hard to try.
struct TileSourceSettings {
    // "{z}", "{x}" and "{y}" are the tile's numbers; "{s}" is filled from the subdomains in turn.
    QString urlTemplate;
    QStringList subdomains;
    // A round of tries: one first try and this many more, each after twice the pause of the one
    // before.
    int retries = 2;
    int firstRetryDelayMs = 1000;
    // A tile given up on gets a fresh round this long after, for as long as it is wanted: the
    // network may have come back while the view stood still.
    int nextRoundDelayMs = 60000;

    // The tile server the settings name.
    static TileSourceSettings from(const AppConfig& config);
};

// Fetches map tiles as PNG bytes through the app's client, which holds them to the tile cap and
// keeps them in its tile cache. The view says which tiles it wants, nearest first, each time it
// moves; requests for tiles no longer wanted are aborted, so a fast pan does not queue up the
// whole way.
class TileSource : public QObject {
    Q_OBJECT
public:
    TileSource(HttpClient& http, TileSourceSettings settings, QObject* parent = nullptr);
    ~TileSource() override;

    // The address of a tile; each call takes the next subdomain.
    QUrl urlFor(const TileId& tile);

    // Wants exactly these tiles from now on, in this order of importance.
    void want(const QList<TileId>& tiles);

signals:
    void tileArrived(const TileId& tile, const QByteArray& png);
    // Given up on after the last retry of a round; the view leaves the tile blank until a later
    // round brings it.
    void tileFailed(const TileId& tile);

private:
    // A request under way; the number tells it from an earlier one for the same tile.
    struct Running {
        QFuture<HttpResponse> answer;
        quint64 number = 0;
    };

    void fetch(const TileId& tile);
    void onAnswered(const TileId& tile, quint64 number, const HttpResponse& response);
    // Fetches the tile again after a pause, unless it has been let go of meanwhile.
    void fetchLater(const TileId& tile, quint64 number, int delayMs);

    HttpClient& m_http;
    TileSourceSettings m_settings;
    int m_nextSubdomain = 0;
    quint64 m_lastRequest = 0;
    QHash<TileId, Running> m_running;
    // Tries made in the current round, kept while a tile is wanted, so a failing tile is not
    // fetched again and again while the view stands still.
    QHash<TileId, int> m_tries;
    // Tiles waiting for their next try, with the number of the request that failed: a tile let
    // go of and wanted again has a newer pause, which the older one's end leaves alone.
    QHash<TileId, quint64> m_paused;
    // Tiles that no round would bring (missing on the server, refused), while they are wanted.
    QSet<TileId> m_failed;
};
