#pragma once

#include <QFuture>
#include <QString>
#include <QUrl>

class AppConfig;
class HttpClient;

// The operator's photo from the public callsign page: the page is fetched and the first link in
// its profile-picture cell ("td#ppic a") gives the picture's address.
namespace CallsignPhoto {

// qrzLookupBase followed by the callsign as one path segment: characters that would change the
// address ('?', '#', '%', blanks…) are percent-encoded; '/' stays so that portable callsigns
// (PA/DL1ABC) look up as before.
QUrl pageUrl(const AppConfig& config, const QString& callsign);

// The photo's address in the page; empty when the page has none.
QString imageUrlFromPage(const QString& html);

// Fetches the page and answers the photo's address, or the empty text on any failure.
// Never fails: a missing photo is an ordinary answer.
QFuture<QString> getImageUrl(HttpClient& http, const AppConfig& config, const QString& callsign);

// Where the photo lies: the address found on the page, read relative to the page, so a link
// without host still loads. Empty when the page gave no address.
QUrl photoUrl(const QUrl& page, const QString& address);

// The photo of the callsign as every screen shows it: getImageUrl's address read against the page
// it came from. Empty when there is no photo; never fails.
QFuture<QUrl> lookUpPhoto(HttpClient& http, const AppConfig& config, const QString& callsign);

} // namespace CallsignPhoto
