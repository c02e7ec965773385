#include "radiodb/database_setup.h"

#include "platform/atomic_file.h"
#include "radiodb/database_download.h"
#include "radiodb/database_helper.h"
#include "radiodb/work_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    try {
        copyFileAtomically(packagedFile, target);
    } catch (const std::exception&) {
        // A copy cut short leaves no file: the next start tries again.
        return InstallResult::Failed;
    }
    return InstallResult::Installed;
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
