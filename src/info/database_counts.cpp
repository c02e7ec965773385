#include "info/database_counts.h"

#include "info/feature_switches.h"
#include "platform/app_config.h"
#include "platform/future_result.h"
#include "platform/http_client.h"
#include "platform/json_body.h"
#include "radiodb/database_helper.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <cmath>
#include <stdexcept>

CountStatus CountCard::status() const
{
    if (!server)
        return CountStatus::LocalOnly;
    return *server == local ? CountStatus::Current : CountStatus::Outdated;
}

namespace TableCounts {

namespace {

// The card of databases still to come shows this for both counts.
constexpr qint64 kComingCount = 10000000;

struct CardText {
    const char* key;
    const char* title;
    const char* description;
};

const CardText kCards[] = {
    {"radioid", "RadioID Database", "Contains information about DMR radio operators worldwide."},
    {"hamvoip", "HamVoIP Database", "Contains information about radio operators on HamVoIP."},
    {"dapnet", "DAPNET Database", "Contains information about radio operators on Dapnet."},
    {"nxdn", "NXDN Database", "Contains information about radio operators on NXDN."},
    {"repeaters", "Repeaters Database", "Contains information about DMR radio repeaters worldwide."},
    {"radioidmaps", "Maps RadioID", "Contains information about Repeaters on Map."},
    {"repeaterbookmaps", "Maps Repeaterbook", "Contains information about Repeaters on Map."},
    {"hackerspaces", "Maps Hackerspaces", "Contains information about Hackerspaces on Map."},
};

CountCard cardFor(const CardText& text, const DatabaseCounts& counts)
{
    CountCard card;
    card.key = QLatin1String(text.key);
    card.title = QLatin1String(text.title);
    card.description = QLatin1String(text.description);
    // The RadioID card words its description differently when it has only the local count.
    if (card.key == QLatin1String("radioid") && !counts.server)
        card.description = QStringLiteral("Contains information about radio operators on DMR worldwide.");
    card.local = counts.local->value(card.key);
    if (counts.server)
        card.server = counts.server->value(card.key);
    return card;
}

CountCard comingCard(const DatabaseCounts& counts)
{
    CountCard card;
    card.title = QStringLiteral("Soon more Databases");
    card.description = QStringLiteral("Contains even more information soon.");
    card.local = kComingCount;
    if (counts.server)
        card.server = kComingCount;
    return card;
}

// A JSON number that is a whole number within the 64-bit range (JSON has one number type).
std::optional<qint64> jsonInteger(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number != std::floor(number) || std::abs(number) > 9007199254740992.0)
        return std::nullopt;
    return qint64(number);
}

} // namespace

const QList<QPair<QString, QString>>& countedTables()
{
    static const QList<QPair<QString, QString>> tables = {
        {QStringLiteral("radioid"), QStringLiteral("radioid")},
        {QStringLiteral("hamvoip"), QStringLiteral("hamvoip")},
        {QStringLiteral("dapnet"), QStringLiteral("dapnet")},
        {QStringLiteral("nxdn"), QStringLiteral("nxdn")},
        {QStringLiteral("repeaters"), QStringLiteral("rptrs")},
        {QStringLiteral("radioidmaps"), QStringLiteral("radioidmaps")},
        {QStringLiteral("repeaterbookmaps"), QStringLiteral("repeaterbookmaps")},
        {QStringLiteral("hackerspaces"), QStringLiteral("hackerspaces")},
    };
    return tables;
}

QUrl serverCountsUrl(const AppConfig& config)
{
    return QUrl(config.dataRepoRawBase + QLatin1String("main/count.json"));
}

CountMap parseServerCounts(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw std::runtime_error("the server counts are not a JSON object");
    const QJsonObject object = document.object();
    CountMap counts;
    for (const auto& [key, table] : countedTables()) {
        const QJsonValue value = object.value(key);
        if (value.isUndefined()) {
            counts.insert(key, 0);
            continue;
        }
        const std::optional<qint64> count = jsonInteger(value);
        if (!count)
            throw std::runtime_error("the server count of " + key.toStdString() + " is not an integer");
        counts.insert(key, *count);
    }
    return counts;
}

QFuture<CountMap> fetchLocalCounts(DatabaseHelper& store)
{
    // The store runs its jobs one at a time in the order issued, so the tables are counted in turn.
    QList<QFuture<qint64>> counting;
    for (const auto& [key, table] : countedTables())
        counting.append(store.getRowCount(table));
    return QtFuture::whenAll(counting.begin(), counting.end())
        .then(QtFuture::Launch::Sync, [](const QList<QFuture<qint64>>& counted) {
            CountMap counts;
            // A count that failed, or was dropped unfinished, fails them all.
            for (qsizetype i = 0; i < counted.size(); ++i)
                counts.insert(countedTables().at(i).first, finishedResult(counted.at(i)));
            return counts;
        });
}

CountMap readServerCounts(const HttpResponse& response)
{
    if (!response.isOk())
        throw std::runtime_error("Failed to load server counts");
    return parseServerCounts(JsonBody::utf8(response));
}

QFuture<CountMap> fetchServerCounts(HttpClient& http, const AppConfig& config)
{
    // Read on a pool thread, as every feed is.
    return http.get(serverCountsUrl(config), {}, config.transferTimeoutMs())
        .then(QtFuture::Launch::Async, &readServerCounts);
}

QFuture<DatabaseCounts> fetchCounts(DatabaseHelper& store, HttpClient& http, const AppConfig& config)
{
    QList<QFuture<CountMap>> both = {fetchLocalCounts(store), fetchServerCounts(http, config)};
    return QtFuture::whenAll(both.begin(), both.end())
        .then(QtFuture::Launch::Sync, [](const QList<QFuture<CountMap>>& ended) {
            // A side that failed, or was cancelled (the client going away with the app while the
            // request is under way), is missing.
            const auto resultOf = [](const QFuture<CountMap>& future) -> std::optional<CountMap> {
                try {
                    return finishedResult(future);
                } catch (const std::exception&) {
                    return std::nullopt;
                }
            };
            DatabaseCounts counts;
            counts.local = resultOf(ended.at(0));
            // Server counts without local ones are of no use: the cards need both.
            if (counts.local)
                counts.server = resultOf(ended.at(1));
            return counts;
        });
}

QList<CountCard> countCards(const DatabaseCounts& counts, bool mapCards, bool hackerspacesCard)
{
    QList<CountCard> cards;
    if (!counts.local)
        return cards;
    for (const CardText& text : kCards) {
        const QLatin1String key(text.key);
        if ((key == QLatin1String("radioidmaps") || key == QLatin1String("repeaterbookmaps")) && !mapCards)
            continue;
        if (key == QLatin1String("hackerspaces") && !hackerspacesCard)
            continue;
        cards.append(cardFor(text, counts));
    }
    cards.append(comingCard(counts));
    return cards;
}

QList<CountCard> countCards(const DatabaseCounts& counts, const FeatureSwitches& switches)
{
    return countCards(counts, switches.isOn(1), switches.isOn(2));
}

} // namespace TableCounts
