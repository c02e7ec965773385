#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class AppConfig;
class AppContext;

// Where the data repository publishes the radio database, whole and per table, and where a
// whole-file download waits until it is installed.
namespace DatabaseDownload {

inline constexpr char kTemporaryFileName[] = "temp_radio_database.db";

// dataRepoPage + "/raw/refs/heads/main/radio_database.db"
QUrl databaseFileUrl(const AppConfig& config);
// dataRepoRawBase + "main/" + table + ".json"
QUrl tableFileUrl(const AppConfig& config, const QString& table);
// The order in which "update all" brings the tables up to date.
QStringList updateAllOrder();

QString temporaryPath(const AppContext& context);

} // namespace DatabaseDownload
