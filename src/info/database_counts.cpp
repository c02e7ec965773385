/*
 * Compares the rows in the local tables with the counts published in the data repository and turns
 * the result into cards. fetchCounts starts both sides together and joins them in a
 * DatabaseCounts, from which countCards builds the list. Both sides use the keys from
 * countedTables, and its fixed order also pairs each local result with its table. Local counts are
 * required for any card, while missing server counts only leave the cards without a comparison.
 */
#include "info/database_counts.h"

#include "info/feature_switches.h"
#include "platform/app_config.h"
#include "platform/failure_text.h"
#include "platform/future_result.h"
#include "platform/http_client.h"
#include "platform/json_body.h"
#include "radiodb/database_helper.h"
#include "radiodb/table_catalogue.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <cmath>
#include <stdexcept>

// Only equality counts as current, so a local table with more rows than the server's is outdated
// too: 120 local against 118 on the server gives Outdated.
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

// Needs counts.local to be set, which countCards checks before calling. A key absent from a map
// counts as 0.
CountCard cardFor(const CatalogueTable& table, const DatabaseCounts& counts)
{
    const CountCardText& text = table.card;
    CountCard card;
    card.key = table.key;
    card.title = text.title;
    // The local-only wording is used when the server side is missing and the table has such a
    // text; otherwise the normal description stays.
    card.description =
        !counts.server && !text.localOnlyDescription.isEmpty() ? text.localOnlyDescription : text.description;
    card.local = counts.local->value(card.key);
    // Left unset when the server side is missing, so that status gives LocalOnly. A 0 in its place
    // would be compared as a real count.
    if (counts.server)
        card.server = counts.server->value(card.key);
    return card;
}

bool isShown(CountCardShown shown, bool mapCards, bool hackerspacesCard)
{
    switch (shown) {
    case CountCardShown::WithMaps:
        return mapCards;
    case CountCardShown::WithHackerspaces:
        return hackerspacesCard;
    case CountCardShown::Always:
        break;
    }
    return true;
}

// Both counts are equal, so this card reads as Current beside compared cards. Without server
// counts it gets none either and is LocalOnly like the rest.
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
    // The limit is 2^53, beyond which a double can no longer hold every whole number. The test
    // also keeps the cast below within range. 12.0 passes as 12, while 12.5 is refused.
    if (number != std::floor(number) || std::abs(number) > 9007199254740992.0)
        return std::nullopt;
    return qint64(number);
}

} // namespace

const QList<QPair<QString, QString>>& countedTables()
{
    // Built on the first call and kept, so the returned reference stays valid and the order is the
    // same for everyone who pairs by position.
    static const QList<QPair<QString, QString>> tables = [] {
        QList<QPair<QString, QString>> counted;
        for (const CatalogueTable& table : TableCatalogue::countCardOrder())
            counted.append({table.key, table.name});
        return counted;
    }();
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
    // The loop follows the tables, not the file's members, so a successful result has an entry for
    // each counted table.
    for (const auto& [key, table] : countedTables()) {
        const QJsonValue value = object.value(key);
        // Only an absent member is undefined. An explicit null, or a number in quotes such as
        // "12", goes on to jsonInteger and makes the whole read fail.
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
    // The futures are appended in the order of countedTables. The continuation below relies on
    // this, since a result carries no key of its own.
    for (const auto& [key, table] : countedTables())
        counting.append(store.getRowCount(table));
    // whenAll waits for failed counts as well as successful ones and keeps their order, so the
    // failure surfaces only when finishedResult is called.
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
    // Thrown inside the continuation, this becomes the failure of the future that
    // fetchServerCounts returns.
    if (!response.isOk())
        throw std::runtime_error("Failed to load server counts");
    return parseServerCounts(JsonBody::utf8(response));
}

QFuture<CountMap> fetchServerCounts(HttpClient& http, const AppConfig& config)
{
    // Read on a pool thread, as every feed is.
    return http.get(serverCountsUrl(config)).then(QtFuture::Launch::Async, &readServerCounts);
}

QFuture<DatabaseCounts> fetchCounts(DatabaseHelper& store, HttpClient& http, const AppConfig& config)
{
    // Building this list starts both operations, so the request runs while the tables are being
    // counted. The local side is at index 0 and the server side at index 1.
    QList<QFuture<CountMap>> both = {fetchLocalCounts(store), fetchServerCounts(http, config)};
    return QtFuture::whenAll(both.begin(), both.end())
        .then(QtFuture::Launch::Sync, [](const QList<QFuture<CountMap>>& ended) {
            // A side that failed, or was cancelled (the client going away with the app while the
            // request is under way), is missing.
            const auto resultOf = [](const QFuture<CountMap>& future) -> std::optional<CountMap> {
                // The reason for a server failure is dropped here, whereas a local failure keeps
                // its text in localFailure.
                try {
                    return finishedResult(future);
                } catch (const std::exception&) {
                    return std::nullopt;
                }
            };
            DatabaseCounts counts;
            try {
                counts.local = finishedResult(ended.at(0));
            } catch (const std::exception& error) {
                counts.localFailure = failureText(error);
            }
            // Server counts without local ones are of no use: the cards need both.
            if (counts.local)
                counts.server = resultOf(ended.at(1));
            return counts;
        });
}

QList<CountCard> countCards(const DatabaseCounts& counts, bool mapCards, bool hackerspacesCard)
{
    QList<CountCard> cards;
    // Without local counts even the closing card is left out, so an empty list means that they are
    // missing.
    if (!counts.local)
        return cards;
    for (const CatalogueTable& table : TableCatalogue::countCardOrder()) {
        if (isShown(table.card.shown, mapCards, hackerspacesCard))
            cards.append(cardFor(table, counts));
    }
    // Added whatever the switches say, so the list is never empty once the local counts are there.
    cards.append(comingCard(counts));
    return cards;
}

QList<CountCard> countCards(const DatabaseCounts& counts, const FeatureSwitches& switches)
{
    return countCards(counts, switches.isOn(Feature::RepeaterMaps), switches.isOn(Feature::HackerspacesMap));
}

} // namespace TableCounts
