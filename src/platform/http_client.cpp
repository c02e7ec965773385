#include "platform/http_client.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <QStringDecoder>
#include <QTimer>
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

// Errors below the content and protocol ranges are the transport's: the connection broke, timed
// out or was aborted, even if a status line had arrived before.
bool isTransportError(QNetworkReply::NetworkError error)
{
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

// The body fell short of the length the server announced (the connection ended early). A body
// that Qt decoded from gzip or deflate has another length, so only plain bodies are checked.
QString shortBodyFailure(const QNetworkReply* reply, qint64 received)
{
    if (!reply->rawHeader("Content-Encoding").isEmpty())
        return {};
    bool ok = false;
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    if (!ok || received >= announced)
        return {};
    return QStringLiteral("the connection ended after %1 of %2 bytes").arg(received).arg(announced);
}

void copyStatusAndHeaders(const QNetworkReply* reply, HttpResponse& response)
{
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    for (const auto& pair : reply->rawHeaderPairs())
        response.headers.append(pair);
}

} // namespace

struct HttpClient::Watch {
    QString failure;
};

QString HttpClient::failureOf(const QNetworkReply* reply, const Watch& watched, qint64 receivedBytes)
{
    if (!watched.failure.isEmpty())
        return watched.failure;
    const bool hasStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (hasStatus) {
        const QString shortBody = shortBodyFailure(reply, receivedBytes);
        if (!shortBody.isEmpty())
            return shortBody;
    }
    if (!hasStatus || isTransportError(reply->error()))
        return reply->errorString();
    return {};
}

HttpClient::HttpClient(HttpLimits limits, QObject* parent)
    : QObject(parent)
    , m_limits(limits)
    , m_manager(new QNetworkAccessManager(this))
{
}

HttpClient::~HttpClient() = default;

QByteArray HttpClient::userAgent()
{
    return QByteArrayLiteral("Vornalix/" VORNALIX_VERSION);
}

QNetworkRequest HttpClient::makeRequest(const QUrl& url, const HttpHeaders& headers) const
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    return request;
}

QFuture<HttpResponse> HttpClient::get(const QUrl& url, const HttpHeaders& headers, int transferTimeoutMs)
{
    return track(m_manager->get(makeRequest(url, headers)), transferTimeoutMs);
}

QFuture<HttpResponse> HttpClient::post(const QUrl& url, const QByteArray& body, const HttpHeaders& headers,
                                       int transferTimeoutMs)
{
    return track(m_manager->post(makeRequest(url, headers), body), transferTimeoutMs);
}

std::shared_ptr<HttpClient::Watch> HttpClient::watch(QNetworkReply* reply, int transferTimeoutMs)
{
    auto watch = std::make_shared<Watch>();
    auto* idle = new QTimer(reply);
    idle->setSingleShot(true);
    idle->setInterval(m_limits.idleTimeoutMs);
    const auto fail = [reply, watch](const QString& why) {
        if (watch->failure.isEmpty())
            watch->failure = why;
        reply->abort();
    };
    connect(idle, &QTimer::timeout, reply, [fail, idle] {
        fail(QStringLiteral("the server sent nothing for %1 seconds").arg(idle->interval() / 1000.0));
    });
    const qint64 limit = m_limits.maxBodyBytes;
    const auto tooLarge = [limit](qint64 bytes) { return bytes > limit; };
    const QString tooLargeText = QStringLiteral("the answer is larger than %1 MB").arg(limit / (1024 * 1024));
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, idle, fail, tooLarge, tooLargeText] {
        idle->start();
        bool ok = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        if (ok && tooLarge(announced))
            fail(tooLargeText);
    });
    connect(reply, &QNetworkReply::downloadProgress, reply,
            [idle, fail, tooLarge, tooLargeText](qint64 received) {
                idle->start();
                if (tooLarge(received))
                    fail(tooLargeText);
            });
    connect(reply, &QNetworkReply::uploadProgress, idle, qOverload<>(&QTimer::start));
    connect(reply, &QNetworkReply::finished, idle, &QTimer::stop);
    idle->start();
    if (transferTimeoutMs > 0) {
        auto* deadline = new QTimer(reply);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, reply, [fail, transferTimeoutMs] {
            fail(QStringLiteral("the transfer took longer than %1 seconds").arg(transferTimeoutMs / 1000.0));
        });
        connect(reply, &QNetworkReply::finished, deadline, &QTimer::stop);
        deadline->start(transferTimeoutMs);
    }
    return watch;
}

QFuture<HttpResponse> HttpClient::track(QNetworkReply* reply, int transferTimeoutMs)
{
    auto promise = std::make_shared<QPromise<HttpResponse>>();
    promise->start();
    const auto watched = watch(reply, transferTimeoutMs);
    connect(reply, &QNetworkReply::finished, this, [reply, promise, watched] {
        HttpResponse response;
        // An aborted reply is closed, and reading it would only draw Qt's warning.
        if (reply->isOpen())
            response.body = reply->readAll();
        response.transportError = failureOf(reply, *watched, response.body.size());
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
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        HttpResponse failed;
        failed.transportError = file->errorString();
        promise->addResult(std::move(failed));
        promise->finish();
        return promise->future();
    }
    QNetworkReply* reply = m_manager->get(makeRequest(url, {}));
    const auto watched = watch(reply);
    connect(reply, &QNetworkReply::readyRead, this, [reply, file, watched] {
        const QByteArray chunk = reply->readAll();
        if (watched->failure.isEmpty() && file->write(chunk) != chunk.size()) {
            watched->failure = file->errorString();
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [reply, file, watched, promise] {
        HttpResponse response;
        const QByteArray rest = reply->isOpen() ? reply->readAll() : QByteArray();
        if (watched->failure.isEmpty() && (file->write(rest) != rest.size() || !file->flush()))
            watched->failure = file->errorString();
        response.transportError = failureOf(reply, *watched, file->size());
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
