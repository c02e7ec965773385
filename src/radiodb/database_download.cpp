#include "radiodb/database_download.h"

#include "platform/app_context.h"
#include "platform/http_client.h"

#include <stdexcept>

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

QString temporaryPath(const AppContext& context)
{
    return context.documentPath(QLatin1String(kTemporaryFileName));
}

QFuture<void> fetchDatabaseFile(HttpClient& http, const AppConfig& config, const QString& temporaryPath)
{
    return http.download(databaseFileUrl(config), temporaryPath)
        .then(QtFuture::Launch::Sync, [](const HttpResponse& response) {
            if (!response.answered())
                throw std::runtime_error(response.transportError.toStdString());
            if (response.status != 200)
                throw std::runtime_error("the data repository answered status " +
                                         std::to_string(response.status));
        });
}

} // namespace DatabaseDownload
