/*
 * Parses the global options, finds the command by name and runs it in a context built from those
 * options. Version, help and usage mistakes are answered before the configuration is loaded or the
 * database prepared. For a command that runs, the order matters: configuration, context, database
 * setup, database helper, the command itself, then the helper's reset. The command's own code is
 * returned unchanged.
 */
#include "cli/cli_app.h"

#include "cli/cli_support.h"
#include "info/app_info.h"
#include "platform/app_context.h"
#include "platform/launch_options.h"
#include "platform/preferences.h"
#include "platform/url_launcher.h"
#include "radiodb/database_helper.h"
#include "radiodb/database_setup.h"

#include <QCommandLineParser>
#include <cstdio>

QList<CliCommand> CliApp::commands()
{
    return radioDbCommands() + exportCommands() + channelCommands() + logbookCommands() + infoCommands();
}

int CliApp::run(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Vornalix command-line companion."));
    // Everything after the command belongs to the command.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.addHelpOption();
    parser.addVersionOption();
    LaunchOptions::addTo(parser);
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("One of the commands below."));

    // Kept in a local for the whole run, because the pointer to the chosen command points into
    // this list.
    const QList<CliCommand> all = commands();
    QString commandList = QStringLiteral("\nCommands:\n");
    for (const CliCommand& command : all)
        commandList += QLatin1String("  ") + command.synopsis + QLatin1Char('\n');
    commandList += QStringLiteral("\nRun 'vornalix-cli COMMAND --help' for a command's details.");

    // parse() is used because process() would print and end the program by itself, while here each
    // case returns its own exit code.
    if (!parser.parse(arguments)) {
        printError(parser.errorText());
        return CliExit::Usage;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        printLine(AppInfo::versionNotice(QStringLiteral("vornalix-cli")));
        return CliExit::Success;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        printLine(parser.helpText() + commandList);
        return CliExit::Success;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        // A missing command is a usage error, so the help goes to stderr and leaves stdout empty
        // for a script that reads it.
        std::fputs(qPrintable(parser.helpText() + commandList + QLatin1Char('\n')), stderr);
        return CliExit::Usage;
    }

    const CliCommand* command = nullptr;
    for (const CliCommand& candidate : all) {
        if (candidate.name == positional.first())
            command = &candidate;
    }
    if (!command) {
        printError(QStringLiteral("unknown command '%1'; see vornalix-cli --help").arg(positional.first()));
        return CliExit::Usage;
    }
    const QStringList commandArgs = positional.mid(1);
    // Help is found anywhere after the command's name: "channels --near JO22 --help" prints the
    // details and runs nothing, even if other arguments are missing.
    if (commandArgs.contains(QStringLiteral("--help")) || commandArgs.contains(QStringLiteral("-h"))) {
        QString synopsis = command->synopsis;
        QString description = command->description;
        for (const CliSubcommand& subcommand : command->subcommands) {
            // The list holds at least the help flag here, so first() has an element to return.
            // Without a matching subcommand the command's own text stays.
            if (subcommand.name == commandArgs.first()) {
                synopsis = subcommand.synopsis;
                description = subcommand.description;
            }
        }
        printLine(QStringLiteral("Usage: vornalix-cli [--data-dir DIR] [--config FILE] ") + synopsis +
                  QLatin1String("\n\n") + description);
        return CliExit::Success;
    }

    const LaunchOptions options = LaunchOptions::resolve(parser);
    // Starts from the defaults and reads the file into them. A file that was asked for but cannot
    // be loaded ends the run, rather than letting the command work with other settings than the
    // user named.
    AppConfig config = AppConfig::defaults();
    if (!options.configFile.isEmpty()) {
        QString error;
        if (!config.loadIni(options.configFile, &error)) {
            printError(error);
            return CliExit::Failure;
        }
    }
    AppContext context(config, options.documentsDir(),
                       std::make_unique<Preferences>(options.preferencesFile()),
                       std::make_unique<NoUrlLauncher>());
    // As at the app's start: a first run installs the packaged database, and a run killed before
    // has its files cleared away, before anything opens the database.
    // A packaged database that cannot be installed (a full disk) is not installed later either
    // by the store, which then fails every command that reads it with the reason; commands that
    // need no radio database still run.
    const QString packagedDatabase = DatabaseSetup::packagedDatabasePath();
    DatabaseSetup::prepare(packagedDatabase, context.documentPath(QLatin1String(DatabaseHelper::kFileName)));
    DatabaseHelper::configure(context, packagedDatabase);
    const int code = command->run(context, commandArgs);
    // Resets the shared helper while the context it was configured with still exists. This is why
    // the code is held in a variable first instead of being returned directly.
    DatabaseHelper::resetInstance();
    return code;
}
