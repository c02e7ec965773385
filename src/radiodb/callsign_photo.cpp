/*
 * Turns a callsign into a photo address: the page is fetched and parsed, then the link found there
 * is resolved against the page's own address. An empty text or URL means "no photo" from one step
 * to the next.
 */
#include "radiodb/callsign_photo.h"

#include "platform/app_config.h"
#include "platform/html_document.h"
#include "platform/http_client.h"

namespace CallsignPhoto {

QUrl pageUrl(const AppConfig& config, const QString& callsign)
{
    // Encoding leaves only ASCII, so the Latin-1 conversion below loses nothing: "DL1ABC?" becomes
    // "DL1ABC%3F".
    const QByteArray segment = QUrl::toPercentEncoding(callsign, QByteArrayLiteral("/"));
    return QUrl(config.qrzLookupBase + QString::fromLatin1(segment), QUrl::TolerantMode);
}

QString imageUrlFromPage(const QString& html)
{
    const HtmlDocument page(html);
    const std::optional<HtmlElement> cell = page.find({.tag = "td", .attribute = "id", .value = "ppic"});
    if (!cell)
        return {};
    const std::optional<HtmlElement> link = cell->find({.tag = "a"});
    if (!link)
        return {};
    return link->attribute("href").value_or(QString());
}

QFuture<QString> getImageUrl(HttpClient& http, const AppConfig& config, const QString& callsign)
{
    // Parsed on a pool thread: the page is a stranger's, and may be large or broken.
    return http.get(pageUrl(config, callsign))
        .then(QtFuture::Launch::Async, [](const HttpResponse& response) {
            return response.isOk() ? imageUrlFromPage(response.text()) : QString();
        });
}

QUrl photoUrl(const QUrl& page, const QString& address)
{
    // Resolving an empty reference would yield the page's own address, which would pass for a
    // photo.
    if (address.isEmpty())
        return {};
    return page.resolved(QUrl(address, QUrl::TolerantMode));
}

QFuture<QUrl> lookUpPhoto(HttpClient& http, const AppConfig& config, const QString& callsign)
{
    // The page address is computed now and captured by value, so the continuation does not depend
    // on config still being alive.
    return getImageUrl(http, config, callsign)
        .then(QtFuture::Launch::Sync,
              [page = pageUrl(config, callsign)](const QString& address) { return photoUrl(page, address); });
}

} // namespace CallsignPhoto
