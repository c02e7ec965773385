#include "info/news.h"

#include "platform/app_config.h"
#include "platform/http_client.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <algorithm>
#include <memory>
#include <stdexcept>

namespace NewsFeed {

namespace {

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

// Reads one source into items; false when anything failed (items read before the failure stay).
bool readSource(const HttpResponse& response, QList<NewsItem>& items)
{
    try {
        if (!response.isOk())
            return false;
        readItems(decodeBody(response), items);
        return true;
    } catch (const std::exception&) {
        return false;
    }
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

QString decodeBody(const HttpResponse& response)
{
    const QByteArray declared = response.charset();
    if (!declared.isEmpty()) {
        QStringDecoder decoder(declared.constData());
        if (decoder.isValid()) {
            QString text = decoder.decode(response.body);
            if (decoder.hasError())
                throw std::runtime_error("the news is not valid " + declared.toStdString());
            return text;
        }
    }
    return QString::fromLatin1(response.body);
}

void readItems(const QString& json, QList<NewsItem>& items)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        throw std::runtime_error("the news is not a JSON array");
    for (const QJsonValue& entry : document.array()) {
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
        items.append(item);
    }
}

void sortItems(QList<NewsItem>& items)
{
    std::stable_sort(items.begin(), items.end(), [](const NewsItem& a, const NewsItem& b) {
        if (a.urgent != b.urgent)
            return a.urgent;
        return a.order > b.order;
    });
}

QFuture<QList<NewsItem>> fetchNews(HttpClient& http, const AppConfig& config)
{
    const int timeoutMs = config.transferTimeoutMs();
    const QUrl second = serviceUrl(config);
    auto items = std::make_shared<QList<NewsItem>>();
    return http.get(repositoryUrl(config), {}, timeoutMs)
        .then(QtFuture::Launch::Sync,
              [&http, second, timeoutMs, items](const HttpResponse& response) {
                  if (readSource(response, *items))
                      return QtFuture::makeReadyFuture(*items);
                  // The second source adds to what the first gave before it failed.
                  return http.get(second, {}, timeoutMs)
                      .then(QtFuture::Launch::Sync, [items](const HttpResponse& answer) {
                          readSource(answer, *items);
                          return *items;
                      });
              })
        .unwrap()
        .then(QtFuture::Launch::Sync, [](QList<NewsItem> read) {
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
