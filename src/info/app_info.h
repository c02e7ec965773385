#pragma once

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

class AppConfig;
class AppContext;
class HttpClient;
struct HttpResponse;

// What the application info shows: the installed version, the versions published for testers
// and in the store, where the database lies, and when it last changed here and upstream. Each text
// is a value; a failure is worded in the text itself.
namespace AppInfo {

// The six cards, in order.
enum class Card {
    InstalledVersion,
    TesterVersion,
    StoreVersion,
    DatabasePath,
    LastUpdateTime,
    LastUploadTime
};
QList<Card> cards();
// The order in which the screen starts the six tasks (they end in any order).
QList<Card> taskOrder();
QString title(Card card);

// "HH:mm:ss dd-MM-yyyy", the form of both time cards.
QString formatDateTime(const QDateTime& moment);

// The version name and build number set at configure time: "1.2.3 (Build 45)".
QString installedVersion();
// What `--version` of a program prints: its name and version, and the licence under which the
// program may be shared, in the words free programs use for it.
QString versionNotice(const QString& program);
// The radio database file, in the platform's own notation.
QString databasePath(const AppContext& context);
// The stored time of the last change of the radio database; "Never" when none is stored.
QString lastUpdateText(const std::optional<QString>& stored);

// The answers of the three requests, worded for their cards.
QString testerVersionText(const HttpResponse& response);
QString storeVersionText(const HttpResponse& response);
// The commit's time (UTC) in the given zone.
QString lastUploadText(const HttpResponse& response, const QTimeZone& zone);

QUrl testerVersionUrl(const AppConfig& config);
QUrl commitListUrl(const AppConfig& config);

// The three requests, each with the configured transfer timeout. They never fail.
QFuture<QString> fetchTesterVersion(HttpClient& http, const AppConfig& config);
QFuture<QString> fetchStoreVersion(HttpClient& http, const AppConfig& config);
QFuture<QString> fetchLastUploadTime(HttpClient& http, const AppConfig& config, const QTimeZone& zone);

// The text of a card as its own task finds it; zone is the one the upload time is shown in.
QFuture<QString> fetchText(Card card, const AppContext& context, const QTimeZone& zone);

} // namespace AppInfo
