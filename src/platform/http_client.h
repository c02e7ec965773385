#pragma once

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <memory>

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

// What the client accepts of a server: how long it waits for the next bytes, and how large an
// answer may grow.
struct HttpLimits {
    int idleTimeoutMs = 30000;
    qint64 maxBodyBytes = qint64(512) * 1024 * 1024;
};

// The app's one HTTP client. Lives on the UI thread; every request is asynchronous and completes
// there. Failures are values, never exceptions: a server that stalls, cuts the body short of its
// Content-Length or sends more than the limit gives a transport failure, never a short success.
class HttpClient : public QObject {
    Q_OBJECT
public:
    explicit HttpClient(HttpLimits limits = {}, QObject* parent = nullptr);
    ~HttpClient() override;

    // transferTimeoutMs, when above 0, bounds the whole request: an answer not complete by then is
    // a transport failure, however steadily its bytes trickle in.
    QFuture<HttpResponse> get(const QUrl& url, const HttpHeaders& headers = {}, int transferTimeoutMs = 0);
    QFuture<HttpResponse> post(const QUrl& url, const QByteArray& body, const HttpHeaders& headers = {},
                               int transferTimeoutMs = 0);
    // GET that streams the body into a file (created or truncated) instead of memory. The answer
    // carries status and headers with an empty body. On a transport failure, a status other than
    // 200 or a write failure, the file is removed and transportError (or status) says why.
    QFuture<HttpResponse> download(const QUrl& url, const QString& filePath);

    static QByteArray userAgent();

private:
    struct Watch;
    QNetworkRequest makeRequest(const QUrl& url, const HttpHeaders& headers) const;
    QFuture<HttpResponse> track(QNetworkReply* reply, int transferTimeoutMs = 0);
    // Aborts the reply when it stalls, grows past the limit or outlasts its transfer time; the
    // reason is kept for the answer.
    std::shared_ptr<Watch> watch(QNetworkReply* reply, int transferTimeoutMs = 0);
    // Why the reply gives no usable answer; empty when it does (a 404 is an answer too).
    static QString failureOf(const QNetworkReply* reply, const Watch& watched, qint64 receivedBytes);

    HttpLimits m_limits;
    QNetworkAccessManager* m_manager;
};
