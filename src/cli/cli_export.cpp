/*
 * Offers two commands over the radio ID database: one writes or counts a filtered contact list,
 * the other prints how many users each country has. Both settle their arguments first and return a
 * usage code before the database is asked for anything; the database work then runs inside
 * runOrFail, whose result becomes the exit code. The export options travel as text into
 * parseExportFilter, and the one filter it returns drives the country check, the count and the
 * file. Country counts are merged the same way in both commands, which keeps the names one prints
 * valid as input for the other.
 */
#include "cli/cli_commands.h"
#include "cli/cli_support.h"
#include "cli/command_arguments.h"
#include "platform/app_context.h"
#include "radiodb/country_counts.h"
#include "radiodb/database_helper.h"
#include "radiodb/export_filter.h"
#include "radiodb/export_selection.h"
#include "radiodb/radio_contact_export.h"

#include <QDir>
#include <optional>
#include <stdexcept>

namespace {

// Shared by the argument parser and the command table. An option added here also has to enter the
// lists exportList hands to CommandArguments.
const QString kExportSynopsis =
    QStringLiteral("export NAME|--count [--country C]... [--prefix P]... [--near ID] [--max N] [--out FILE]");
const QString kCountriesSynopsis = QStringLiteral("countries [--sort COUNTRY|user_count] [--desc]");

// Reads the export table on each call, which keeps the help text and both error messages in step
// with it. The quotes show where a name with blanks begins and ends.
QString exportNames()
{
    QStringList names;
    for (const ContactExport& contactExport : contactExports())
        names << QLatin1Char('"') + contactExport.name + QLatin1Char('"');
    return names.join(QStringLiteral(", "));
}

int exportList(AppContext& context, const QStringList& args)
{
    // The first list holds options that take a value, the second the plain switch.
    CommandArguments command(kExportSynopsis,
                             {QStringLiteral("out"), QStringLiteral("country"), QStringLiteral("prefix"),
                              QStringLiteral("near"), QStringLiteral("max")},
                             {QStringLiteral("count")});
    // No name at all is let through here because --count goes without one; the missing name is
    // caught below, once the mode is known.
    if (!command.parse(args, 0, 1))
        return CliExit::Usage;
    // value(0) gives an empty string when there is no argument, where first() would need one to
    // exist.
    const QString name = command.arguments().value(0);
    const bool count = command.isSet(QStringLiteral("count"));
    ExportFilterInput input;
    input.countries = command.values(QStringLiteral("country"));
    // A null QString equals an empty one, so this finds --country "" among any number of repeats.
    if (input.countries.contains(QString()))
        return command.usageError(QStringLiteral("--country needs a country name"));
    const QStringList prefixes = command.values(QStringLiteral("prefix"));
    // A prefix of nothing but separators would vanish in the parse and silently select everyone.
    for (const QString& prefix : prefixes) {
        // Each option is tested alone, before the join below. Joined first, --prefix 204 --prefix
        // , would still hold 204 and hide the empty one.
        if (splitIdPrefixes(prefix).isEmpty())
            return command.usageError(QStringLiteral("--prefix needs digits"));
    }
    // The presence of the option asks for the nearest-first order, whatever its value; an empty ID
    // still reaches the parser as one that was given.
    if (command.isSet(QStringLiteral("near"))) {
        input.nearestFirst = true;
        input.nearId = command.value(QStringLiteral("near"));
    }
    if (command.isSet(QStringLiteral("max"))) {
        input.maxEntries = command.value(QStringLiteral("max"));
        // Empty means no limit in the dialog; on the command line it is a mistake.
        if (input.maxEntries.trimmed().isEmpty())
            return command.usageError(QStringLiteral("--max needs a number above 0"));
    }
    // Repeated options and comma lists become one text: --prefix 204 --prefix 2620,310 gives "204
    // 2620,310".
    input.prefixes = prefixes.join(QLatin1Char(' '));
    const ParsedExportFilter parsed = parseExportFilter(input);
    if (!parsed.problem.isEmpty())
        return command.usageError(parsed.problem);
    // Refers into parsed, and the lambdas below capture it by reference, so they must not outlive
    // this call.
    const ExportFilter& filter = parsed.filter;

    // A country named on the command line that has no users is a mistyped name far more often than
    // a wish for an empty file: say so, with the names it may have meant.
    const auto checkCountries = [&filter] {
        // Without a country filter there is nothing to compare, and the extra query is saved.
        if (filter.countries.isEmpty())
            return;
        const QString problem = unmatchedCountryProblem(
            filter.countries, mergeCountryCounts(await(DatabaseHelper::instance().getCountryCounts())));
        // Thrown, not returned: the lambda runs inside runOrFail, and the throw leaves it before a
        // count is printed or a file begun.
        if (!problem.isEmpty())
            throw std::runtime_error(problem.toStdString());
    };

    const bool outGiven = command.isSet(QStringLiteral("out"));
    if (count) {
        // Conflicting arguments are refused rather than ignored, as the user may be expecting a
        // file.
        if (!name.isEmpty() || outGiven)
            return command.usageError(QStringLiteral("--count takes no export name and no --out"));
        // A count of 0 is a valid answer here, while the file export below treats 0 rows as a
        // failure.
        return runOrFail([&] {
            checkCountries();
            const ExportSelection selection = await(DatabaseHelper::instance().countRadioIdSelection(filter));
            printLine(QString::number(selection.users));
        });
    }

    if (name.isEmpty())
        return command.usageError(QStringLiteral("which export? one of %1").arg(exportNames()));
    const ContactExport* contactExport = findContactExport(name);
    if (!contactExport)
        return command.usageError(
            QStringLiteral("unknown export '%1'; exports: %2").arg(name, exportNames()));
    // The option's presence picks the path, not its text: --out "" is refused below instead of
    // falling back to the documents directory.
    const QString out =
        outGiven ? command.value(QStringLiteral("out")) : context.documentPath(contactExport->fileName);
    // Must come before the path is made absolute, since an empty name would then turn into the
    // current directory.
    if (out.isEmpty())
        return command.usageError(QStringLiteral("--out needs a file name"));
    // From /home/a, "../b/./x.csv" becomes /home/b/x.csv. The same path is checked, written and
    // reported. The cleaning works on the text alone and does not resolve symbolic links.
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(out));
    // Has to stay ahead of the export: a problem found here ends the command before anything is
    // written.
    if (const QString problem = storeOverwriteProblem(context, path); !problem.isEmpty())
        return command.usageError(problem);

