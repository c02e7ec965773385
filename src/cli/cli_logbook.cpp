/*
 * Runs the logbook command group: the first argument picks a subcommand and the rest go to its
 * handler. A handler checks its arguments first and answers the usage code when they are wrong, so
 * the store is opened only for a command that can run. The work happens in a lambda under
 * runOrFail, where a LogbookSession sets up the shared LogbookData and takes it down again, also
 * when an exception leaves the lambda. One table of subcommands supplies both the group's help and
 * the help of each subcommand.
 */
#include "cli/cli_commands.h"
#include "cli/cli_support.h"
#include "cli/command_arguments.h"
#include "cli/terminal_progress.h"
#include "logbook/logbook_data.h"
#include "logbook/logbook_export.h"
#include "logbook/qso_choices.h"
#include "logbook/qso_entry.h"
#include "platform/app_context.h"
#include "platform/progress_relay.h"

namespace {

const QString kSynopsis = QStringLiteral("logbook add|list|export|import|samples|clear [OPTIONS]");
const QString kImportSynopsis = QStringLiteral("logbook import FILE [--skip-bad] [--dry-run]");

// Written out by hand, while the options accepted come from qsoFields(): a new field has to be
// added here too.
QString addSynopsis()
{
    return QStringLiteral(
        "logbook add --callsign CALL --date YYYY-MM-DD --time HH:MM --band BAND --mode MODE "
        "--power POWER --frequency MHZ --operator TEXT --grid-square LOCATOR --comment TEXT");
}

// The option of each form field: the field's key in lower case with dashes.
QString optionName(QsoField field)
{
    // The other fields use their key unchanged, so a new field whose key is not already in option
    // form needs a case of its own here.
    return field == QsoField::GridSquare ? QStringLiteral("grid-square") : qsoFieldKey(field);
}

// The store is opened only by the commands that use it, and ended before the context is.
class LogbookSession {
public:
    // Configures before store() first asks for the instance. The destructor resets the instance
    // for the whole process, so sessions must not be nested, and a reference from store() must not
    // be used after its session has ended.
    explicit LogbookSession(const AppContext& context) { LogbookData::configure(context); }
    ~LogbookSession() { LogbookData::resetInstance(); }
    LogbookData& store() { return LogbookData::instance(); }
};

// A row as one JSON object with the keys in column order (absent values as null).
QByteArray rowJson(const QVariantMap& row)
{
    // The row passes through QSO and back, so the values are looked up under QSO's own keys. The
    // object is put together by hand because QJsonObject would sort the keys and lose the column
    // order.
    const QSO qso = QSO::fromMap(row);
    const QVariantMap values = qso.toMap();
    QByteArray json = "{";
    for (const QString& key : QSO::keys()) {
        // More than the opening brace means a pair is already there, so the comma goes before each
        // pair but the first.
        if (json.size() > 1)
            json += ',';
        json += jsonValue(key) + ':' + jsonValue(values.value(key));
    }
    return json + '}';
}

int add(const AppContext& context, const QStringList& args)
{
    // The same field list makes the options, fills the entry and, through optionName, names the
    // problems, which keeps the three in step.
    QStringList options;
    for (const QsoField field : qsoFields())
        options << optionName(field);
    CommandArguments command(addSynopsis(), options);
    if (!command.parse(args, 0, 0))
        return CliExit::Usage;

    // Options left out are not caught by the parser: they reach the entry as blank text, which
    // BlankTexts::Refused turns into a problem for that field.
    QsoEntry entry;
    for (const QsoField field : qsoFields())
        entry.setValue(field, command.value(optionName(field)));
    const QList<QsoEntryProblem> problems = validateQsoEntry(entry, BlankTexts::Refused);
    if (!problems.isEmpty()) {
        // Prints each problem before giving up, so one run shows everything there is to correct.
        for (const QsoEntryProblem& problem : problems)
            printError(QStringLiteral("--%1: %2").arg(optionName(problem.field), problem.message));
        return command.usageError();
    }
    return runOrFail([&] {
        LogbookSession session(context);
        const qint64 id = await(session.store().insertQSO(entry.insertMap()));
        printLine(QStringLiteral("QSO saved with id %1").arg(id));
    });
}

int list(const AppContext& context, const QStringList& args)
{
    if (!CommandArguments(QStringLiteral("logbook list")).parse(args, 0, 0))
        return CliExit::Usage;
    return runOrFail([&] {
        LogbookSession session(context);
        // Nothing is sorted here: the newest-first order promised in the help has to come from
        // getAllQSO.
        for (const QVariantMap& row : await(session.store().getAllQSO()))
            printRawLine(rowJson(row));
    });
}

int exportLog(const AppContext& context, const QStringList& args)
{
    CommandArguments command(QStringLiteral("logbook export adif|csv [--out FILE]"), {QStringLiteral("out")});
    // The parser lets the format be missing, so that the check below can answer with a message
    // that names the choices.
    if (!command.parse(args, 0, 1))
        return CliExit::Usage;
    if (command.arguments().isEmpty())
        return command.usageError(QStringLiteral("name the format: adif or csv"));
    const QString formatName = command.arguments().first();
    LogbookExportFormat format;
    if (formatName == QLatin1String("adif"))
        format = LogbookExportFormat::Adif;
    else if (formatName == QLatin1String("csv"))
        format = LogbookExportFormat::Csv;
    else
        return command.usageError(QStringLiteral("unknown format '%1'; formats: adif, csv").arg(formatName));

    // A path from --out is used as typed, so a relative one counts from the current directory,
    // while the default name goes through the context's documentPath. A blank --out is refused and
    // not replaced by the default.
    const QString path = command.isSet(QStringLiteral("out"))
                             ? command.value(QStringLiteral("out"))
                             : context.documentPath(logbookExportFileName(format));
    if (path.isEmpty())
        return command.usageError(QStringLiteral("--out needs a file name"));
    if (const QString problem = storeOverwriteProblem(context, path); !problem.isEmpty())
        return command.usageError(problem);
    return runOrFail([&] {
        LogbookSession session(context);
        printLine(
            QStringLiteral("Log exported to: %1").arg(await(exportLogbook(session.store(), format, path))));
    });
}

int import(const AppContext& context, const QStringList& args)
{
    CommandArguments command(kImportSynopsis, {}, {QStringLiteral("skip-bad"), QStringLiteral("dry-run")});
    if (!command.parse(args, 0, 1))
        return CliExit::Usage;
    // value(0) gives an empty string when there is no argument, so a missing name and a blank one
    // share the check below.
    const QString path = command.arguments().value(0);
    if (path.isEmpty())
        return command.usageError(QStringLiteral("name the ADIF file to import"));
    const AdifImportOptions options{.skipDamaged = command.isSet(QStringLiteral("skip-bad")),
                                    .dryRun = command.isSet(QStringLiteral("dry-run"))};
    // Failure comes by two ways: an exception, which runOrFail turns into its own code, and
    // damaged records, which the lambda notes in code after printing the summary.
    int code = CliExit::Success;
    const int failed = runOrFail([&] {
        LogbookSession session(context);
        // Shared ownership, because the import job counts in it while the relay reads it, and it
        // has to live as long as either needs it.
        auto counter = std::make_shared<ProgressCounter>();
        TerminalProgress progress;
        const QFuture<AdifImportSummary> job = session.store().importAdifFile(path, options, counter);
        // The callback can be empty; no relay is attached then, and the import runs the same
        // without a progress display.
        if (const ProgressCallback draw = progress.callback())
            ProgressRelay::attach(counter, job, nullptr, draw);
        const AdifImportSummary summary = await(job);
        // Ends the progress display before the summary is printed, so the two do not mix on the
        // terminal.
        progress.finish();
        printLine(adifImportSummaryText(summary));
        // Damaged records do not throw, so the summary saying where they are is already printed;
        // the flush puts it ahead of the error on stderr. The imported count is here what
        // --skip-bad would bring in, and with none the advice to use it is left out.
        if (!summary.succeeded()) {
            std::fflush(stdout);
            if (summary.imported == 0)
                printError(QStringLiteral("the file has damaged records and no other QSOs to import"));
            else
                printError(QStringLiteral("the file has damaged records; --skip-bad imports ") +
                           otherQsosText(summary.imported));
            code = CliExit::Failure;
        }
    });
    // A code from an exception goes first. Zero only says that the lambda reached its end, and
    // code then tells whether the file had damaged records.
    return failed != 0 ? failed : code;
}

int samples(const AppContext& context, const QStringList& args)
{
    if (!CommandArguments(QStringLiteral("logbook samples")).parse(args, 0, 0))
        return CliExit::Usage;
    return runOrFail([&] {
        LogbookSession session(context);
        QStringList ids;
        // The ids of the new rows are gathered for a single line, so 7 and 8 print as "7, 8".
        for (const qint64 id : await(session.store().insertSampleData()))
            ids << QString::number(id);
        printLine(QStringLiteral("sample QSOs inserted with ids %1").arg(ids.join(QStringLiteral(", "))));
    });
}

int clearLogbook(const AppContext& context, const QStringList& args)
{
    CommandArguments command(QStringLiteral("logbook clear --yes"), {}, {QStringLiteral("yes")});
    if (!command.parse(args, 0, 0))
        return CliExit::Usage;
    // Asked before the session is opened, so a clear without --yes leaves the store unopened.
    if (!command.isSet(QStringLiteral("yes")))
        return command.usageError(
            QStringLiteral("clearing deletes every QSO and cannot be undone; add --yes to confirm"));
    return runOrFail([&] {
        LogbookSession session(context);
        await(session.store().clearDatabase());
        printLine(QStringLiteral("logbook cleared"));
    });
}

// Hands on the arguments without the subcommand, so "export adif --out x" reaches exportLog as
// "adif --out x". Names match only in lower case. A new subcommand needs a branch here, an entry
// in subcommands(), and its name in kSynopsis and in both messages.
int logbook(AppContext& context, const QStringList& args)
{
    if (args.isEmpty())
        return usageError(kSynopsis,
                          QStringLiteral("name a subcommand: add, list, export, import, samples or clear"));
    const QString subcommand = args.first();
    const QStringList rest = args.mid(1);
    if (subcommand == QLatin1String("add"))
        return add(context, rest);
    if (subcommand == QLatin1String("list"))
        return list(context, rest);
    if (subcommand == QLatin1String("export"))
        return exportLog(context, rest);
    if (subcommand == QLatin1String("import"))
        return import(context, rest);
    if (subcommand == QLatin1String("samples"))
        return samples(context, rest);
    if (subcommand == QLatin1String("clear"))
        return clearLogbook(context, rest);
    return usageError(
        kSynopsis,
        QStringLiteral("unknown subcommand '%1'; subcommands: add, list, export, import, samples, clear")
            .arg(subcommand));
}

// Each description carries its own line breaks, which description() relies on to indent it. The
// bands, modes and powers come from QsoChoices, so the help follows those lists.
QList<CliSubcommand> subcommands()
{
    const auto lines = [](const QStringList& texts) { return texts.join(QLatin1Char('\n')); };
    return {
        {QStringLiteral("add"), addSynopsis(),
         lines(
             {QStringLiteral("Store one QSO. Every field is required, as on the entry form; each missing or"),
              QStringLiteral("unknown value is named. Date and time are UTC, stored as the form's pickers"),
              QStringLiteral("write them (YYYY-MM-DD, HH:MM)."),
              QStringLiteral("Bands: ") + QsoChoices::bands().join(QStringLiteral(", ")),
              QStringLiteral("Modes: ") + QsoChoices::modes().join(QStringLiteral(", ")),
              QStringLiteral("Powers: ") + QsoChoices::powers().join(QStringLiteral(", "))})},
        {QStringLiteral("list"), QStringLiteral("logbook list"),
         lines({QStringLiteral("Print every QSO as one JSON object per line, newest first: by the stored"),
                QStringLiteral("date, then the stored time, as the logbook view shows them.")})},
        {QStringLiteral("export"), QStringLiteral("logbook export adif|csv [--out FILE]"),
         lines({QStringLiteral("Write the logbook as ADIF or CSV, by default to logbook_export.adi or"),
                QStringLiteral("logbook_export.csv in the data directory. A file is replaced atomically;"),
                QStringLiteral("a FIFO or a device named by --out is written into as it is.")})},
        {QStringLiteral("import"), kImportSynopsis,
         lines({QStringLiteral("Add the QSOs of an ADIF (.adi) file, all of them or none, and print what"),
                QStringLiteral("was done. A QSO already in the logbook or earlier in the file (same"),
                QStringLiteral("callsign in any case, date, band, mode and minute) is skipped, so a file"),
                QStringLiteral("imported twice adds nothing the second time. A damaged record stops the"),
                QStringLiteral("import, which then adds nothing and names where the damage is (exit code"),
                QStringLiteral("1); --skip-bad imports the other records and lists the damaged ones."),
                QStringLiteral("--dry-run does everything but keep the result. Fields the logbook has no"),
                QStringLiteral("place for are counted by name. A file without any QSO record, in UTF-16 or"),
                QStringLiteral("larger than 1 GB fails (exit code 1).")})},
        {QStringLiteral("samples"), QStringLiteral("logbook samples"),
         QStringLiteral("Insert the two sample QSOs.")},
        {QStringLiteral("clear"), QStringLiteral("logbook clear --yes"),
         QStringLiteral("Delete every QSO; refused without --yes. Identities are not reused afterwards.")},
    };
}

// The group's help: every subcommand's usage line and text.
QString description()
{
    QStringList lines = {QStringLiteral("The logbook of QSOs (logbook.db in the data directory)."),
                         QString()};
    // Usage lines are indented by two spaces and their text by six. The text is split first, as
    // otherwise only its first line would be indented.
    for (const CliSubcommand& subcommand : subcommands()) {
        lines << QStringLiteral("  ") + subcommand.synopsis;
        for (const QString& line : subcommand.description.split(QLatin1Char('\n')))
            lines << QStringLiteral("      ") + line;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// The outer program sees a single command; choosing between the subcommands is left to logbook(),
// and the table is passed along for their help.
QList<CliCommand> logbookCommands()
{
    return {{QStringLiteral("logbook"), kSynopsis, description(), &logbook, subcommands()}};
}
