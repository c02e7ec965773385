/*
 * Carries out the command line's radio database commands and lists them for the caller.
 * radioDbCommands() pairs each command's name, usage line and help text with a handler from the
 * unnamed namespace, which is reached only through that table. A handler checks its arguments
 * first and answers CliExit::Usage before any work begins. It then waits with await() for
 * DatabaseHelper, RadioDatabaseMaintenance or the network, and turns the outcome into output and
 * an exit code. Handlers that report on a running operation connect to the maintenance object's
 * signals before they start it, since await() delivers those signals while it waits.
 */
#include "cli/cli_commands.h"
#include "cli/cli_support.h"
#include "cli/command_arguments.h"
#include "cli/terminal_progress.h"
#include "platform/app_context.h"
#include "platform/failure_text.h"
#include "platform/http_client.h"
#include "radiodb/callsign_photo.h"
#include "radiodb/database_download.h"
#include "radiodb/database_helper.h"
#include "radiodb/radio_database_maintenance.h"
#include "radiodb/radio_schema.h"
#include "radiodb/table_catalogue.h"

#include <QFileInfo>
#include <QUrl>
#include <cstdio>
#include <optional>

namespace {

// Joined into the usage errors of updateTable() and clearTables(), so that a mistyped name is
// answered with the choices.
QString knownTables()
{
    return RadioSchema::tableNames().join(QStringLiteral(", "));
}

bool isRemote(const QString& source)
{
    const QString scheme = QUrl(source).scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// A plain path or a file: address.
QString localPath(const QString& source)
{
    const QUrl url(source);
    return url.isLocalFile() ? url.toLocalFile() : source;
}

int countRows(AppContext&, const QStringList& args)
{
    CommandArguments command(QStringLiteral("count TABLE"));
    if (!command.parse(args, 1, 1))
        return CliExit::Usage;
    const QString& table = command.arguments()[0];
    // The name is checked before the database is asked, so a wrong one ends as a usage error and
    // not as a failed query. Reading asks isReadableTable(); the commands that change a table ask
    // isWritableTable().
    if (!RadioSchema::isReadableTable(table))
        return command.usageError(QStringLiteral("unknown table '%1'").arg(table));
    return runOrFail(
        [&] { printLine(QString::number(await(DatabaseHelper::instance().getRowCount(table)))); });
}

int search(AppContext&, const QStringList& arguments)
{
    CommandArguments command(QStringLiteral("search DIRECTORY COLUMN TERM"));
    if (!command.parse(arguments, 3, 3))
        return CliExit::Usage;
    const QStringList& args = command.arguments();
    // The directory has to be resolved before the column, because the columns that may be searched
    // belong to the directory found here.
    const RadioSchema::SearchDirectory* directory = RadioSchema::findSearchDirectory(args[0]);
    if (!directory)
        return command.usageError(QStringLiteral("unknown directory '%1'").arg(args[0]));
    if (!RadioSchema::isSearchColumn(*directory, args[1])) {
        QStringList columns;
        for (const auto& type : directory->types)
            columns << type.column;
        return command.usageError(QStringLiteral("directory '%1' is searched by %2")
                                      .arg(args[0], columns.join(QStringLiteral(", "))));
    }
    // An empty string still counts as an argument, so `search radioid COLUMN ""` passes the count
    // of three above and has to be refused here.
    if (args[2].isEmpty())
        return command.usageError(QStringLiteral("Please enter a search term"));
    return runOrFail([&] {
        const RowSet rows = await(DatabaseHelper::instance().searchDirectory(args[0], args[1], args[2]));
        // Printing starts once the whole result has arrived. A search without matches prints
        // nothing and is not an error.
        for (qsizetype row = 0; row < rows.size(); ++row)
            printRawLine(rows.rowJson(row));
    });
}

// "rows written: 3 of 5", and what was left out or cleaned on the way.
QString writtenText(const ImportSummary& summary)
{
    QString text = QStringLiteral("rows written: %1 of %2").arg(summary.written).arg(summary.total);
    const QString skipped = summary.skippedText();
    if (!skipped.isEmpty())
        text += QLatin1String("; ") + skipped;
    return text;
}

// A table's failure on stderr, after whatever the run has printed so far.
void printFailure(const QString& failure)
{
    // Standard output may be buffered while stderr is not. Without the flush, a failure could
    // appear ahead of lines printed before it when both streams end in the same place.
    std::fflush(stdout);
    printError(failure);
}

// A progress bar on the terminal for each table of a run.
class TableRunReport {
public:
    // The connections capture this object's address, so it must stay where it was built and
    // outlive the run it reports. Both users declare it right after the maintenance object and
    // await the run in the same scope.
    explicit TableRunReport(RadioDatabaseMaintenance& maintenance)
    {
        QObject::connect(&maintenance, &RadioDatabaseMaintenance::tableStarted, &maintenance, [this] {
            // Each table gets a new bar in place of the former one, and the callback is fetched
            // again so that it belongs to the new bar.
            m_progress.emplace();
            m_draw = m_progress->callback();
        });
        QObject::connect(&maintenance, &RadioDatabaseMaintenance::progress, &maintenance,
                         [this](qint64 done, qint64 total) {
                             // Progress that comes before the first tableStarted has no callback
                             // yet and is dropped.
                             if (m_draw)
                                 m_draw(done, total);
                         });
        // Needs a tableStarted before it, because the optional is dereferenced without a check.
        QObject::connect(&maintenance, &RadioDatabaseMaintenance::tableFinished, &maintenance,
                         [this] { m_progress->finish(); });
    }

private:
    std::optional<TerminalProgress> m_progress;
    ProgressCallback m_draw;
};

int updateAll(AppContext& context)
{
    RadioDatabaseMaintenance maintenance(context, DatabaseHelper::instance());
    // Built before the connection below: Qt calls slots in the order they were connected, so a
    // table's bar is finished before its result line is printed.
    const TableRunReport report(maintenance);
    // A failed table is reported as it ends; the run goes on with the next one.
    QObject::connect(&maintenance, &RadioDatabaseMaintenance::tableFinished, &maintenance,
                     [](const TableOutcome& outcome) {
                         if (outcome.succeeded()) {
                             printLine(outcome.table + QLatin1String(": ") + writtenText(outcome.summary));
                             return;
                         }
                         printFailure(outcome.failure);
                         printError(QStringLiteral("Failed to update %1 database").arg(outcome.table));
                     });
    const TableUpdateResult result = await(maintenance.updateAll());
    // Failures are counted from the collected outcomes after the run. With 2 failures among 7
    // outcomes the last line reads "2 of 7 tables failed to update" and the exit code is 1; a
    // single failure is enough for that code.
    const qsizetype failed = result.failedTables().size();
    if (failed > 0) {
        printError(
            QStringLiteral("%1 of %2 tables failed to update").arg(failed).arg(result.outcomes.size()));
        return CliExit::Failure;
    }
    printLine(QStringLiteral("All data updated!"));
    return CliExit::Success;
}

int updateTable(AppContext& context, const QStringList& arguments)
{
    // "merge" is given as an option that stands alone, with no value options. In `update --merge
    // TABLE FILE` it therefore does not swallow TABLE, and two plain arguments remain.
    CommandArguments command(QStringLiteral("update TABLE|all [URL_OR_FILE] [--merge]"), {},
                             {QStringLiteral("merge")});
    if (!command.parse(arguments, 1, 2))
        return CliExit::Usage;
    const QStringList& args = command.arguments();
    const bool merge = command.isSet(QStringLiteral("merge"));
    // Only a bare "all" starts the run over the tables. With a source or --merge it goes on as a
    // table name and has to pass the check below like any other.
    if (args.size() == 1 && args[0] == QLatin1String("all") && !merge)
        return updateAll(context);
    const QString& table = args[0];
    if (!RadioSchema::isWritableTable(table))
        return command.usageError(QStringLiteral("unknown table '%1'; tables: %2").arg(table, knownTables()));
    // The default address becomes text as well, so a given source and the configured one take the
    // same path through isRemote() and localPath().
    const QString source =
        args.size() == 2 ? args[1] : DatabaseDownload::tableFileUrl(context.config(), table).toString();
    // A pipe is a fine source too (a table piped in from another program); only what is not
    // there, or is a folder, cannot be read.
    if (!isRemote(source) &&
        (!QFileInfo::exists(localPath(source)) || QFileInfo(localPath(source)).isDir())) {
        // The arguments were well formed, so this is a failure (1) and not wrong usage (2). It is
        // found before the maintenance object exists, so no table has been touched.
        printError(QStringLiteral("no such file: %1").arg(source));
        return CliExit::Failure;
    }
    RadioDatabaseMaintenance maintenance(context, DatabaseHelper::instance());
    const TableRunReport report(maintenance);
    // The outcome is copied out on purpose: constFirst() refers into the temporary result, which
    // is gone after this statement, so a reference kept here would dangle. It also needs at least
    // one outcome in the list.
    const TableOutcome outcome =
        await(maintenance.updateTableFrom(
                  table, isRemote(source) ? QUrl(source) : QUrl::fromLocalFile(localPath(source)),
                  merge ? ImportMode::Merge : ImportMode::ReplaceTable))
            .outcomes.constFirst();
    if (!outcome.succeeded()) {
        printFailure(outcome.failure);
        return CliExit::Failure;
    }
    printLine(writtenText(outcome.summary));
    return CliExit::Success;
}

int download(AppContext& context, const QStringList& args)
{
    if (!CommandArguments(QStringLiteral("download")).parse(args, 0, 0))
        return CliExit::Usage;
    DatabaseHelper& store = DatabaseHelper::instance();
    RadioDatabaseMaintenance maintenance(context, store);
    // Any stage other than Downloading is announced as checking and installing, so a stage added
    // later would get that text too.
    QObject::connect(&maintenance, &RadioDatabaseMaintenance::downloadStageStarted, &maintenance,
                     [&maintenance](DatabaseDownloader::Stage stage) {
                         if (stage == DatabaseDownloader::Stage::Downloading)
                             printLine(QStringLiteral("Downloading new Database from %1")
                                           .arg(maintenance.databaseSourceUrl().toString()));
                         else
                             printLine(QStringLiteral("Checking and installing the new Database"));
                     });
    return runOrFail([&] {
        // The count is asked for only after the download has finished, so it describes the new
        // database. An error thrown by the download skips the success line and is reported by
        // runOrFail().
        await(maintenance.downloadDatabase());
        printLine(QStringLiteral("New Database installed: %1 DMR users")
                      .arg(await(store.getRowCount(TableCatalogue::table(TableId::RadioId).name))));
    });
}

int testNetwork(AppContext& context, const QStringList& args)
{
    if (!CommandArguments(QStringLiteral("test-network")).parse(args, 0, 0))
        return CliExit::Usage;
    const HttpResponse response = await(context.http().get(QUrl(context.config().dataRepoPage)));
    if (response.isOk()) {
        printLine(QStringLiteral("Network test successful!"));
        return CliExit::Success;
    }
    // An answer with a bad status shows its number, such as "Network test failed: 404"; when no
    // answer came, the transport's own error text is shown.
    printError(QStringLiteral("Network test failed: ") +
               (response.answered() ? QString::number(response.status) : response.transportError));
    return CliExit::Failure;
}

int clearTables(AppContext& context, const QStringList& args)
{
    CommandArguments command(QStringLiteral("clear TABLE|all"));
    if (!command.parse(args, 1, 1))
        return CliExit::Usage;
    const QString& table = command.arguments()[0];
    const bool all = table == QLatin1String("all");
    // "all" is let through before the table check because it is a word of this command and not
    // looked up as a table.
    if (!all && !RadioSchema::isWritableTable(table))
        return command.usageError(QStringLiteral("unknown table '%1'; tables: %2").arg(table, knownTables()));
    return runOrFail([&] {
        // Created inside the work, so it lives until the awaited operation is done, and an error
        // thrown on the way is turned into the failure exit code.
        RadioDatabaseMaintenance maintenance(context, DatabaseHelper::instance());
        await(all ? maintenance.clearAll() : maintenance.clearTable(table));
        printLine(all ? QStringLiteral("all tables cleared") : QStringLiteral("%1 cleared").arg(table));
    });
}

int details(AppContext& context, const QStringList& args)
{
    CommandArguments command(QStringLiteral("details CALLSIGN"));
    if (!command.parse(args, 1, 1))
        return CliExit::Usage;
    // An empty address is printed as an empty line and still ends in Success, so a script has to
    // look at the output and not at the exit code.
    printLine(await(CallsignPhoto::getImageUrl(context.http(), context.config(), command.arguments()[0])));
    return CliExit::Success;
}

} // namespace

// Each usage line here is repeated in its handler's CommandArguments, which prints it on wrong
// usage. Change both together, or the help and the error message will disagree.
QList<CliCommand> radioDbCommands()
{
    return {
        {QStringLiteral("count"), QStringLiteral("count TABLE"),
         QStringLiteral("Print the number of rows of a table of the radio database."), &countRows},
        {QStringLiteral("search"), QStringLiteral("search DIRECTORY COLUMN TERM"),
         QStringLiteral(
             "Search a directory (radioid, hamvoip, dapnet, nxdn, repeaters, or lazy for all tables)\n"
             "by a column; '*' in TERM stands for any text. Prints one JSON object per row."),
         &search},
        {QStringLiteral("update"), QStringLiteral("update TABLE|all [URL_OR_FILE] [--merge]"),
         QStringLiteral(
             "Replace the rows of a table by those of its JSON table file: the data repository's\n"
             "file, or the address or local file given. The old rows stay when the file cannot be\n"
             "read. --merge only adds rows and replaces rows with the same key. 'all' updates the\n"
             "seven tables from the data repository in turn and goes on after a failed one\n"
             "(exit code 1 when any failed)."),
         &updateTable},
        {QStringLiteral("download"), QStringLiteral("download"),
         QStringLiteral("Replace the whole radio database by the data repository's file. The download is\n"
                        "checked first; the old file stays in use when it is not a sound radio database."),
         &download},
        {QStringLiteral("details"), QStringLiteral("details CALLSIGN"),
         QStringLiteral(
             "Print the address of the operator's photo from the callsign page (an empty line when\n"
             "the page has none or cannot be reached)."),
         &details},
        {QStringLiteral("test-network"), QStringLiteral("test-network"),
         QStringLiteral("Check that the data repository's page answers."), &testNetwork},
        {QStringLiteral("clear"), QStringLiteral("clear TABLE|all"),
         QStringLiteral("Delete every row of a table, or of all seven tables in one transaction."),
         &clearTables},
    };
}
