#pragma once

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
// there. Failures are values, never exceptions.
class HttpClient : public QObject {
    Q_OBJECT
public:
    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    QFuture<HttpResponse> get(const QUrl& url, const HttpHeaders& headers = {});
    QFuture<HttpResponse> post(const QUrl& url, const QByteArray& body, const HttpHeaders& headers = {});
    // GET that streams the body into a file (created or truncated) instead of memory. The answer
    // carries status and headers with an empty body. On a transport failure, a status other than
    // 200 or a write failure, the file is removed and transportError (or status) says why.
    QFuture<HttpResponse> download(const QUrl& url, const QString& filePath);

    static QByteArray userAgent();

private:
    QNetworkRequest makeRequest(const QUrl& url, const HttpHeaders& headers) const;
    QFuture<HttpResponse> track(QNetworkReply* reply);

    QNetworkAccessManager* m_manager;
};
