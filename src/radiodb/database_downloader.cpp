#include "radiodb/database_downloader.h"

#include "platform/app_context.h"
#include "platform/http_client.h"
#include "radiodb/database_download.h"
#include "radiodb/database_helper.h"
#include "radiodb/download_errors.h"
#include "radiodb/work_file.h"

#include <QDir>
#include <QLockFile>
#include <stdexcept>

// What a run holds until its last continuation has gone: the lock that keeps other downloads
// out and the file the body goes to.
struct DatabaseDownloader::Run {
    std::unique_ptr<QLockFile> lock;
    std::unique_ptr<WorkFile> file;
};

DatabaseDownloader::DatabaseDownloader(AppContext& context, DatabaseHelper& store, QObject* parent)
    : QObject(parent)
    , m_http(context.http())
    , m_store(store)
    , m_source(DatabaseDownload::databaseFileUrl(context.config()))
    , m_documentsDir(context.documentsDir())
{
}

QFuture<void> DatabaseDownloader::run()
{
    auto run = std::make_shared<Run>();
    QDir().mkpath(m_documentsDir);
    run->lock = tryLockFile(QDir(m_documentsDir).filePath(QLatin1String(DatabaseDownload::kLockFileName)));
    if (!run->lock) {
        // A folder that takes no lock file at all is no sign of another download.
        const QString problem = folderWriteProblem(m_documentsDir);
        if (!problem.isEmpty())
            return QtFuture::makeExceptionalFuture<void>(
                std::make_exception_ptr(std::runtime_error(problem.toStdString())));
        return QtFuture::makeExceptionalFuture<void>(std::make_exception_ptr(DownloadBusyError()));
    }
    run->file =
        WorkFile::create(m_documentsDir, QLatin1String(DatabaseDownload::kTemporaryPrefix) + QLatin1Char('_'),
                         QStringLiteral(".db"));
    if (!run->file)
        return QtFuture::makeExceptionalFuture<void>(
            std::make_exception_ptr(std::runtime_error(cannotCreateIn(m_documentsDir).toStdString())));
    emit stageStarted(Stage::Downloading);
    return m_http.download(m_source, run->file->path())
        .then(this,
              [this, run](const HttpResponse& response) {
                  if (!response.answered())
                      throw std::runtime_error(response.transportError.toStdString());
                  if (response.status != 200)
                      throw std::runtime_error("the data repository answered status " +
                                               std::to_string(response.status));
                  emit stageStarted(Stage::Installing);
                  return install(run);
              })
        .unwrap();
}

QFuture<void> DatabaseDownloader::install(const std::shared_ptr<Run>& run)
{
    // The store checks the file and swaps it on its worker, in turn with its other jobs. The run
    // (and with it the lock) lasts until the new file is open.
    return m_store.installDatabaseFile(run->file->path())
        .then(this, [this] { return m_store.initDB(); })
        .unwrap()
        .then(QtFuture::Launch::Sync, [run] {});
}
