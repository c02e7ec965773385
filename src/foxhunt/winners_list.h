#pragma once

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QString>
#include <QUrl>

class AppConfig;
class HttpClient;
struct HttpResponse;
class QObject;

namespace Foxhunt {

// One registered winner as the published list names them.
struct Winner {
    QString callsign;
    QString comment;
    QString date;

    bool operator==(const Winner&) const = default;
};

QUrl winnersFileUrl(const AppConfig& config);
QUrl winnersServiceUrl(const AppConfig& config);

// The winners of a list (a JSON array of objects with the texts "callsign", "comment" and
// "date", in UTF-8), in the list's order. Throws std::runtime_error when the body is no such array
// or any element lacks one of the three texts: a list with one broken entry is not shown in part.
QList<Winner> parseWinners(const QByteArray& body);
// Whether a list (as parseWinners reads it) names this callsign, compared exactly: same letters,
// same case, nothing trimmed. Only the members "callsign" are read: an entry without one simply
// names no one. Throws std::runtime_error when the body is no JSON array of objects.
bool listsCallsign(const QByteArray& body, const QString& callsign);
// The winners of an answer, its body in the character set it declares. Throws
// std::runtime_error when the request failed or the body is no list of winners.
QList<Winner> readWinners(const HttpResponse& response);

// Whether the data repository's file of winners names this callsign (listsCallsign). Fails when
// the file cannot be had (no connection, a status other than 200) or is no list; the maker's
// service is not asked.
QFuture<bool> isListedWinner(HttpClient& http, const AppConfig& config, const QString& callsign);

// The winners from the data repository's file or, when the repository answers with another
// status than 200, from the maker's service. Fails when neither gives a list; a repository that
// cannot be reached at all fails at once. The service is not asked once the requester has gone.
QFuture<QList<Winner>> fetchWinners(HttpClient& http, const AppConfig& config, QObject* requester);

} // namespace Foxhunt
