#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <memory>

class QLockFile;

// A run's temporary file in the documents directory, marked as in use by a lock file beside it
// ("<name>.lock") for as long as this object lives. Another process's start-up clean-up leaves a
// marked file alone; a run that was killed leaves a lock whose holder is gone, and the next
// clean-up takes that lock and removes the file. Destroying the object removes the file first,
// then the lock.
class WorkFile {
public:
    // A new empty file named prefix, a random part and suffix in dir; null when dir cannot take one.
    static std::unique_ptr<WorkFile> create(const QString& dir, const QString& prefix, const QString& suffix);
    ~WorkFile();
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    QString path() const { return m_path; }

    // Whether path names input that gives no size beforehand and may never end (a device, a
    // FIFO, a pipe); such input is copied into a work file, as a download is, before it is read.
    static bool isStream(const QString& path);
    // Copies what source gives into this file in small pieces, never holding it in memory, and
    // refuses input beyond maxBytes. Throws std::runtime_error naming the source and the system's
    // reason, or the limit ("cannot read /dev/zero: the file is larger than 512 MB").
    void copyFrom(const QString& source, std::size_t maxBytes);

    // Removes the files of dir whose names begin with one of the prefixes and whose run has ended,
    // with their locks; a file whose run still lives stays. Answers how many files went.
    static int removeAbandoned(const QString& dir, const QStringList& prefixes);

private:
    WorkFile(QString path, std::unique_ptr<QLockFile> lock);

    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

// Why nothing can be created in dir ("cannot write in DIR: Read-only file system"); empty when
// the folder takes new files (a file that could not be made there then failed for another reason).
QString folderWriteProblem(const QString& dir);
// folderWriteProblem's reason, or a general one naming the folder when it names none.
QString cannotCreateIn(const QString& dir);

// A lock on path that only a live holder keeps: no age makes it stale, since a download may take
// longer than any fixed age, but a holder that has died leaves it free for the next taker.
std::unique_ptr<QLockFile> tryLockFile(const QString& path);
