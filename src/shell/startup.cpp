#include "shell/startup.h"

#include "platform/preferences.h"

InstallResult installPackagedDatabase(const QString& packagedFile, const QString& target)
{
    return DatabaseSetup::prepare(packagedFile, target);
}

QString packagedAssetsDir()
{
    return DatabaseSetup::packagedAssetsDir();
}

QString packagedDatabasePath()
{
    return DatabaseSetup::packagedDatabasePath();
}

qint64 readFoundEasterEggs(const Preferences& preferences)
{
    return preferences.getInt(QStringLiteral("foundEasterEggs")).value_or(0);
}

FirstScreen firstScreenFor(qint64 foundEasterEggs)
{
    // The Foxhunt's final screen greets a player who has found exactly nine eggs. It arrives with
    // the Foxhunt; until then every count opens the main window.
    Q_UNUSED(foundEasterEggs);
    return FirstScreen::Main;
}
