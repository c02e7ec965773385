#include "foxhunt/winners_list.h"

#include "platform/app_config.h"
#include "platform/http_client.h"
#include "platform/json_body.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <algorithm>
#include <stdexcept>

namespace Foxhunt {

namespace {

QString textMember(const QJsonObject& object, QLatin1String name)
{
    const QJsonValue value = object.value(name);
    if (!value.isString())
        throw std::runtime_error("a winner's " + std::string(name.data(), size_t(name.size())) +
                                 " is not text");
    return value.toString();
}

// The entries of a list of winners, each checked to be an object; their members are the reader's.
QList<QJsonObject> entriesOf(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        throw std::runtime_error("the winners list is not a JSON array");
    QList<QJsonObject> entries;
    for (const QJsonValue& element : document.array()) {
        if (!element.isObject())
            throw std::runtime_error("a winner is not a JSON object");
        entries.append(element.toObject());
    }
    return entries;
}

// The body of an answer that brought a list, in UTF-8 whatever character set it was sent in.
QByteArray listBody(const HttpResponse& response)
{
    if (!response.isOk())
        throw std::runtime_error(response.answered() ? "the winners list answered with status " +
                                                           std::to_string(response.status)
                                                     : response.transportError.toStdString());
    return JsonBody::utf8(response);
}

} // namespace

QUrl winnersFileUrl(const AppConfig& config)
{
    return QUrl(config.dataRepoRawBase + QLatin1String("refs/heads/main/winners.json"));
}

QUrl winnersServiceUrl(const AppConfig& config)
{
    return QUrl(config.makerServiceBase + QLatin1String("winners"));
}

QList<Winner> parseWinners(const QByteArray& body)
{
    QList<Winner> winners;
    for (const QJsonObject& entry : entriesOf(body)) {
        winners.append({textMember(entry, QLatin1String("callsign")),
                        textMember(entry, QLatin1String("comment")),
                        textMember(entry, QLatin1String("date"))});
    }
    return winners;
}

bool listsCallsign(const QByteArray& body, const QString& callsign)
{
    const QList<QJsonObject> entries = entriesOf(body);
    return std::any_of(entries.cbegin(), entries.cend(), [&callsign](const QJsonObject& entry) {
        const QJsonValue named = entry.value(QLatin1String("callsign"));
        return named.isString() && named.toString() == callsign;
    });
}

QList<Winner> readWinners(const HttpResponse& response)
{
    return parseWinners(listBody(response));
}

QFuture<bool> isListedWinner(HttpClient& http, const AppConfig& config, const QString& callsign)
{
    // Read on a pool thread, as every feed is.
    return http.get(winnersFileUrl(config))
        .then(QtFuture::Launch::Async, [callsign](const HttpResponse& response) {
            return listsCallsign(listBody(response), callsign);
        });
}

QFuture<QList<Winner>> fetchWinners(HttpClient& http, const AppConfig& config, QObject* requester)
{
    const QUrl service = winnersServiceUrl(config);
    return http.get(winnersFileUrl(config))
        .then(requester,
              [&http, service](const HttpResponse& file) {
                  // Only a repository that answers without the file sends us to the service; one
                  // that cannot be reached is taken as no connection at all.
                  if (!file.answered())
                      throw std::runtime_error(file.transportError.toStdString());
                  if (file.status == 200)
                      return QtFuture::makeReadyFuture(file);
                  return http.get(service);
              })
        .unwrap()
        // Read on a pool thread, as every feed is.
        .then(QtFuture::Launch::Async, &readWinners);
}

} // namespace Foxhunt
