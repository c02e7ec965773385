/*
 * Joins the configured repository bases and fixed paths into download addresses, and hands on the
 * table order and the temporary-file prefixes.
 */
#include "radiodb/database_download.h"

#include "platform/app_context.h"
#include "radiodb/table_catalogue.h"

namespace DatabaseDownload {

QUrl databaseFileUrl(const AppConfig& config)
{
    return QUrl(config.dataRepoPage + QLatin1String("/raw/refs/heads/main/radio_database.db"));
}

QUrl tableFileUrl(const AppConfig& config, const QString& table)
{
    // No slash is added here, so dataRepoRawBase has to end in one.
    return QUrl(config.dataRepoRawBase + QLatin1String("main/") + table + QLatin1String(".json"));
}

QStringList updateAllOrder()
{
    return TableCatalogue::updateAllOrder();
}

QStringList temporaryFilePrefixes()
{
    return {QLatin1String(kTemporaryPrefix), QLatin1String(kTableDownloadPrefix)};
}

} // namespace DatabaseDownload
