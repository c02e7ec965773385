/*
 * Serves canned HTTP answers from the test's own event loop. A connection's bytes gather in
 * m_buffers until a whole request is there; it is then recorded and either parked in m_waiting,
 * when its path is held, or answered at once. The route tables and the held set share one key
 * form, the absolute path without its query, so they can be looked up against each other.
 * Everything runs in socket and timer callbacks, so a test has to keep its event loop running to
 * get an answer.
 */
#include "support/fixture_server.h"

#include <QFile>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <memory>

namespace {

QByteArray pathOnly(const QByteArray& target)
{
    const qsizetype query = target.indexOf('?');
    return query < 0 ? target : target.left(query);
}

// Routes are kept by their absolute path, whether or not the caller wrote the leading slash.
QByteArray routeKey(const QString& path)
{
    QByteArray key = path.toUtf8();
    if (!key.startsWith('/'))
        key.prepend('/');
    return key;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// The checksum gzip's trailer asks for, taken a byte at a time through a table built on first use.
// Entry 128, for example, is shifted down to 1 in seven steps, and the eighth turns it into
// 0xEDB88320. Empty input gives 0.
quint32 crc32(const QByteArray& bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> entries{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 value = i;
            for (int bit = 0; bit < 8; ++bit)
                value = (value & 1) ? 0xEDB88320u ^ (value >> 1) : value >> 1;
            entries[i] = value;
        }
        return entries;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Least significant byte first on any host: 1 is appended as 01 00 00 00.
void appendLittleEndian(QByteArray& bytes, quint32 value)
{
    char field[4];
    qToLittleEndian(value, field);
    bytes.append(field, 4);
}

} // namespace

QByteArray FixtureServer::gzip(const QByteArray& plain)
{
    // qCompress gives the length in four bytes, then a zlib stream: a two-byte header, the deflate
    // data that gzip wraps too, and a four-byte checksum.
    const QByteArray zlib = qCompress(plain).mid(4);
    // The length is given because the header holds zero bytes, at which a plain C string would
    // end.
    QByteArray gzipped("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    // Six bytes go: two of zlib header in front and four of checksum behind. A 20-byte stream
    // leaves 14 bytes of deflate data.
    gzipped += zlib.mid(2, zlib.size() - 6);
    // The trailer describes the plain bytes, not the compressed ones: checksum first, then length.
    appendLittleEndian(gzipped, crc32(plain));
    appendLittleEndian(gzipped, quint32(plain.size()));
    return gzipped;
}

// The first match wins, in any letter case. A missing header and an empty one both give an empty
// result.
QByteArray FixtureServer::Request::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

FixtureServer::FixtureServer(QObject* parent)
    : QObject(parent)
{
    // Port 0 lets the system pick a free port, so several servers can run side by side; url()
    // reads the port back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &FixtureServer::onConnection);
}

FixtureServer::~FixtureServer()
{
    // Open connections belong to the listening socket, which outlives the tables their handlers
    // use: take them down while those tables still exist.
    for (QTcpSocket* socket : m_server.findChildren<QTcpSocket*>()) {
        // Deleting a connected socket can emit disconnected, and the handler would then call
        // deleteLater on an object already being destroyed.
        socket->disconnect(this);
        delete socket;
    }
}

QString FixtureServer::url(const QString& path) const
{
    QString relative = path;
    if (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    // The path is joined on after arg() has run, so a "%1" or "%20" in it stays as written.
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()) + relative;
}

QString FixtureServer::unreachableUrl(const QString& path)
{
    // Port 1 (tcpmux) is never served on a test machine: the connection is refused at once.
    return QStringLiteral("http://127.0.0.1:1/") + path;
}

// The latest call decides: this lifts an earlier routeDrop of the path, and routeDrop removes the
// route in turn, so a key is never in both tables.
void FixtureServer::route(const QString& path, Response response)
{
    const QByteArray key = routeKey(path);
    m_dropped.remove(key);
    m_routes.insert(key, std::move(response));
}

// Prefixes are tried in the order they were added and the first match answers, so a narrower
// prefix must be added before a wider one.
void FixtureServer::routeUnder(const QString& prefix, std::function<Response(const QByteArray& path)> answer)
{
    m_prefixRoutes.append({routeKey(prefix), std::move(answer)});
}

void FixtureServer::route(const QString& path, int status, const QByteArray& body,
                          const QByteArray& contentType)
{
    route(path, Response{status, {{QByteArrayLiteral("Content-Type"), contentType}}, body});
}

void FixtureServer::routeFile(const QString& path, const QString& filePath, const QByteArray& contentType)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture file missing: %s", qPrintable(filePath));
    route(path, 200, file.readAll(), contentType);
}

void FixtureServer::routeDrop(const QString& path)
{
    const QByteArray key = routeKey(path);
    m_routes.remove(key);
    m_dropped.insert(key);
}

void FixtureServer::hold(const QString& path)
{
    const QByteArray key = routeKey(path);
    m_held.insert(key);
}

// Answers the parked callers of this path in the order they came and parks the others again. The
// hold is lifted first, so later requests pass straight through.
void FixtureServer::release(const QString& path)
{
    const QByteArray key = routeKey(path);
    m_held.remove(key);
    // The loop walks a copy because answering can end a connection, whose disconnected handler
    // removes entries from m_waiting.
    const auto waiting = m_waiting;
    m_waiting.clear();
    for (const auto& [waitingPath, socket] : waiting) {
        if (waitingPath == key)
            answer(socket, waitingPath);
        else
            m_waiting.append({waitingPath, socket});
    }
}

qsizetype FixtureServer::waitingFor(const QString& path) const
{
    const QByteArray key = routeKey(path);
    return std::count_if(m_waiting.cbegin(), m_waiting.cend(),
                         [&key](const auto& entry) { return entry.first == key; });
}

// The path is compared as given, so it needs its leading slash; "/a" finds a request for "/a?x=1"
// too.
QList<FixtureServer::Request> FixtureServer::requestsFor(const QString& path) const
{
    QList<Request> matching;
    for (const Request& request : m_requests) {
        if (pathOnly(request.path) == path.toUtf8())
            matching << request;
    }
    return matching;
}

void FixtureServer::onConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        // Clears every trace of the socket, so that release() never answers a closed connection.
        // Deletion is deferred because this runs inside the socket's own signal.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            m_waiting.removeIf([socket](const auto& entry) { return entry.second == socket; });
            socket->deleteLater();
        });
    }
}

