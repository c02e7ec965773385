#include "platform/http_client.h"

#include <QFile>
#include <QNetworkAccessManager>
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

HttpClient::HttpClient(QObject* parent)
    : QObject(parent)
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

QFuture<HttpResponse> HttpClient::get(const QUrl& url, const HttpHeaders& headers)
{
    return track(m_manager->get(makeRequest(url, headers)));
}

QFuture<HttpResponse> HttpClient::post(const QUrl& url, const QByteArray& body, const HttpHeaders& headers)
{
    return track(m_manager->post(makeRequest(url, headers), body));
}

QFuture<HttpResponse> HttpClient::track(QNetworkReply* reply)
{
    auto promise = std::make_shared<QPromise<HttpResponse>>();
    promise->start();
    connect(reply, &QNetworkReply::finished, this, [reply, promise] {
        HttpResponse response;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid()) {
            response.status = status.toInt();
            for (const auto& pair : reply->rawHeaderPairs())
                response.headers.append(pair);
            response.body = reply->readAll();
        } else {
            response.transportError = reply->errorString();
        }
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
    auto writeFailed = std::make_shared<QString>();
    connect(reply, &QNetworkReply::readyRead, this, [reply, file, writeFailed] {
        const QByteArray chunk = reply->readAll();
        if (writeFailed->isEmpty() && file->write(chunk) != chunk.size()) {
            *writeFailed = file->errorString();
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [reply, file, writeFailed, promise] {
        HttpResponse response;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!writeFailed->isEmpty()) {
            response.transportError = *writeFailed;
        } else if (reply->error() != QNetworkReply::NoError && !status.isValid()) {
            response.transportError = reply->errorString();
        } else {
            response.status = status.toInt();
            for (const auto& pair : reply->rawHeaderPairs())
                response.headers.append(pair);
            // A connection cut after the status line leaves a short file behind a good status.
            if (reply->error() != QNetworkReply::NoError && response.status == 200)
                response.transportError = reply->errorString();
            const QByteArray rest = reply->readAll();
            if (response.transportError.isEmpty() && file->write(rest) != rest.size())
                response.transportError = file->errorString();
            if (response.transportError.isEmpty() && !file->flush())
                response.transportError = file->errorString();
        }
        file->close();
        if (!response.isOk())
            file->remove();
        reply->deleteLater();
        promise->addResult(std::move(response));
        promise->finish();
    });
    return promise->future();
}
