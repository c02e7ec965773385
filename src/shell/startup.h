#pragma once

#include <QString>

class Preferences;

// What start-up does before the first window, as plain functions that tests call directly.

enum class InstallResult { Installed, AlreadyPresent, Failed };

// Puts the packaged database at target when no file is there. The copy goes to a temporary file
// beside the target and is renamed into place, so a copy that breaks off never leaves a
// truncated database that later starts would take for a real one. A failure leaves nothing
// behind; the store then creates an empty database on first use.
InstallResult installPackagedDatabase(const QString& packagedFile, const QString& target);

// Where the packaged files lie: $VORNALIX_ASSETS_DIR, else the build tree's assets (a run from
// the build), else "assets" beside the executable (an installed app).
QString packagedAssetsDir();
QString packagedDatabasePath();

// The Foxhunt counter ("foundEasterEggs"), 0 when never stored.
qint64 readFoundEasterEggs(const Preferences& preferences);

enum class FirstScreen { Main, Price };
// Price for a counter of exactly 9, Main for any other.
FirstScreen firstScreenFor(qint64 foundEasterEggs);
