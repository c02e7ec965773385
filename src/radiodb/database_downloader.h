#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

class AppContext;
class DatabaseHelper;
class HttpClient;

// Replaces the whole radio database by the data repository's file: streams it into a temporary
// file of its own, checks it, moves it over the live file and reopens the store. The live file
// stays in use until the new one has passed the check. One download runs at a time per documents
// directory, across processes: two writers would race to rename their files into place. Lives on
// the UI thread; when it is destroyed during the download, nothing is installed.
class DatabaseDownloader : public QObject {
    Q_OBJECT
public:
    enum class Stage {
        Downloading, // the file is being fetched
        Installing,  // the file has arrived and is being checked and moved into place
    };
    Q_ENUM(Stage)

    DatabaseDownloader(AppContext& context, DatabaseHelper& store, QObject* parent = nullptr);

    QUrl sourceUrl() const { return m_source; }

    // Succeeds once the new file is in place and open, and that change is then to be recorded.
    // Fails with DownloadBusyError while another download runs, with DatabaseRefusedError for a
    // file that is no sound radio database, and otherwise on a transport failure or a status
    // other than 200. The temporary file is gone once the run has ended, however it ended.
    QFuture<void> run();

signals:
    void stageStarted(DatabaseDownloader::Stage stage);

private:
    struct Run;
    QFuture<void> install(const std::shared_ptr<Run>& run);

    HttpClient& m_http;
    DatabaseHelper& m_store;
    QUrl m_source;
    QString m_documentsDir;
};
