#pragma once

#include <QString>

class QCommandLineParser;

// Where this run of the app or the CLI keeps its files and reads its settings from:
// --config FILE / VORNALIX_CONFIG and --data-dir DIR / VORNALIX_DATA_DIR, options before environment.
struct LaunchOptions {
    QString configFile;
    QString dataDir;

    // The two options, for a parser that the app or the CLI builds.
    static void addTo(QCommandLineParser& parser);
    // Options given on the command line, environment variables for the rest.
    static LaunchOptions resolve(const QCommandLineParser& parser);
    static LaunchOptions fromEnvironment();

    // The documents directory: the option, else the platform's app data location.
    QString documentsDir() const;
    // Preferences live in the data directory when one is given, so that a second profile
    // (a demo, a test run) never touches the user's own settings.
    QString preferencesFile() const;
};
