#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class AppConfig;

// Where the data repository publishes the radio database, whole and per table, and where a
// whole-file download waits until it is installed.
namespace DatabaseDownload {

// A download's file is the prefix, a random part and ".db"; the lock names the one download
// under way in a documents directory, whichever process runs it.
inline constexpr char kTemporaryPrefix[] = "temp_radio_database";
inline constexpr char kLockFileName[] = "temp_radio_database.lock";
// Table updates stream their file to names of this prefix.
inline constexpr char kTableDownloadPrefix[] = "table_download_";

// dataRepoPage + "/raw/refs/heads/main/radio_database.db"
QUrl databaseFileUrl(const AppConfig& config);
// dataRepoRawBase + "main/" + table + ".json"
QUrl tableFileUrl(const AppConfig& config, const QString& table);
// The order in which "update all" brings the tables up to date.
QStringList updateAllOrder();

// The prefixes of the files that downloads leave in the documents directory while they run.
QStringList temporaryFilePrefixes();

} // namespace DatabaseDownload
