#include "platform/store_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

// Where a write to path ends up: links followed as far as they lead, also to a file that does
// not exist yet (a writer following the link would create it there).
QString destinationOf(const QString& path)
{
    QString current = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    // A loop of links never settles; a bounded walk gives up as the system does.
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            break;
        current = QDir::cleanPath(info.absoluteDir().absoluteFilePath(info.symLinkTarget()));
    }
    const QFileInfo info(current);
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? current : QDir(folder).filePath(info.fileName());
}

bool sameInode(const QString& left, const QString& right)
{
    struct stat a {};
    struct stat b {};
    return ::stat(QFile::encodeName(left).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(right).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

} // namespace

QStringList storeFiles(const QString& databasePath)
{
    QStringList files{databasePath};
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        files << databasePath + QLatin1String(suffix);
    return files;
}

bool landsOnAny(const QString& candidate, const QStringList& files)
{
    const QString destination = destinationOf(candidate);
    for (const QString& file : files) {
        if (destination == destinationOf(file) || sameInode(candidate, file))
            return true;
    }
    return false;
}
