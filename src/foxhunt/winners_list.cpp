#include "foxhunt/winners_list.h"

#include "platform/app_config.h"
#include "platform/http_client.h"
#include "platform/json_body.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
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
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        throw std::runtime_error("the winners list is not a JSON array");
    QList<Winner> winners;
    for (const QJsonValue& element : document.array()) {
        if (!element.isObject())
            throw std::runtime_error("a winner is not a JSON object");
        const QJsonObject object = element.toObject();
        winners.append({textMember(object, QLatin1String("callsign")),
                        textMember(object, QLatin1String("comment")),
                        textMember(object, QLatin1String("date"))});
    }
    return winners;
}

QList<Winner> readWinners(const HttpResponse& response)
{
    if (!response.isOk())
        throw std::runtime_error(response.answered() ? "the winners list answered with status " +
                                                           std::to_string(response.status)
                                                     : response.transportError.toStdString());
    return parseWinners(JsonBody::utf8(response));
}

QFuture<QList<Winner>> fetchWinners(HttpClient& http, const AppConfig& config, QObject* requester)
{
    const int timeoutMs = config.transferTimeoutMs();
    const QUrl service = winnersServiceUrl(config);
    return http.get(winnersFileUrl(config), {}, timeoutMs)
        .then(requester,
              [&http, service, timeoutMs](const HttpResponse& file) {
                  // Only a repository that answers without the file sends us to the service; one
                  // that cannot be reached is taken as no connection at all.
                  if (!file.answered())
                      throw std::runtime_error(file.transportError.toStdString());
                  if (file.status == 200)
                      return QtFuture::makeReadyFuture(file);
                  return http.get(service, {}, timeoutMs);
              })
        .unwrap()
        // Read on a pool thread, as every feed is.
        .then(QtFuture::Launch::Async, &readWinners);
}

} // namespace Foxhunt
