#pragma once

#include "platform/app_config.h"
#include "platform/http_limits.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// One answer of the network: either a status with headers and body, or a transport failure.
struct HttpResponse {
    int status = 0;
    // Empty when the server answered; the transport's description when it did not.
    QString transportError;
    HttpHeaders headers;
    QByteArray body;

    // The answer itself was refused (larger than the cap of its kind, an encoding not asked for):
    // asking again would bring the same.
    bool refused = false;

    bool answered() const { return transportError.isEmpty(); }
    bool isOk() const { return answered() && status == 200; }
    QByteArray header(const QByteArray& name) const;
    // The charset named by Content-Type, lower-cased; empty when none is declared.
    QByteArray charset() const;
    // The body decoded by the declared charset; UTF-8 when none is declared or it is unknown.
    QString text() const;
};

// The app's one HTTP client. Lives on the UI thread; every request is asynchronous and completes
// there. Failures are values, never exceptions: a server that stalls, trickles, cuts the body short
// of its Content-Length, sends more than the cap of its kind or answers in an encoding the client
// did not ask for gives a transport failure, never a short success. The limits are the client's,
// from the settings; a request only says, by the call it makes, what kind of body it fetches. Every
// request names the app by the same User-Agent. A caller that no longer wants an answer cancels
// its future, which aborts the request. Requests under way when the client goes away end
// cancelled, without an answer.
class HttpClient : public QObject {
    Q_OBJECT
public:
    explicit HttpClient(const AppConfig& config = AppConfig::defaults(), QObject* parent = nullptr);
    ~HttpClient() override;

    // A page-sized answer (a page, a feed, a photo, small JSON) in memory, held to the page cap and
    // the deadline of small answers.
    QFuture<HttpResponse> get(const QUrl& url, const HttpHeaders& headers = {});
    QFuture<HttpResponse> post(const QUrl& url, const QByteArray& body, const HttpHeaders& headers = {});
    // A map tile in memory, held to the tile cap and the deadline of small answers. Tiles alone go
    // through the tile cache, when there is one, as long as the server's cache headers allow.
    QFuture<HttpResponse> getTile(const QUrl& url);
    // GET of a table file or the whole database, streamed into a file (created or truncated)
    // instead of memory, decoded as it arrives. Held to the table cap and the minimum rate, with no
    // deadline. The answer carries status and headers with an empty body. On a transport failure,
    // a status other than 200 or a write failure, the file is removed and transportError (or
    // status) says why.
    QFuture<HttpResponse> download(const QUrl& url, const QString& filePath);

    // Keeps map tiles on disk in this folder, up to maxBytes, so that a map opened again, or in the
    // next run, does not fetch them anew.
    void setTileCache(const QString& directory, qint64 maxBytes = kTileCacheBytes);
    static constexpr qint64 kTileCacheBytes = 200 * 1024 * 1024;

    // "Vornalix/<version>", followed by where to reach the makers when the settings name it: tile
    // servers ask that an app name itself so, and block one that does not.
    const QByteArray& userAgent() const { return m_userAgent; }

private:
    QNetworkRequest makeRequest(const QUrl& url, const HttpHeaders& headers, BodyKind kind) const;
    QFuture<HttpResponse> track(QNetworkReply* reply, BodyKind kind);

    HttpLimits m_limits;
    QByteArray m_userAgent;
    QNetworkAccessManager* m_manager;
};
