#include "platform/store_files.h"

#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

// Where a write to path ends up, in the form both sides of a comparison can share: the writers'
// own link following, then the folder's real path.
QString destinationOf(const QString& path)
{
    const QFileInfo info(followLinks(QDir::current().absoluteFilePath(path)));
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                            : QDir(folder).filePath(info.fileName());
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
