#pragma once

#include <QDate>
#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>
#include <QUrl>

class AppConfig;
class HttpClient;
struct HttpResponse;

// One shown item of the makers' news.
struct NewsItem {
    QString header;
    QString news;
    qint64 order = 0;
    bool urgent = false;
    QString category;
    QString date;

    bool operator==(const NewsItem&) const = default;
};

// The makers' news: read from the data repository, or from the maker's service when the
// repository fails, and listed urgent first.
namespace NewsFeed {

QUrl repositoryUrl(const AppConfig& config);
QUrl serviceUrl(const AppConfig& config);

// Appends the shown items of a news file (a JSON array of objects whose values are texts, in
// UTF-8) in the file's order. Throws std::runtime_error when the text is no array or a shown
// item's "order" is no whole number written as text; the items appended before stay.
void readItems(const QByteArray& json, QList<NewsItem>& items);

// What one source's answer gave: the items read, after those handed in, and whether the answer
// was read to its end (false when the request failed or the body broke off; the items read
// before stay).
struct SourceItems {
    QList<NewsItem> items;
    bool complete = false;
};
// Reads an answer of either source: its body in the character set its Content-Type names,
// Latin-1 when it names none or one that is not known, and no larger than a feed may be.
SourceItems readSource(const HttpResponse& response, QList<NewsItem> items = {});

// Urgent items first, then the higher order; items that tie keep their order.
void sortItems(QList<NewsItem>& items);

// Both sources in turn, read and sorted on pool threads. Never fails: what could be read is the
// answer, possibly nothing. Each request gives up after the configured transfer time.
QFuture<QList<NewsItem>> fetchNews(HttpClient& http, const AppConfig& config);

// The card shown in place of an empty list, dated today ("06-12-2024").
NewsItem noNewsItem(const QDate& today);

// The weekend hours that show the Foxhunt's paw: Saturday 18:00 to 20:59 and Sunday 12:00 to
// 14:59, local time.
bool isEasterEggTime(const QDateTime& local);

} // namespace NewsFeed
