#pragma once

#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class AppConfig;
class DatabaseHelper;
class FeatureSwitches;
class HttpClient;
struct HttpResponse;

// Row counts by the tables' catalogue keys.
using CountMap = QHash<QString, qint64>;

// Both counts of the Databases tab: the local tables' and the data repository's "count.json".
// A side that failed is missing.
struct DatabaseCounts {
    std::optional<CountMap> local;
    std::optional<CountMap> server;
    // Why the local counts are missing, in the store's words; counts written as {local, server}
    // leave it empty.
    QString localFailure = {};
};

// How a card compares the two counts.
enum class CountStatus { LocalOnly, Outdated, Current };

// One card of the Databases tab, ready to show.
struct CountCard {
    // Empty for the card of databases still to come.
    QString key;
    QString title;
    QString description;
    qint64 local = 0;
    std::optional<qint64> server;

    CountStatus status() const;
};

namespace TableCounts {

// The count keys with the tables counted for them, in card order.
const QList<QPair<QString, QString>>& countedTables();

QUrl serverCountsUrl(const AppConfig& config);

// The eight counts of "count.json": a missing member counts 0, other members are ignored.
// Throws std::runtime_error when the text is no object or a member is no JSON integer.
CountMap parseServerCounts(const QByteArray& json);
// The counts of the file's answer, its body in the character set it declares. Throws
// std::runtime_error when the request failed or the body cannot be read.
CountMap readServerCounts(const HttpResponse& response);

// Counts the eight tables; one failed count (a missing table) fails them all.
QFuture<CountMap> fetchLocalCounts(DatabaseHelper& store);
// Fails when the file cannot be fetched or read.
QFuture<CountMap> fetchServerCounts(HttpClient& http, const AppConfig& config);
// Both at once, joined when both have ended. Never fails.
QFuture<DatabaseCounts> fetchCounts(DatabaseHelper& store, HttpClient& http, const AppConfig& config);

// The cards in order: the five directories, the two map tables when mapCards, the hackerspaces
// when hackerspacesCard, and the databases still to come. Needs the local counts.
QList<CountCard> countCards(const DatabaseCounts& counts, bool mapCards, bool hackerspacesCard);
// The cards the two feature switches ask for ("feature1Enabled" maps, "feature2Enabled" hackerspaces).
QList<CountCard> countCards(const DatabaseCounts& counts, const FeatureSwitches& switches);

} // namespace TableCounts
