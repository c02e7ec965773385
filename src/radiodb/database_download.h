#pragma once

#include <QFuture>
#include <QString>
#include <QUrl>

class AppConfig;
class AppContext;
class HttpClient;

// Where the data repository publishes the radio database, whole and per table, and the first
// step of a whole-file replacement. The screen and the command line share these.
namespace DatabaseDownload {

inline constexpr char kTemporaryFileName[] = "temp_radio_database.db";

// dataRepoPage + "/raw/refs/heads/main/radio_database.db"
QUrl databaseFileUrl(const AppConfig& config);
// dataRepoRawBase + "main/" + table + ".json"
QUrl tableFileUrl(const AppConfig& config, const QString& table);
// The order in which "update all" brings the tables up to date.
QStringList updateAllOrder();

QString temporaryPath(const AppContext& context);

// Streams the published database file into the temporary path. Fails (and leaves no file) on a
// transport failure or a status other than 200.
QFuture<void> fetchDatabaseFile(HttpClient& http, const AppConfig& config, const QString& temporaryPath);

} // namespace DatabaseDownload
