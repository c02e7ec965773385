#include "platform/http_client.h"

#include "platform/reply_guard.h"

#include <QDir>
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

void copyStatusAndHeaders(const QNetworkReply* reply, HttpResponse& response)
{
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    for (const auto& pair : reply->rawHeaderPairs())
        response.headers.append(pair);
}

} // namespace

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

QFuture<HttpResponse> HttpClient::track(QNetworkReply* reply, int transferTimeoutMs)
{
    auto promise = std::make_shared<QPromise<HttpResponse>>();
    promise->start();
    ReplyGuard* guard = ReplyGuard::attach(reply, m_limits.rulesFor(BodyKind::Page, transferTimeoutMs));
    connect(reply, &QNetworkReply::finished, this, [reply, promise, guard] {
        HttpResponse response;
        // An aborted reply is closed, and reading it would only draw Qt's warning.
        if (reply->isOpen())
            response.body = reply->readAll();
        response.transportError = guard->verdict(response.body.size());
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
    QNetworkReply* reply = m_manager->get(makeRequest(url, {}));
    ReplyGuard* guard = ReplyGuard::attach(reply, m_limits.rulesFor(BodyKind::Table));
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
        response.transportError = guard->verdict(file->size());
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
