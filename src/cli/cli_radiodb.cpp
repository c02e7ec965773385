#include "cli_commands.h"
#include "cli_support.h"

#include "radiodb/database_helper.h"
#include "radiodb/radio_schema.h"

#include <QFileInfo>
#include <QUrl>

namespace {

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

int count(AppContext&, const QStringList& args)
{
    const QString synopsis = QStringLiteral("count TABLE");
    if (args.size() != 1)
        return usageError(synopsis);
    if (!RadioSchema::isReadableTable(args[0]))
        return usageError(synopsis, QStringLiteral("unknown table '%1'").arg(args[0]));
    return runOrFail([&] { printLine(QString::number(await(DatabaseHelper::instance().getRowCount(args[0])))); });
}

int search(AppContext&, const QStringList& args)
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

int update(AppContext&, const QStringList& args)
{
    const QString synopsis = QStringLiteral("update TABLE URL_OR_FILE");
    if (args.size() != 2)
        return usageError(synopsis);
    const QString& table = args[0];
    if (!RadioSchema::isWritableTable(table))
        return usageError(synopsis, QStringLiteral("unknown table '%1'; tables: %2").arg(table, knownTables()));
    const QString& source = args[1];
    if (!isRemote(source) && !QFileInfo(localPath(source)).isFile()) {
        printError(QStringLiteral("no such file: %1").arg(source));
        return CliExit::Failure;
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

int clear(AppContext&, const QStringList& args)
{
    const QString synopsis = QStringLiteral("clear TABLE|all");
    if (args.size() != 1)
        return usageError(synopsis);
    const QString& table = args[0];
    const bool all = table == QLatin1String("all");
    if (!all && !RadioSchema::isWritableTable(table))
        return usageError(synopsis, QStringLiteral("unknown table '%1'; tables: %2").arg(table, knownTables()));
    return runOrFail([&] {
        DatabaseHelper& store = DatabaseHelper::instance();
        await(all ? store.clearDatabase() : store.clearTable(table));
        printLine(all ? QStringLiteral("all tables cleared") : QStringLiteral("%1 cleared").arg(table));
    });
}

} // namespace

QList<CliCommand> radioDbCommands()
{
    return {
        {QStringLiteral("count"), QStringLiteral("count TABLE"),
         QStringLiteral("Print the number of rows of a table of the radio database."), &count},
        {QStringLiteral("search"), QStringLiteral("search DIRECTORY COLUMN TERM"),
         QStringLiteral("Search a directory (radioid, hamvoip, dapnet, nxdn, repeaters, or lazy for all tables)\n"
                        "by a column; '*' in TERM stands for any text. Prints one JSON object per row."),
         &search},
        {QStringLiteral("update"), QStringLiteral("update TABLE URL_OR_FILE"),
         QStringLiteral("Write the rows of a JSON table file (an address or a local file) into a table;\n"
                        "rows with an existing key are replaced."),
         &update},
        {QStringLiteral("clear"), QStringLiteral("clear TABLE|all"),
         QStringLiteral("Delete every row of a table, or of all seven tables in one transaction."), &clear},
    };
}
