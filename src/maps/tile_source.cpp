#include "maps/tile_source.h"

#include "platform/app_config.h"

#include <QTimer>

TileSourceSettings TileSourceSettings::from(const AppConfig& config)
{
    TileSourceSettings settings;
    settings.urlTemplate = config.mapTileUrlTemplate;
    settings.subdomains = config.mapTileSubdomains.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& subdomain : settings.subdomains)
        subdomain = subdomain.trimmed();
    return settings;
}

TileSource::TileSource(HttpClient& http, TileSourceSettings settings, QObject* parent)
    : QObject(parent)
    , m_http(http)
    , m_settings(std::move(settings))
{
}

TileSource::~TileSource()
{
    // The client outlives the map; its connections are not to be held by tiles nobody will draw.
    for (Running& running : m_running)
        running.answer.cancel();
}

QUrl TileSource::urlFor(const TileId& tile)
{
    QString address = m_settings.urlTemplate;
    if (address.contains(QLatin1String("{s}")) && !m_settings.subdomains.isEmpty()) {
        address.replace(QLatin1String("{s}"), m_settings.subdomains.at(m_nextSubdomain));
        m_nextSubdomain = (m_nextSubdomain + 1) % int(m_settings.subdomains.size());
    }
    address.replace(QLatin1String("{z}"), QString::number(tile.zoom))
        .replace(QLatin1String("{x}"), QString::number(tile.x))
        .replace(QLatin1String("{y}"), QString::number(tile.y));
    return QUrl(address);
}

void TileSource::want(const QList<TileId>& tiles)
{
    const QSet<TileId> wanted(tiles.begin(), tiles.end());
    for (auto it = m_running.begin(); it != m_running.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        it->answer.cancel();
        it = m_running.erase(it);
    }
    // A tile that left the view starts afresh if it comes back.
    for (auto it = m_tries.begin(); it != m_tries.end();)
        it = wanted.contains(it.key()) ? std::next(it) : m_tries.erase(it);
    for (auto it = m_paused.begin(); it != m_paused.end();)
        it = wanted.contains(it.key()) ? std::next(it) : m_paused.erase(it);
    m_failed.intersect(wanted);

    for (const TileId& tile : tiles) {
        if (!m_running.contains(tile) && !m_paused.contains(tile) && !m_failed.contains(tile))
            fetch(tile);
    }
}

void TileSource::fetch(const TileId& tile)
{
    const quint64 number = ++m_lastRequest;
    QFuture<HttpResponse> answer = m_http.getTile(urlFor(tile));
    m_running.insert(tile, {answer, number});
    ++m_tries[tile];
    answer.then(this,
                [this, tile, number](const HttpResponse& response) { onAnswered(tile, number, response); });
}

void TileSource::onAnswered(const TileId& tile, quint64 number, const HttpResponse& response)
{
    // An answer that arrived as its tile was let go is no longer wanted.
    const auto running = m_running.constFind(tile);
    if (running == m_running.cend() || running->number != number)
        return;
    m_running.erase(running);

    if (response.isOk()) {
        m_tries.remove(tile);
        emit tileArrived(tile, response.body);
        return;
    }
    // A tile the server does not have will not appear by asking again, nor will one refused for
    // its size or encoding become another.
    if (response.status == 404 || response.status == 410 || response.refused) {
        m_failed.insert(tile);
        emit tileFailed(tile);
        return;
    }
    const int tries = m_tries.value(tile);
    if (tries <= m_settings.retries) {
        fetchLater(tile, number, m_settings.firstRetryDelayMs << (tries - 1));
        return;
    }
    // Out of tries for this round; the next starts from the first try again.
    m_tries.remove(tile);
    fetchLater(tile, number, m_settings.nextRoundDelayMs);
    emit tileFailed(tile);
}

void TileSource::fetchLater(const TileId& tile, quint64 number, int delayMs)
{
    m_paused.insert(tile, number);
    QTimer::singleShot(delayMs, this, [this, tile, number] {
        const auto paused = m_paused.constFind(tile);
        if (paused == m_paused.cend() || *paused != number)
            return;
        m_paused.erase(paused);
        fetch(tile);
    });
}
