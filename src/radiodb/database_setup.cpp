/*
 * Places a packaged database file at a target path that is still free and works out the folder the
 * packaged files lie in. Both prepare and provideDatabase end in installPackagedDatabase: the
 * first hands its outcome back as a value, the second turns a Failed one into an exception.
 * Nothing is remembered between calls; the disk is asked anew each time.
 */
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

InstallResult prepare(const QString& packagedFile, const QString& target, QString* problem)
{
    const QString documentsDir = QFileInfo(target).absolutePath();
    // When the folder cannot be made the sweep is skipped, but the install still runs and decides
    // the result.
    if (QDir().mkpath(documentsDir))
        WorkFile::removeAbandoned(documentsDir, DatabaseDownload::temporaryFilePrefixes());
    return installPackagedDatabase(packagedFile, target, problem);
}

InstallResult installPackagedDatabase(const QString& packagedFile, const QString& target, QString* problem)
{
    // Tested before the packaged file is looked at, so an existing database is never overwritten;
    // even an empty file counts as present.
    if (QFileInfo::exists(target))
        return InstallResult::AlreadyPresent;
    // An empty path is no file either and ends here.
    if (!QFileInfo(packagedFile).isFile())
        return InstallResult::NothingPackaged;
    try {
        copyFileAtomically(packagedFile, target, Durability::OnDisk);
    } catch (const std::exception& error) {
        // A copy cut short leaves no file: the next start tries again.
        if (problem)
            *problem = QStringLiteral("cannot install the packaged database: %1")
                           .arg(QString::fromUtf8(error.what()));
        return InstallResult::Failed;
    }
    return InstallResult::Installed;
}

void provideDatabase(const QString& packagedFile, const QString& target)
{
    QString problem;
    if (installPackagedDatabase(packagedFile, target, &problem) == InstallResult::Failed)
        throw InstallError(problem.toStdString());
}

QString assetsDirBeside(const QString& executableDir)
{
    return QDir::cleanPath(QDir(executableDir).filePath(QStringLiteral(VORNALIX_ASSETS_FROM_BINDIR)));
}

QString packagedAssetsDir()
{
    const QString fromEnvironment = qEnvironmentVariable("VORNALIX_ASSETS_DIR");
    // A variable set to an empty text counts as unset.
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return assetsDirBeside(QCoreApplication::applicationDirPath());
}

QString packagedDatabasePath()
{
    return QDir(packagedAssetsDir()).filePath(QLatin1String(DatabaseHelper::kFileName));
}

} // namespace DatabaseSetup
