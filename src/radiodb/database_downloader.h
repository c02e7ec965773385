#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <QUrl>

class AppContext;
class DatabaseHelper;
class HttpClient;

// Replaces the whole radio database by the data repository's file: streams it into the temporary
// file, checks it, moves it over the live file and reopens the store. The live file stays in use
// until the new one has passed the check. Lives on the UI thread; when it is destroyed during the
// download, nothing is installed.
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
    // Fails on a transport failure, a status other than 200 or a file that is no radio database;
    // the temporary file is gone then, except when the download itself was cut short.
    QFuture<void> run();

signals:
    void stageStarted(DatabaseDownloader::Stage stage);

private:
    QFuture<void> install();

    HttpClient& m_http;
    DatabaseHelper& m_store;
    QUrl m_source;
    QString m_temporaryPath;
};
