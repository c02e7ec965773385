#include "cli/cli_commands.h"
#include "cli/cli_support.h"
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

const QString kExportSynopsis =
    QStringLiteral("export NAME|--count [--country C]... [--prefix P]... [--near ID] [--max N] [--out FILE]");
const QString kCountriesSynopsis = QStringLiteral("countries [--sort COUNTRY|user_count] [--desc]");

QString exportNames()
{
    QStringList names;
    for (const ContactExport& contactExport : contactExports())
        names << QLatin1Char('"') + contactExport.name + QLatin1Char('"');
    return names.join(QStringLiteral(", "));
}

// The value of an option given as "--name VALUE" or "--name=VALUE" at args[*index]; advances the
// index past a separate value. Nothing when args[*index] is not that option.
std::optional<QString> optionValue(const QStringList& args, qsizetype* index, const QString& option)
{
    const QString& arg = args[*index];
    if (arg.startsWith(option + QLatin1Char('=')))
        return arg.mid(option.size() + 1);
    if (arg != option)
        return std::nullopt;
    if (*index + 1 >= args.size())
        throw std::invalid_argument(QStringLiteral("%1 needs a value").arg(option).toStdString());
    return args[++*index];
}

int exportList(AppContext& context, const QStringList& args)
{
    QString name;
    QString out;
    bool count = false;
    ExportFilterInput input;
    QStringList prefixes;
    try {
        for (qsizetype i = 0; i < args.size(); ++i) {
            if (const auto value = optionValue(args, &i, QStringLiteral("--out"))) {
                out = *value;
            } else if (const auto country = optionValue(args, &i, QStringLiteral("--country"))) {
                if (country->isEmpty())
                    return usageError(kExportSynopsis, QStringLiteral("--country needs a country name"));
                input.countries << *country;
            } else if (const auto prefix = optionValue(args, &i, QStringLiteral("--prefix"))) {
                // A prefix of nothing but separators would vanish in the parse and silently
                // select everyone.
                if (splitIdPrefixes(*prefix).isEmpty())
                    return usageError(kExportSynopsis, QStringLiteral("--prefix needs digits"));
                prefixes << *prefix;
            } else if (const auto near = optionValue(args, &i, QStringLiteral("--near"))) {
                input.nearestFirst = true;
                input.nearId = *near;
            } else if (const auto max = optionValue(args, &i, QStringLiteral("--max"))) {
                // Empty means no limit in the dialog; on the command line it is a mistake.
                if (max->trimmed().isEmpty())
                    return usageError(kExportSynopsis, QStringLiteral("--max needs a number above 0"));
                input.maxEntries = *max;
            } else if (args[i] == QLatin1String("--count")) {
                count = true;
            } else if (args[i].startsWith(QLatin1String("--")) || !name.isEmpty()) {
                return usageError(kExportSynopsis, QStringLiteral("unexpected argument '%1'").arg(args[i]));
            } else {
                name = args[i];
            }
        }
    } catch (const std::invalid_argument& error) {
        return usageError(kExportSynopsis, QString::fromUtf8(error.what()));
    }
    input.prefixes = prefixes.join(QLatin1Char(' '));
    const ParsedExportFilter parsed = parseExportFilter(input);
    if (!parsed.problem.isEmpty())
        return usageError(kExportSynopsis, parsed.problem);
    const ExportFilter& filter = parsed.filter;

    if (count) {
        if (!name.isEmpty() || !out.isNull())
            return usageError(kExportSynopsis, QStringLiteral("--count takes no export name and no --out"));
        return runOrFail([&] {
            const ExportSelection selection = await(DatabaseHelper::instance().countRadioIdSelection(filter));
            printLine(QString::number(selection.users));
        });
    }

    if (name.isEmpty())
        return usageError(kExportSynopsis, QStringLiteral("which export? one of %1").arg(exportNames()));
    const ContactExport* contactExport = findContactExport(name);
    if (!contactExport)
        return usageError(kExportSynopsis,
                          QStringLiteral("unknown export '%1'; exports: %2").arg(name, exportNames()));
    if (out.isEmpty() && out.isNull())
        out = context.documentPath(contactExport->fileName);
    else if (out.isEmpty())
        return usageError(kExportSynopsis, QStringLiteral("--out needs a file name"));
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(out));
    if (const QString problem = storeOverwriteProblem(context, path); !problem.isEmpty())
        return usageError(kExportSynopsis, problem);

    return runOrFail([&] {
        const ContactExportResult result =
            await(exportContactList(DatabaseHelper::instance(), *contactExport, path, filter));
        if (result.rows == 0)
            throw std::runtime_error(
                QStringLiteral("No data found to export for %1.").arg(contactExport->name).toStdString());
        printLine(
            QStringLiteral("%1 rows written to %2").arg(result.rows).arg(QDir::toNativeSeparators(path)));
    });
}

// A country name on one output line: a tab or line end inside it would shift the columns.
QByteArray oneLine(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    for (char& ch : utf8) {
        if (ch == '\t' || ch == '\n' || ch == '\r')
            ch = ' ';
    }
    return utf8;
}

int countries(AppContext&, const QStringList& args)
{
    std::optional<CountrySortColumn> column;
    bool descending = false;
    try {
        for (qsizetype i = 0; i < args.size(); ++i) {
            if (const auto value = optionValue(args, &i, QStringLiteral("--sort"))) {
                CountrySortColumn chosen;
                if (!countrySortColumnFromKey(*value, &chosen))
                    return usageError(
                        kCountriesSynopsis,
                        QStringLiteral("unknown sort column '%1'; use COUNTRY or user_count").arg(*value));
                column = chosen;
            } else if (args[i] == QLatin1String("--desc")) {
                descending = true;
            } else {
                return usageError(kCountriesSynopsis,
                                  QStringLiteral("unexpected argument '%1'").arg(args[i]));
            }
        }
    } catch (const std::invalid_argument& error) {
        return usageError(kCountriesSynopsis, QString::fromUtf8(error.what()));
    }

    return runOrFail([&] {
        QList<CountryCount> rows = mergeCountryCounts(await(DatabaseHelper::instance().getCountryCounts()));
        if (column || descending)
            rows = sortCountryCounts(std::move(rows),
                                     {column.value_or(CountrySortColumn::Country), !descending});
        for (const CountryCount& row : rows)
            printRawLine(oneLine(row.country) + '\t' + QByteArray::number(row.userCount));
    });
}

} // namespace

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
