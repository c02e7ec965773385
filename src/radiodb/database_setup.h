#pragma once

#include <QString>

enum class InstallResult { Installed, AlreadyPresent, Failed };

// What every process that uses the documents directory (the app and the command-line tool)
// does before anything opens the radio database.
namespace DatabaseSetup {

// Removes what a killed run left behind (download files whose run has ended), then puts the
// packaged database at target when no file is there. Files of runs that still live stay.
InstallResult prepare(const QString& packagedFile, const QString& target);

// Puts the packaged database at target when no file is there. The copy goes to a temporary file
// beside the target and is renamed into place, so a copy that breaks off never leaves a
// truncated database that later starts would take for a real one. A failure leaves nothing
// behind; the store then creates an empty database on first use.
InstallResult installPackagedDatabase(const QString& packagedFile, const QString& target);

// Where the packaged files lie for an executable in executableDir: the installed layout's
// share/vornalix beside the bin folder. The build tree has the same layout, so a run from the
// build, an installed app and an install moved elsewhere all find their files without a path
// fixed at build time.
QString assetsDirBeside(const QString& executableDir);
// $VORNALIX_ASSETS_DIR, else the folder beside the running executable (assetsDirBeside).
QString packagedAssetsDir();
QString packagedDatabasePath();

} // namespace DatabaseSetup
