#include "platform/http_client.h"

#include "platform/reply_guard.h"

#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPromise>
#include <QStringDecoder>
#include <memory>

QByteArray HttpResponse::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QByteArray HttpResponse::charset() const
{
    const QByteArray contentType = header("Content-Type");
    for (const QByteArray& part : contentType.split(';')) {
        const QByteArray trimmed = part.trimmed();
        if (trimmed.toLower().startsWith("charset=")) {
            QByteArray value = trimmed.mid(8).trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            return value.toLower();
        }
    }
    return {};
}

QString HttpResponse::text() const
{
    const QByteArray declared = charset();
    if (!declared.isEmpty()) {
        QStringDecoder decoder(declared.constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromUtf8(body);
}

namespace {

// A disk that fills up takes part of a write and fails only the next one, which then carries the
// reason ("No space left on device"); the part alone would leave the file without one.
bool writeWhole(QFile& file, const QByteArray& bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0)
            return false;
        written += step;
    }
    return true;
}

QByteArray userAgentFor(const AppConfig& config)
{
    QByteArray agent = QByteArrayLiteral("Vornalix/" VORNALIX_VERSION);
    if (!config.issueTrackerUrl.isEmpty())
        agent += " (+" + config.issueTrackerUrl.toUtf8() + ')';
    return agent;
}

// A caller that cancels the future no longer wants the answer (a tile scrolled off the map): the
// request ends at once instead of holding a connection that others wait for.
void abortWhenCancelled(QNetworkReply* reply, ReplyGuard* guard, const QFuture<HttpResponse>& future)
{
    auto* watcher = new QFutureWatcher<HttpResponse>(reply);
    QObject::connect(watcher, &QFutureWatcherBase::canceled, guard,
                     [guard] { guard->fail(QStringLiteral("the request was cancelled")); });
    watcher->setFuture(future);
}

void copyStatusAndHeaders(const QNetworkReply* reply, HttpResponse& response)
{
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    for (const auto& pair : reply->rawHeaderPairs())
        response.headers.append(pair);
}

} // namespace

HttpClient::HttpClient(const AppConfig& config, QObject* parent)
    : QObject(parent)
    , m_limits(HttpLimits::from(config))
    , m_userAgent(userAgentFor(config))
    , m_manager(new QNetworkAccessManager(this))
{
}

HttpClient::~HttpClient() = default;

void HttpClient::setTileCache(const QString& directory, qint64 maxBytes)
{
    auto* cache = new QNetworkDiskCache(m_manager);
    cache->setCacheDirectory(directory);
    cache->setMaximumCacheSize(maxBytes);
    // The manager owns the cache from here on, and lets go of an earlier one.
    m_manager->setCache(cache);
}

QNetworkRequest HttpClient::makeRequest(const QUrl& url, const HttpHeaders& headers, BodyKind kind) const
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    // The cache is the tiles' alone: a feed must be fresh each time, and a table file would push
    // every tile out of it.
    if (kind != BodyKind::Tile)
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Qt ends a reply that moves nothing for this long; the reply's guard tells it as the reason.
    request.setTransferTimeout(m_limits.rulesFor(kind).idleTimeoutMs);
    return request;
}

QFuture<HttpResponse> HttpClient::get(const QUrl& url, const HttpHeaders& headers)
{
    return track(m_manager->get(makeRequest(url, headers, BodyKind::Page)), BodyKind::Page);
}

QFuture<HttpResponse> HttpClient::post(const QUrl& url, const QByteArray& body, const HttpHeaders& headers)
{
    return track(m_manager->post(makeRequest(url, headers, BodyKind::Page), body), BodyKind::Page);
}

QFuture<HttpResponse> HttpClient::getTile(const QUrl& url)
{
    return track(m_manager->get(makeRequest(url, {}, BodyKind::Tile)), BodyKind::Tile);
}

QFuture<HttpResponse> HttpClient::track(QNetworkReply* reply, BodyKind kind)
{
    auto promise = std::make_shared<QPromise<HttpResponse>>();
    promise->start();
    ReplyGuard* guard = ReplyGuard::attach(reply, m_limits.rulesFor(kind));
    abortWhenCancelled(reply, guard, promise->future());
    connect(reply, &QNetworkReply::finished, this, [reply, promise, guard] {
        HttpResponse response;
        // An aborted reply is closed, and reading it would only draw Qt's warning.
        if (reply->isOpen())
            response.body = reply->readAll();
        response.transportError = guard->settleVerdict(response.body.size());
        response.refused = guard->refusedTheAnswer();
        if (response.answered())
            copyStatusAndHeaders(reply, response);
        else
            response.body.clear();
        reply->deleteLater();
        promise->addResult(std::move(response));
        promise->finish();
    });
    return promise->future();
}

QFuture<HttpResponse> HttpClient::download(const QUrl& url, const QString& filePath)
{
    auto promise = std::make_shared<QPromise<HttpResponse>>();
    promise->start();
    auto file = std::make_shared<QFile>(filePath);
    // The failure names the file, with the system's reason: a buffered QFile that fails while
    // flushing its buffer reports only "Unknown error", so every chunk goes straight to the file.
    const auto writeFailure = [file] {
        return QStringLiteral("cannot write %1: %2")
            .arg(QDir::toNativeSeparators(file->fileName()), file->errorString());
    };
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        HttpResponse failed;
        failed.transportError = writeFailure();
        promise->addResult(std::move(failed));
        promise->finish();
        return promise->future();
    }
    QNetworkReply* reply = m_manager->get(makeRequest(url, {}, BodyKind::Table));
    ReplyGuard* guard = ReplyGuard::attach(reply, m_limits.rulesFor(BodyKind::Table));
    abortWhenCancelled(reply, guard, promise->future());
    connect(reply, &QNetworkReply::readyRead, this, [reply, file, guard, writeFailure] {
        const QByteArray chunk = reply->readAll();
        if (!guard->failed() && !writeWhole(*file, chunk))
            guard->fail(writeFailure());
    });
    connect(reply, &QNetworkReply::finished, this, [reply, file, guard, promise, writeFailure] {
        HttpResponse response;
        const QByteArray rest = reply->isOpen() ? reply->readAll() : QByteArray();
        if (!guard->failed() && !writeWhole(*file, rest))
            guard->fail(writeFailure());
        response.transportError = guard->settleVerdict(file->size());
        response.refused = guard->refusedTheAnswer();
        if (response.answered())
            copyStatusAndHeaders(reply, response);
        file->close();
        if (!response.isOk())
            file->remove();
        reply->deleteLater();
        promise->addResult(std::move(response));
        promise->finish();
    });
    return promise->future();
}