// Runs once per arriving piece, not once per request: it returns early, keeping the buffer, until
// the headers and then the announced body are complete.
void FixtureServer::onReadable(QTcpSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;

    Request request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            contentLength = value.toLongLong();
    }
    // With the blank line found at 100 and a Content-Length of 20, the request is whole at 124
    // bytes.
    if (buffer.size() < headerEnd + 4 + contentLength)
        return;
    request.body = buffer.mid(headerEnd + 4, contentLength);
    // The buffer is finished with before answer() runs, as a dropped connection removes its entry
    // from m_buffers and leaves this reference dangling.
    buffer.clear();
    // Recorded before the hold is checked, so a test can see a request that is still waiting.
    m_requests.append(request);

    const QByteArray path = pathOnly(request.path);
    if (m_held.contains(path)) {
        m_waiting.append({path, socket});
        return;
    }
    answer(socket, path);
}

// A drop comes before an exact route, an exact route before a prefix, and 404 is what remains.
void FixtureServer::answer(QTcpSocket* socket, const QByteArray& path)
{
    if (m_dropped.contains(path)) {
        socket->abort();
        return;
    }
    Response response{404, {}, QByteArrayLiteral("not found")};
    if (const auto route = m_routes.constFind(path); route != m_routes.cend()) {
        response = *route;
    } else {
        for (const auto& [prefix, answerFor] : std::as_const(m_prefixRoutes)) {
            if (path.startsWith(prefix)) {
                response = answerFor(path);
                break;
            }
        }
    }
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    // The full length is announced even when only half is sent: a 10-byte body cut halfway
    // promises 10 and delivers 5, which is how the client can tell.
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    socket->write(head);
    switch (response.delivery) {
    case Delivery::Whole:
        socket->write(response.body);
        break;
    case Delivery::CutHalfway:
        socket->write(response.body.left(response.body.size() / 2));
        socket->flush();
        socket->disconnectFromHost();
        return;
    // The socket stays open, so only the client or the server's destructor ends this connection.
    case Delivery::StallHalfway:
        socket->write(response.body.left(response.body.size() / 2));
        socket->flush();
        return;
    case Delivery::Trickle:
        trickle(socket, response.body, response.trickleIntervalMs);
        return;
    }
    // Closing waits until the bytes already written have gone out.
    socket->disconnectFromHost();
}

void FixtureServer::trickle(QTcpSocket* socket, const QByteArray& body, int intervalMs)
{
    // The timer is the socket's: it ends with the connection, whoever closes it.
    auto* timer = new QTimer(socket);
    // The count is shared with the timer's handler because it must outlive this call.
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent] {
        // The end is noticed one tick after the last byte: 3 bytes at 50 ms go out at 50, 100 and
        // 150, and the connection closes at 200.
        if (*sent == body.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.mid((*sent)++, 1));
    });
    timer->start(intervalMs);
}
