/*
 * Fetches the news from the repository, and from the service as well when the first answer was not
 * read to its end, then sorts what both gave. readItems throws at the first bad item, and
 * readSource turns that into a complete flag, which decides whether fetchNews makes the second
 * request. The items read before a failure travel along that chain and are kept. The placeholder
 * item and the weekend check stand apart from fetching.
 */
#include "info/news.h"

#include "platform/app_config.h"
#include "platform/http_client.h"
#include "platform/json_body.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <stdexcept>

namespace NewsFeed {

namespace {

// The feed writes its flags as text. A JSON boolean true is not equal to this string, so it does
// not count as set.
const QString kTrue = QStringLiteral("true");

// What a card shows of a value that should be text: numbers and booleans as written, anything
// else (missing, null, arrays, objects) as nothing.
QString shownText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble() || value.isBool())
        return value.toVariant().toString();
    return {};
}

// Accepts text such as "12" or "-3". An unquoted 12, "1.5" and an empty text all throw, which ends
// the reading of the feed.
qint64 wholeNumber(const QJsonValue& value)
{
    if (!value.isString())
        throw std::runtime_error("a news item's order is not text");
    bool ok = false;
    const qint64 order = value.toString().toLongLong(&ok, 10);
    if (!ok)
        throw std::runtime_error("a news item's order is not a whole number");
    return order;
}

} // namespace

QUrl repositoryUrl(const AppConfig& config)
{
    return QUrl(config.dataRepoRawBase + QLatin1String("main/news.json"));
}

QUrl serviceUrl(const AppConfig& config)
{
    return QUrl(config.makerServiceBase + QLatin1String("news"));
}

void readItems(const QByteArray& json, QList<NewsItem>& items)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        throw std::runtime_error("the news is not a JSON array");
    for (const QJsonValue& entry : document.array()) {
        // An entry that is not an object becomes an empty one here, has no "shownews" and is
        // skipped without an error.
        const QJsonObject object = entry.toObject();
        // A hidden item is not read further, so whatever it holds does no harm.
        if (object.value(QLatin1String("shownews")) != kTrue)
            continue;
        NewsItem item;
        item.header = shownText(object.value(QLatin1String("header")));
        item.news = shownText(object.value(QLatin1String("news")));
        item.order = wholeNumber(object.value(QLatin1String("order")));
        item.urgent = object.value(QLatin1String("urgent")) == kTrue;
        item.category = shownText(object.value(QLatin1String("category")));
        item.date = shownText(object.value(QLatin1String("date")));
        // Appended only once every member has been read, so an item whose order throws leaves no
        // half-filled entry behind.
        items.append(item);
    }
}

SourceItems readSource(const HttpResponse& response, QList<NewsItem> items)
{
    // The items handed in are moved into the result first and readItems appends to them, so they
    // survive when it throws.
    SourceItems read{std::move(items)};
    try {
        if (response.isOk()) {
            readItems(JsonBody::utf8(response, JsonBody::Unlabelled::Latin1), read.items);
            // Reached only if readItems returned normally. A failed request or an exception leaves
            // the flag false, and that is the only sign of failure the caller gets.
            read.complete = true;
        }
    } catch (const std::exception&) {
    }
    return read;
}

void sortItems(QList<NewsItem>& items)
{
    std::stable_sort(items.begin(), items.end(), [](const NewsItem& a, const NewsItem& b) {
        // Urgency outweighs the order: an urgent item with order 3 comes before a normal one with
        // order 9, which comes before a normal one with order 5. Two equal items compare false
        // both ways, as the sort requires.
        if (a.urgent != b.urgent)
            return a.urgent;
        return a.order > b.order;
    });
}

QFuture<QList<NewsItem>> fetchNews(HttpClient& http, const AppConfig& config)
{
    // Built now, so that the continuations need not hold a reference to the configuration.
    const QUrl second = serviceUrl(config);
    // A feed is read and sorted on pool threads, so that a long one leaves the UI thread free; the
    // second request is made on the client's own thread.
    return http.get(repositoryUrl(config))
        .then(QtFuture::Launch::Async, [](const HttpResponse& response) { return readSource(response); })
        .then(&http,
              [&http, second](SourceItems first) {
                  // Wrapped in a finished future so that both branches return the same type. The
                  // unwrap below flattens the nested future.
                  if (first.complete)
                      return QtFuture::makeReadyFuture(std::move(first.items));
                  // The second source adds to what the first gave before it failed.
                  return http.get(second).then(QtFuture::Launch::Async,
                                               [items = std::move(first.items)](const HttpResponse& answer) {
                                                   // The complete flag is ignored here, as no further
                                                   // source is left to ask.
                                                   return readSource(answer, items).items;
                                               });
              })
        .unwrap()
        .then(QtFuture::Launch::Async, [](QList<NewsItem> read) {
            // Sorting waits until the sources are merged, so that urgent items from the second can
            // move ahead of the first's.
            sortItems(read);
            return read;
        });
}

NewsItem noNewsItem(const QDate& today)
{
    NewsItem item;
    item.header = QStringLiteral("No Internet Connection");
    item.news =
        QStringLiteral("Sorry, we couldn't retrieve the news at this time. Please check your connection.");
    item.urgent = true;
    item.category = QStringLiteral("News");
    item.date = today.toString(QStringLiteral("dd-MM-yyyy"));
    return item;
}

bool isEasterEggTime(const QDateTime& local)
{
    // The hour and weekday are taken as the moment carries them, so the caller must pass local
    // time.
    const int hour = local.time().hour();
    switch (local.date().dayOfWeek()) {
    case Qt::Saturday:
        return hour >= 18 && hour <= 20;
    case Qt::Sunday:
        return hour >= 12 && hour <= 14;
    default:
        return false;
    }
}

} // namespace NewsFeed
