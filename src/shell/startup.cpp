#include "shell/startup.h"

#include "platform/atomic_file.h"
#include "platform/preference_keys.h"
#include "platform/preferences.h"
#include "radiodb/database_helper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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

qint64 readFoundEasterEggs(const Preferences& preferences)
{
    return preferences.getInt(PreferenceKeys::foundEasterEggs()).value_or(0);
}

FirstScreen firstScreenFor(qint64 foundEasterEggs)
{
    // The Foxhunt's final screen greets a player who has found exactly nine eggs; ten means the
    // player has registered as a winner and is back to the main window.
    return foundEasterEggs == 9 ? FirstScreen::Price : FirstScreen::Main;
}
