#pragma once

#include <QString>
#include <stdexcept>

// NothingPackaged: a build without the packaged database (the store then starts an empty one).
enum class InstallResult { Installed, AlreadyPresent, NothingPackaged, Failed };

// The packaged database could not be put in place (a full disk, a folder that may not be written).
class InstallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What every process that uses the documents directory (the app and the command-line tool)
// does before anything opens the radio database.
namespace DatabaseSetup {

// Removes what a killed run left behind (download files whose run has ended), then puts the
// packaged database at target when no file is there. Files of runs that still live stay.
// problem, if given, receives why a Failed install failed.
InstallResult prepare(const QString& packagedFile, const QString& target, QString* problem = nullptr);

// Puts the packaged database at target when no file is there. The copy goes to a temporary file
// beside the target and is renamed into place, so a copy that breaks off never leaves a
// truncated database that later starts would take for a real one. A failure leaves nothing
// behind, and the store tries again instead of starting an empty database (provideDatabase), so
// the packaged one is installed as soon as there is room for it.
InstallResult installPackagedDatabase(const QString& packagedFile, const QString& target,
                                      QString* problem = nullptr);

// What the store runs before it opens a database file that does not exist: the packaged
// database is put there; without one nothing is (and the store creates an empty database).
// Throws InstallError when the packaged database is there but cannot be installed.
void provideDatabase(const QString& packagedFile, const QString& target);

// Where the packaged files lie for an executable in executableDir: the installed layout's
// share/vornalix beside the bin folder. The build tree has the same layout, so a run from the
// build, an installed app and an install moved elsewhere all find their files without a path
// fixed at build time.
QString assetsDirBeside(const QString& executableDir);
// $VORNALIX_ASSETS_DIR, else the folder beside the running executable (assetsDirBeside).
QString packagedAssetsDir();
QString packagedDatabasePath();

} // namespace DatabaseSetup
