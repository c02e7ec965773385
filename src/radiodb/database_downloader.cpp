#include "radiodb/database_downloader.h"

#include "platform/app_context.h"
#include "platform/http_client.h"
#include "radiodb/database_download.h"
#include "radiodb/database_helper.h"

#include <stdexcept>

DatabaseDownloader::DatabaseDownloader(AppContext& context, DatabaseHelper& store, QObject* parent)
    : QObject(parent)
    , m_http(context.http())
    , m_store(store)
    , m_source(DatabaseDownload::databaseFileUrl(context.config()))
    , m_temporaryPath(DatabaseDownload::temporaryPath(context))
{
}

QFuture<void> DatabaseDownloader::run()
{
    emit stageStarted(Stage::Downloading);
    return m_http.download(m_source, m_temporaryPath)
        .then(this,
              [this](const HttpResponse& response) {
                  if (!response.answered())
                      throw std::runtime_error(response.transportError.toStdString());
                  if (response.status != 200)
                      throw std::runtime_error("the data repository answered status " +
                                               std::to_string(response.status));
                  emit stageStarted(Stage::Installing);
                  return install();
              })
        .unwrap();
}

QFuture<void> DatabaseDownloader::install()
{
    // The store checks the file and swaps it on its worker, in turn with its other jobs.
    return m_store.installDatabaseFile(m_temporaryPath)
        .then(this, [this] { return m_store.initDB(); })
        .unwrap();
}
