#pragma once

#include "platform/http_limits.h"

#include <QByteArrayList>
#include <QObject>
#include <QString>
#include <QTimer>

class QNetworkReply;

// Holds one reply to its rules: aborts it when the server trickles, outlasts the deadline, sends
// more than the cap or answers in an encoding the client did not ask for, and keeps the reason for
// the answer. A server that stalls is Qt's to end (the request's transfer timeout is the idle
// timeout); the guard only names the reason. It is the reply's child, so it goes with the reply.
class ReplyGuard : public QObject {
    Q_OBJECT
public:
    static ReplyGuard* attach(QNetworkReply* reply, const ReplyRules& rules);

    // Ends the reply for this reason, unless it has ended for another already.
    void fail(const QString& why);
    bool failed() const { return !m_failure.isEmpty(); }

    // Settles, once the reply has finished, why it gives no usable answer, its body having this
    // many bytes; empty when it gives one (a 404 is an answer too). A body over the cap is
    // refused here, as refusedTheAnswer then tells.
    QString settleVerdict(qint64 bodyBytes);
    // The answer itself was refused (too large, an encoding not asked for): asking again brings
    // the same.
    bool refusedTheAnswer() const { return m_answerRefused; }

    // The encodings a request asks for, and Qt decodes, when it names no Accept-Encoding of its
    // own. A request that names one gets the body as sent, which the client would measure
    // undecoded: it then accepts unencoded answers only.
    static QByteArrayList acceptedEncodings();

private:
    ReplyGuard(QNetworkReply* reply, const ReplyRules& rules);

    void onMetaData();
    void onMoved(qint64 bytes);
    void onRateWindowEnded();
    void refuse(const QString& why);
    bool tooLarge(qint64 bytes) const;
    QString tooLargeText() const;
    QByteArray contentEncoding() const;

    QNetworkReply* m_reply;
    ReplyRules m_rules;
    QTimer m_deadline;
    QTimer m_rateWindow;
    qint64 m_received = 0;
    qint64 m_sent = 0;
    qint64 m_movedInWindow = 0;
    QString m_failure;
    bool m_answerRefused = false;
};
