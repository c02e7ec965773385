#include "cli_app.h"

#include "cli_support.h"

#include "platform/app_context.h"
#include "platform/launch_options.h"
#include "platform/preferences.h"
#include "platform/url_launcher.h"
#include "radiodb/database_helper.h"
#include "radiodb/radio_schema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

#include <cstdio>
#include <unistd.h>

namespace {

QString knownTables()
{
    return RadioSchema::tableNames().join(QStringLiteral(", "));
}

// An address, or a path of a local file (plain or file:).
bool isRemote(const QString& source)
{
    const QUrl url(source);
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

QString localPath(const QString& source)
{
    const QUrl url(source);
    return url.isLocalFile() ? url.toLocalFile() : source;
}

} // namespace

CliApp::CliApp() = default;
CliApp::~CliApp() = default;

const QList<CliApp::Command>& CliApp::commands()
{
    static const QList<Command> all = {
        {QStringLiteral("count"), QStringLiteral("count TABLE"),
         QStringLiteral("Print the number of rows of a table of the radio database."), &CliApp::count},
        {QStringLiteral("search"), QStringLiteral("search DIRECTORY COLUMN TERM"),
         QStringLiteral("Search a directory (radioid, hamvoip, dapnet, nxdn, repeaters, or lazy for all tables)\n"
                        "by a column; '*' in TERM stands for any text. Prints one JSON object per row."),
         &CliApp::search},
        {QStringLiteral("update"), QStringLiteral("update TABLE URL_OR_FILE"),
         QStringLiteral("Write the rows of a JSON table file (an address or a local file) into a table;\n"
                        "rows with an existing key are replaced."),
         &CliApp::update},
        {QStringLiteral("clear"), QStringLiteral("clear TABLE|all"),
         QStringLiteral("Delete every row of a table, or of all seven tables in one transaction."), &CliApp::clear},
    };
    return all;
}

int CliApp::run(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Vornalix command-line companion."));
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.addHelpOption();
    parser.addVersionOption();
    LaunchOptions::addTo(parser);
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("One of the commands below."));
    QString commandList = QStringLiteral("\nCommands:\n");
    for (const Command& command : commands())
        commandList += QLatin1String("  ") + command.synopsis + QLatin1Char('\n');
    commandList += QStringLiteral("\nRun 'vornalix-cli COMMAND --help' for a command's details.");

    if (!parser.parse(arguments)) {
        printError(parser.errorText());
        return Usage;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        printLine(QStringLiteral("vornalix-cli " VORNALIX_VERSION));
        return Success;
    }
    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(QStringLiteral("help"))) {
        printLine(parser.helpText() + commandList);
        return Success;
    }
    if (positional.isEmpty()) {
        std::fputs(qPrintable(parser.helpText() + commandList + QLatin1Char('\n')), stderr);
        return Usage;
    }

    const Command* command = nullptr;
    for (const Command& candidate : commands()) {
        if (candidate.name == positional.first())
            command = &candidate;
    }
    if (!command) {
        printError(QStringLiteral("unknown command '%1'; see vornalix-cli --help").arg(positional.first()));
        return Usage;
    }
    const QStringList commandArgs = positional.mid(1);
    if (commandArgs.contains(QStringLiteral("--help")) || commandArgs.contains(QStringLiteral("-h"))) {
        printLine(QStringLiteral("Usage: vornalix-cli [--data-dir DIR] [--config FILE] ") + command->synopsis +
                  QLatin1String("\n\n") + command->description);
        return Success;
    }

    const LaunchOptions options = LaunchOptions::resolve(parser);
    AppConfig config = AppConfig::defaults();
    if (!options.configFile.isEmpty()) {
        QString error;
        if (!config.loadIni(options.configFile, &error)) {
            printError(error);
            return Failure;
        }
    }
    m_context = std::make_unique<AppContext>(config, options.documentsDir(),
                                             std::make_unique<Preferences>(options.preferencesFile()),
                                             std::make_unique<NoUrlLauncher>());
    DatabaseHelper::configure(*m_context);
    const int code = command->run(*this, commandArgs);
    DatabaseHelper::resetInstance();
    return code;
}

int CliApp::count(const QStringList& args)
{
    if (args.size() != 1)
        return usageError(QStringLiteral("count TABLE"));
    if (!RadioSchema::isReadableTable(args[0]))
        return usageError(QStringLiteral("count TABLE"), QStringLiteral("unknown table '%1'").arg(args[0]));
    return runOrFail([&] {
        printLine(QString::number(await(DatabaseHelper::instance().getRowCount(args[0]))));
    });
}

int CliApp::search(const QStringList& args)
{
    const QString synopsis = QStringLiteral("search DIRECTORY COLUMN TERM");
    if (args.size() != 3)
        return usageError(synopsis);
    const RadioSchema::SearchDirectory* directory = RadioSchema::findSearchDirectory(args[0]);
    if (!directory)
        return usageError(synopsis, QStringLiteral("unknown directory '%1'").arg(args[0]));
    if (!RadioSchema::isSearchColumn(*directory, args[1])) {
        QStringList columns;
        for (const auto& type : directory->types)
            columns << type.column;
        return usageError(synopsis, QStringLiteral("directory '%1' is searched by %2")
                                        .arg(args[0], columns.join(QStringLiteral(", "))));
    }
    if (args[2].isEmpty())
        return usageError(synopsis, QStringLiteral("Please enter a search term"));
    return runOrFail([&] {
        const RowSet rows =
            await(DatabaseHelper::instance().searchDirectory(args[0], args[1], searchPattern(args[2])));
        for (qsizetype row = 0; row < rows.size(); ++row)
            printRawLine(rows.rowJson(row));
    });
}

int CliApp::update(const QStringList& args)
{
    if (args.size() != 2)
        return usageError(QStringLiteral("update TABLE URL_OR_FILE"));
    const QString& table = args[0];
    if (!RadioSchema::isWritableTable(table))
        return usageError(QStringLiteral("update TABLE URL_OR_FILE"),
                          QStringLiteral("unknown table '%1'; tables: %2").arg(table, knownTables()));
    const QString& source = args[1];
    if (!isRemote(source) && !QFileInfo(localPath(source)).isFile()) {
        printError(QStringLiteral("no such file: %1").arg(source));
        return Failure;
    }
    return runOrFail([&] {
        TerminalProgress progress;
        DatabaseHelper& store = DatabaseHelper::instance();
        const ImportSummary summary =
            await(isRemote(source) ? store.updateDatabase(table, QUrl(source), progress.callback())
                                   : store.updateDatabaseFromFile(table, localPath(source), progress.callback()));
        progress.finish();
        printLine(QStringLiteral("rows written: %1 of %2").arg(summary.written).arg(summary.total));
    });
}

int CliApp::clear(const QStringList& args)
{
    if (args.size() != 1)
        return usageError(QStringLiteral("clear TABLE|all"));
    const QString& table = args[0];
    const bool all = table == QLatin1String("all");
    if (!all && !RadioSchema::isWritableTable(table))
        return usageError(QStringLiteral("clear TABLE|all"),
                          QStringLiteral("unknown table '%1'; tables: %2").arg(table, knownTables()));
    return runOrFail([&] {
        DatabaseHelper& store = DatabaseHelper::instance();
        await(all ? store.clearDatabase() : store.clearTable(table));
        printLine(all ? QStringLiteral("all tables cleared") : QStringLiteral("%1 cleared").arg(table));
    });
}
