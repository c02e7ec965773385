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
        copyFileAtomically(packagedFile, target, Durability::OnDisk);
    } catch (const std::exception&) {
        // A copy cut short leaves no file: the next start tries again.
        return InstallResult::Failed;
    }
    return InstallResult::Installed;
}

QString assetsDirBeside(const QString& executableDir)
{
    return QDir::cleanPath(QDir(executableDir).filePath(QStringLiteral(VORNALIX_ASSETS_FROM_BINDIR)));
}

QString packagedAssetsDir()
{
    const QString fromEnvironment = qEnvironmentVariable("VORNALIX_ASSETS_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return assetsDirBeside(QCoreApplication::applicationDirPath());
}

QString packagedDatabasePath()
{
    return QDir(packagedAssetsDir()).filePath(QLatin1String(DatabaseHelper::kFileName));
}

} // namespace DatabaseSetup
