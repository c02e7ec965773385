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
// from the settings; a request only says, by the call it makes, what kind of body it fetches.
// Requests under way when the client goes away end cancelled, without an answer.
class HttpClient : public QObject {
    Q_OBJECT
public:
    explicit HttpClient(HttpLimits limits = HttpLimits::from(AppConfig::defaults()),
                        QObject* parent = nullptr);
    ~HttpClient() override;

    // A page-sized answer (a page, a feed, a photo, small JSON) in memory, held to the page cap and
    // the deadline of small answers. transferTimeoutMs, when above 0, replaces that deadline.
    QFuture<HttpResponse> get(const QUrl& url, const HttpHeaders& headers = {}, int transferTimeoutMs = 0);
    QFuture<HttpResponse> post(const QUrl& url, const QByteArray& body, const HttpHeaders& headers = {},
                               int transferTimeoutMs = 0);
    // GET of a table file or the whole database, streamed into a file (created or truncated)
    // instead of memory, decoded as it arrives. Held to the table cap and the minimum rate, with no
    // deadline. The answer carries status and headers with an empty body. On a transport failure,
    // a status other than 200 or a write failure, the file is removed and transportError (or
    // status) says why.
    QFuture<HttpResponse> download(const QUrl& url, const QString& filePath);

    static QByteArray userAgent();

private:
    QNetworkRequest makeRequest(const QUrl& url, const HttpHeaders& headers) const;
    QFuture<HttpResponse> track(QNetworkReply* reply, int transferTimeoutMs);

    HttpLimits m_limits;
    QNetworkAccessManager* m_manager;
};
