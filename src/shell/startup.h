#pragma once

#include "radiodb/database_setup.h"

#include <QString>

class Preferences;

// What start-up does before the first window, as plain functions that tests call directly.

// The first-start step that the command-line tool runs too (DatabaseSetup::prepare): removes what
// a killed run left behind, then puts the packaged database at target when no file is there.
// problem, if given, receives why a Failed install failed.
InstallResult installPackagedDatabase(const QString& packagedFile, const QString& target,
                                      QString* problem = nullptr);
// The words of the message shown at start when the install failed.
QString installFailureMessage(const QString& problem);

// Where the packaged files lie (DatabaseSetup::packagedAssetsDir).
QString packagedAssetsDir();
QString packagedDatabasePath();

// The Foxhunt counter ("foundEasterEggs"), 0 when never stored.
qint64 readFoundEasterEggs(const Preferences& preferences);

enum class FirstScreen { Main, Price };
// Price for a counter of exactly 9, Main for any other.
FirstScreen firstScreenFor(qint64 foundEasterEggs);
