#include "radiodb/database_download.h"

#include "platform/app_context.h"

namespace DatabaseDownload {

QUrl databaseFileUrl(const AppConfig& config)
{
    return QUrl(config.dataRepoPage + QLatin1String("/raw/refs/heads/main/radio_database.db"));
}

QUrl tableFileUrl(const AppConfig& config, const QString& table)
{
    return QUrl(config.dataRepoRawBase + QLatin1String("main/") + table + QLatin1String(".json"));
}

QStringList updateAllOrder()
{
    return {QStringLiteral("dapnet"),      QStringLiteral("hamvoip"), QStringLiteral("radioidmaps"),
            QStringLiteral("nxdn"),        QStringLiteral("rptrs"),   QStringLiteral("radioid"),
            QStringLiteral("hackerspaces")};
}

QStringList temporaryFilePrefixes()
{
    return {QLatin1String(kTemporaryPrefix), QLatin1String(kTableDownloadPrefix)};
}

} // namespace DatabaseDownload
