#pragma once

#include "platform/http_client.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QTcpServer>
#include <QUrl>
#include <functional>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for tests: fixed answers per path, every request recorded.
// Paths without a route answer 404. A held path keeps its callers waiting until released, which
// lets a test close a screen while its request is still under way.
class FixtureServer : public QObject {
    Q_OBJECT
public:
    // How the body reaches the caller: whole; the first half only, after which the server closes
    // the connection (cut) or keeps it open and says nothing more (stall); or one byte at a time,
    // each after a pause (trickle), so that the connection never falls silent for long.
    enum class Delivery { Whole, CutHalfway, StallHalfway, Trickle };
    Q_ENUM(Delivery)
    struct Response {
        int status = 200;
        HttpHeaders headers;
        QByteArray body;
        Delivery delivery = Delivery::Whole;
        // The pause before each byte of a trickled body.
        int trickleIntervalMs = 50;
    };
    struct Request {
        QByteArray method;
        QByteArray path; // with the query, as sent
        HttpHeaders headers;
        QByteArray body;
        QByteArray header(const QByteArray& name) const;
    };

    explicit FixtureServer(QObject* parent = nullptr);
    ~FixtureServer() override;

    // "http://127.0.0.1:PORT/" followed by the path (without its leading slash).
    QString url(const QString& path = {}) const;

    void route(const QString& path, Response response);
    void route(const QString& path, int status, const QByteArray& body,
               const QByteArray& contentType = QByteArrayLiteral("application/json"));
    // Serves a file's bytes, read when the route is set.
    void routeFile(const QString& path, const QString& filePath,
                   const QByteArray& contentType = QByteArrayLiteral("application/octet-stream"));
    // Answers the path by closing the connection without a response.
    void routeDrop(const QString& path);
    // Answers every path under a prefix that has no route of its own, by what the function makes
    // of the path (map tiles, say: one answer per z/x/y).
    void routeUnder(const QString& prefix, std::function<Response(const QByteArray& path)> answer);

    void hold(const QString& path);
    void release(const QString& path);
    // The callers of a held path still waiting; one that gave up has closed its connection.
    qsizetype waitingFor(const QString& path) const;

    const QList<Request>& requests() const { return m_requests; }
    QList<Request> requestsFor(const QString& path) const;

    // An address on which nothing listens: requests to it fail in transport.
    static QString unreachableUrl(const QString& path = {});

    // The bytes in gzip's format, as a server sends a body with "Content-Encoding: gzip".
    static QByteArray gzip(const QByteArray& plain);

private:
    void onConnection();
    void onReadable(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QByteArray& path);
    static void trickle(QTcpSocket* socket, const QByteArray& body, int intervalMs);

    QTcpServer m_server;
    QHash<QByteArray, Response> m_routes;
    QList<QPair<QByteArray, std::function<Response(const QByteArray&)>>> m_prefixRoutes;
    QSet<QByteArray> m_dropped;
    QSet<QByteArray> m_held;
    QList<QPair<QByteArray, QTcpSocket*>> m_waiting;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<Request> m_requests;
};
