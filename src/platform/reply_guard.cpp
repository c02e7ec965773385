#include "platform/reply_guard.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>

namespace {

// Errors below the content and protocol ranges are the transport's: the connection broke, timed
// out or was aborted, even if a status line had arrived before.
bool isTransportError(QNetworkReply::NetworkError error)
{
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

// An encoding that changes the body; identity, said or not, leaves it as sent.
bool isEncoding(const QByteArray& encoding)
{
    return !encoding.isEmpty() && encoding != "identity";
}

QString secondsText(int ms)
{
    return QString::number(ms / 1000.0);
}

QString sizeText(qint64 bytes)
{
    constexpr qint64 megabyte = 1024 * 1024;
    if (bytes % megabyte == 0)
        return QStringLiteral("%1 MB").arg(bytes / megabyte);
    if (bytes % 1024 == 0)
        return QStringLiteral("%1 KB").arg(bytes / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

QString rateText(qint64 bytesPerSecond)
{
    if (bytesPerSecond % 1024 == 0)
        return QStringLiteral("%1 KB/s").arg(bytesPerSecond / 1024);
    return QStringLiteral("%1 bytes/s").arg(bytesPerSecond);
}

} // namespace

ReplyGuard* ReplyGuard::attach(QNetworkReply* reply, const ReplyRules& rules)
{
    return new ReplyGuard(reply, rules);
}

ReplyGuard::ReplyGuard(QNetworkReply* reply, const ReplyRules& rules)
    : QObject(reply)
    , m_reply(reply)
    , m_rules(rules)
{
    connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyGuard::onMetaData);
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received) {
        onMoved(received - m_received);
        m_received = received;
        if (tooLarge(received))
            refuse(tooLargeText());
    });
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent) {
        onMoved(sent - m_sent);
        m_sent = sent;
    });
    connect(reply, &QNetworkReply::finished, this, [this] {
        m_deadline.stop();
        m_rateWindow.stop();
    });

    if (m_rules.transferTimeoutMs > 0) {
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, [this] {
            fail(QStringLiteral("the transfer took longer than %1 seconds")
                     .arg(secondsText(m_rules.transferTimeoutMs)));
        });
        m_deadline.start(m_rules.transferTimeoutMs);
    }
    if (m_rules.rateWindowMs > 0 && m_rules.minimumBytesPerSecond > 0) {
        connect(&m_rateWindow, &QTimer::timeout, this, &ReplyGuard::onRateWindowEnded);
        m_rateWindow.start(m_rules.rateWindowMs);
    }
}

void ReplyGuard::fail(const QString& why)
{
    if (m_failure.isEmpty())
        m_failure = why;
    if (m_reply->isRunning())
        m_reply->abort();
}

void ReplyGuard::refuse(const QString& why)
{
    if (m_failure.isEmpty())
        m_answerRefused = true;
    fail(why);
}

bool ReplyGuard::tooLarge(qint64 bytes) const
{
    return m_rules.maxBodyBytes > 0 && bytes > m_rules.maxBodyBytes;
}

QString ReplyGuard::tooLargeText() const
{
    return QStringLiteral("the answer is larger than %1").arg(sizeText(m_rules.maxBodyBytes));
}

QByteArray ReplyGuard::contentEncoding() const
{
    return m_reply->rawHeader("Content-Encoding").trimmed().toLower();
}

QByteArrayList ReplyGuard::acceptedEncodings()
{
    QByteArrayList encodings;
#if QT_CONFIG(zstd)
    encodings << QByteArrayLiteral("zstd");
#endif
#if QT_CONFIG(brotli)
    encodings << QByteArrayLiteral("br");
#endif
    encodings << QByteArrayLiteral("gzip") << QByteArrayLiteral("deflate");
    return encodings;
}

void ReplyGuard::onMetaData()
{
    const QByteArray encoding = contentEncoding();
    const bool decodedByQt = !m_reply->request().hasRawHeader("Accept-Encoding");
    if (isEncoding(encoding) && !(decodedByQt && acceptedEncodings().contains(encoding))) {
        refuse(QStringLiteral("the answer came in an encoding the client did not ask for (%1)")
                   .arg(QString::fromLatin1(encoding)));
        return;
    }
    // The length of a body that Qt decodes is the encoded one, and Qt drops it; what is left is
    // the length of the body as the caller gets it.
    bool ok = false;
    const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    if (ok && tooLarge(announced))
        refuse(tooLargeText());
}

void ReplyGuard::onMoved(qint64 bytes)
{
    // A count that starts again (the answer after a redirect) moved nothing backwards.
    m_movedInWindow += std::max<qint64>(bytes, 0);
}

void ReplyGuard::onRateWindowEnded()
{
    const qint64 least = m_rules.minimumBytesPerSecond * m_rules.rateWindowMs / 1000;
    if (m_movedInWindow < least) {
        fail(QStringLiteral("the server sent less than %1 for %2 seconds")
                 .arg(rateText(m_rules.minimumBytesPerSecond), secondsText(m_rules.rateWindowMs)));
        return;
    }
    m_movedInWindow = 0;
}

QString ReplyGuard::settleVerdict(qint64 bodyBytes)
{
    if (!m_failure.isEmpty())
        return m_failure;
    // Every abort of ours gives its reason first: one without is Qt's transfer timeout, which the
    // request was given as the idle timeout.
    if (m_reply->error() == QNetworkReply::OperationCanceledError && m_rules.idleTimeoutMs > 0) {
        return m_failure = QStringLiteral("the server sent nothing for %1 seconds")
                               .arg(secondsText(m_rules.idleTimeoutMs));
    }
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return m_reply->errorString();
    if (tooLarge(bodyBytes)) {
        m_answerRefused = true;
        return m_failure = tooLargeText();
    }
    const QByteArray encoding = contentEncoding();
    const bool encoded = isEncoding(encoding);
    // The body fell short of the length the server announced (the connection ended early). A
    // decoded body has another length, and Qt drops the announced one.
    bool ok = false;
    const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    if (ok && !encoded && bodyBytes < announced)
        return QStringLiteral("the connection ended after %1 of %2 bytes").arg(bodyBytes).arg(announced);
    const QNetworkReply::NetworkError error = m_reply->error();
    if (isTransportError(error))
        return m_reply->errorString();
    // A success whose body still failed: Qt could not decode it, or took it for a decompression
    // bomb (a ratio far beyond any real body's). Taking it as an answer would pass on a part.
    const int code = status.toInt();
    if (error != QNetworkReply::NoError && code >= 200 && code < 300) {
        if (!encoded)
            return m_reply->errorString();
        return QStringLiteral("the %1-encoded answer could not be decoded")
            .arg(QString::fromLatin1(encoding));
    }
    return {};
}