    return runOrFail([&] {
        checkCountries();
        const ContactExportResult result =
            await(exportContactList(DatabaseHelper::instance(), *contactExport, path, filter));
        if (result.rows == 0)
            throw std::runtime_error(
                QStringLiteral("No data found to export for %1.").arg(contactExport->name).toStdString());
        // Each arg() call scans the text again, so the path goes in last; a "%1" inside a file
        // name then stays as it is.
        printLine(
            QStringLiteral("%1 rows written to %2").arg(result.rows).arg(QDir::toNativeSeparators(path)));
    });
}

// A country name on one output line: a tab or line end inside it would shift the columns.
QByteArray oneLine(const QString& text)
{
    // Working on bytes is sound because every byte of a multi-byte UTF-8 character is 0x80 or
    // above and cannot match these three. Replacement is one for one: "\r\n" becomes two blanks.
    QByteArray utf8 = text.toUtf8();
    for (char& ch : utf8) {
        if (ch == '\t' || ch == '\n' || ch == '\r')
            ch = ' ';
    }
    return utf8;
}

int countries(AppContext&, const QStringList& args)
{
    CommandArguments command(kCountriesSynopsis, {QStringLiteral("sort")}, {QStringLiteral("desc")});
    if (!command.parse(args, 0, 0))
        return CliExit::Usage;
    // Stays empty without --sort, which tells "no order asked for" from an explicit sort by
    // country.
    std::optional<CountrySortColumn> column;
    if (command.isSet(QStringLiteral("sort"))) {
        const QString key = command.value(QStringLiteral("sort"));
        CountrySortColumn chosen;
        if (!countrySortColumnFromKey(key, &chosen))
            return command.usageError(
                QStringLiteral("unknown sort column '%1'; use COUNTRY or user_count").arg(key));
        column = chosen;
    }
    const bool descending = command.isSet(QStringLiteral("desc"));

    return runOrFail([&] {
        QList<CountryCount> rows = mergeCountryCounts(await(DatabaseHelper::instance().getCountryCounts()));
        // With neither option the merged rows keep their order. --desc alone sorts by country; the
        // second member means ascending, hence the negation.
        if (column || descending)
            rows = sortCountryCounts(std::move(rows),
                                     {column.value_or(CountrySortColumn::Country), !descending});
        for (const CountryCount& row : rows)
            printRawLine(oneLine(row.country) + '\t' + QByteArray::number(row.userCount));
    });
}

} // namespace

// The first help text passes through arg(), so a percent sign followed by a digit would be taken
// as a place marker there. The file names in it are typed by hand and must follow the export
// table.
QList<CliCommand> exportCommands()
{
    return {
        {QStringLiteral("export"), kExportSynopsis,
         QStringLiteral(
             "Write the DMR user directory as a contact-list file for radios and hotspots.\n"
             "NAME is one of %1 (any case).\n"
             "The file goes to the documents directory under the export's own name\n"
             "(exported_data.csv, userat.csv, DMRIds.dat, user.bin, userhd.csv, usermd2017.csv),\n"
             "or to FILE with --out; an earlier file is replaced only once the new one is complete.\n"
             "Prints the number of rows and the path written. When no user is selected (an empty\n"
             "directory, or a filter that matches nobody) nothing is written and the exit code is 1.\n"
             "\n"
             "Without the options below the file holds every user in ID order. They narrow it:\n"
             "  --country C  users of country C, named as the countries command prints it (names\n"
             "               differing only in case are one country; Unknown: no country given);\n"
             "               repeat it for more countries\n"
             "  --prefix P   users whose DMR ID starts with the digits P (204, 2620); repeat it or\n"
             "               separate prefixes by commas for more; a user matches any of them\n"
             "  --near ID    the users whose DMR ID shares the most leading digits with ID first,\n"
             "               then by ID (without it: by ID)\n"
             "  --max N      at most N users (N above 0), the first N in that order\n"
             "The Anytone file numbers its rows 1, 2, ... in the order written.\n"
             "\n"
             "With --count instead of NAME, prints only the number of users the options select\n"
             "and writes nothing.\n"
             "Wrong usage prints one line on stderr and exits with 2.")
             .arg(exportNames()),
         &exportList},
        {QStringLiteral("countries"), kCountriesSynopsis,
         QStringLiteral(
             "Print the number of DMR users per country, one country a line: the name, a tab and\n"
             "the count. Names differing only in case are merged under their title-case form, users\n"
             "without a country count as Unknown. Without options the rows come in the database's\n"
             "order; --sort sorts ascending by the column (names by character code, so upper case\n"
             "first), --desc descending (by COUNTRY unless --sort says otherwise)."),
         &countries},
    };
}
