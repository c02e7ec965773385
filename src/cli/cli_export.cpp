#include "cli/cli_commands.h"
#include "cli/cli_support.h"
#include "platform/app_context.h"
#include "radiodb/country_counts.h"
#include "radiodb/database_helper.h"
#include "radiodb/radio_contact_export.h"

#include <QDir>
#include <optional>
#include <stdexcept>

namespace {

const QString kExportSynopsis = QStringLiteral("export NAME [--out FILE]");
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
    try {
        for (qsizetype i = 0; i < args.size(); ++i) {
            if (const auto value = optionValue(args, &i, QStringLiteral("--out")))
                out = *value;
            else if (args[i].startsWith(QLatin1String("--")) || !name.isEmpty())
                return usageError(kExportSynopsis, QStringLiteral("unexpected argument '%1'").arg(args[i]));
            else
                name = args[i];
        }
    } catch (const std::invalid_argument& error) {
        return usageError(kExportSynopsis, QString::fromUtf8(error.what()));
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

    return runOrFail([&] {
        const ContactExportResult result =
            await(exportContactList(DatabaseHelper::instance(), *contactExport, path));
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
             "Prints the number of rows and the path written. With an empty directory nothing is\n"
             "written and the exit code is 1.")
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
