#include "maps/tile_source.h"

#include "platform/reply_guard.h"

#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

TileSource::TileSource(TileSourceSettings settings, QObject* parent)
    : QObject(parent)
    , m_settings(std::move(settings))
{
    if (!m_settings.cacheDirectory.isEmpty()) {
        auto* cache = new QNetworkDiskCache(&m_network);
        cache->setCacheDirectory(m_settings.cacheDirectory);
        cache->setMaximumCacheSize(m_settings.cacheBytes);
        m_network.setCache(cache);
    }
}

TileSource::~TileSource()
{
    // Finishing replies must not call back into a half-destroyed source.
    for (QNetworkReply* reply : std::as_const(m_running)) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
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
        QNetworkReply* reply = it.value();
        it = m_running.erase(it);
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    // A tile that left the view starts afresh if it comes back.
    for (auto it = m_tries.begin(); it != m_tries.end();)
        it = wanted.contains(it.key()) ? std::next(it) : m_tries.erase(it);
    m_waitingToRetry.intersect(wanted);
    m_failed.intersect(wanted);
    m_wanted = wanted;

    for (const TileId& tile : tiles) {
        if (!m_running.contains(tile) && !m_waitingToRetry.contains(tile) && !m_failed.contains(tile))
            fetch(tile);
    }
}

void TileSource::fetch(const TileId& tile)
{
    QNetworkRequest request(urlFor(tile));
    if (!m_settings.userAgent.isEmpty())
        request.setRawHeader(QByteArrayLiteral("User-Agent"), m_settings.userAgent);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = m_network.get(request);
    ReplyGuard* guard = ReplyGuard::attach(reply, m_settings.limits.rulesFor(BodyKind::Tile));
    m_running.insert(tile, reply);
    ++m_tries[tile];
    connect(reply, &QNetworkReply::finished, this,
            [this, tile, reply, guard] { onFinished(tile, reply, guard); });
}

void TileSource::onFinished(const TileId& tile, QNetworkReply* reply, ReplyGuard* guard)
{
    reply->deleteLater();
    if (m_running.value(tile) != reply)
        return;
    m_running.remove(tile);

    const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
    const bool answered = guard->verdict(body.size()).isEmpty();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (answered && status == 200) {
        m_tries.remove(tile);
        emit tileArrived(tile, body);
        return;
    }
    // A tile the server does not have will not appear by asking again, nor will one refused for
    // its size or encoding become another.
    const bool worthRetrying = status != 404 && status != 410 && !guard->refusedTheAnswer();
    const int tries = m_tries.value(tile);
    if (!worthRetrying || tries > m_settings.retries) {
        m_failed.insert(tile);
        emit tileFailed(tile);
        return;
    }
    m_waitingToRetry.insert(tile);
    const int delay = m_settings.firstRetryDelayMs << (tries - 1);
    QTimer::singleShot(delay, this, [this, tile] {
        if (!m_waitingToRetry.remove(tile) || !m_wanted.contains(tile))
            return;
        fetch(tile);
    });
}
