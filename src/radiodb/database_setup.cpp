#include "radiodb/database_setup.h"

#include "radiodb/database_download.h"
#include "radiodb/database_helper.h"
#include "radiodb/work_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace DatabaseSetup {

InstallResult prepare(const QString& packagedFile, const QString& target)
{
    const QString documentsDir = QFileInfo(target).absolutePath();
    if (QDir().mkpath(documentsDir))
        WorkFile::removeAbandoned(documentsDir, DatabaseDownload::temporaryFilePrefixes());
    return installPackagedDatabase(packagedFile, target);
}

InstallResult installPackagedDatabase(const QString& packagedFile, const QString& target)
{
    if (QFileInfo::exists(target))
        return InstallResult::AlreadyPresent;
    QFile source(packagedFile);
    if (!source.open(QIODevice::ReadOnly))
        return InstallResult::Failed;
    // QSaveFile writes to a temporary file in the target's directory and renames it on commit;
    // without a commit (any failure) the temporary file is removed.
    QSaveFile copy(target);
    if (!copy.open(QIODevice::WriteOnly))
        return InstallResult::Failed;
    constexpr qint64 kChunk = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(kChunk);
        if (source.error() != QFileDevice::NoError || copy.write(chunk) != chunk.size()) {
            copy.cancelWriting();
            return InstallResult::Failed;
        }
    }
    return copy.commit() ? InstallResult::Installed : InstallResult::Failed;
}

QString packagedAssetsDir()
{
    const QString fromEnvironment = qEnvironmentVariable("VORNALIX_ASSETS_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
#ifdef VORNALIX_BUILD_ASSETS_DIR
    const QString buildTree = QStringLiteral(VORNALIX_BUILD_ASSETS_DIR);
    if (QFileInfo(buildTree).isDir())
        return buildTree;
#endif
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets"));
}

QString packagedDatabasePath()
{
    return QDir(packagedAssetsDir()).filePath(QLatin1String(DatabaseHelper::kFileName));
}

} // namespace DatabaseSetup
