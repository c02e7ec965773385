#include "shell/startup.h"

#include "platform/preference_keys.h"
#include "platform/preferences.h"

InstallResult installPackagedDatabase(const QString& packagedFile, const QString& target, QString* problem)
{
    return DatabaseSetup::prepare(packagedFile, target, problem);
}

QString installFailureMessage(const QString& problem)
{
    return QStringLiteral("The radio database could not be set up, so the directories stay empty for now "
                          "(%1). Free some space: it is set up as soon as there is room for it.")
        .arg(problem);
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
    return preferences.getInt(PreferenceKeys::foundEasterEggs()).value_or(0);
}

FirstScreen firstScreenFor(qint64 foundEasterEggs)
{
    // The Foxhunt's final screen greets a player who has found exactly nine eggs; ten means the
    // player has registered as a winner and is back to the main window.
    return foundEasterEggs == 9 ? FirstScreen::Price : FirstScreen::Main;
}
