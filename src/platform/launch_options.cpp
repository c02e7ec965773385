/*
 * Decides where settings, databases and preferences live, from command line, environment and
 * platform defaults in that order. A parser has to go through addTo() and parse its arguments
 * before resolve() can read the two options from it. An empty path stands for "not given"
 * throughout.
 */
#include "platform/launch_options.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

namespace {
const QString kConfigOption = QStringLiteral("config");
const QString kDataDirOption = QStringLiteral("data-dir");
} // namespace

void LaunchOptions::addTo(QCommandLineParser& parser)
{
    parser.addOption({kConfigOption, QStringLiteral("Read settings (addresses) from the INI file <file>."),
                      QStringLiteral("file")});
    parser.addOption({kDataDirOption, QStringLiteral("Keep the databases and preferences in <dir>."),
                      QStringLiteral("dir")});
}

LaunchOptions LaunchOptions::fromEnvironment()
{
    LaunchOptions options;
    options.configFile = qEnvironmentVariable("VORNALIX_CONFIG");
    options.dataDir = qEnvironmentVariable("VORNALIX_DATA_DIR");
    return options;
}

LaunchOptions LaunchOptions::resolve(const QCommandLineParser& parser)
{
    LaunchOptions options = fromEnvironment();
    // isSet() rather than a test for an empty value: an option given as an empty string still
    // overrides the environment, and for the data directory that brings back the platform's
    // default.
    if (parser.isSet(kConfigOption))
        options.configFile = parser.value(kConfigOption);
    if (parser.isSet(kDataDirOption))
        options.dataDir = parser.value(kDataDirOption);
    return options;
}

QString LaunchOptions::documentsDir() const
{
    // A relative directory is taken from the current working directory.
    if (!dataDir.isEmpty())
        return QDir(dataDir).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString LaunchOptions::preferencesFile() const
{
    const QString dir = dataDir.isEmpty()
                            ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                            : QDir(dataDir).absolutePath();
    return QDir(dir).filePath(QStringLiteral("preferences.ini"));
}
