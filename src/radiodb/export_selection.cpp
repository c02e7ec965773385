/*
 * Estimates how large each contact list file would be from a user count and per-column byte
 * totals, without building any row. A selection can first be scaled down to a maximum number of
 * users; the estimate then adds the header, the stored bytes of the columns that layout writes,
 * and a fixed cost per row for separators and constant text. exportSizeLines runs the estimate for
 * every known export and words the result for display. It applies no cap itself, so a limited
 * selection must go through capSelection beforehand.
 */
#include "radiodb/export_selection.h"

#include <QLocale>
#include <algorithm>

namespace {

// The digits of the numbers 1 to count: the Anytone layout numbers its rows.
qint64 digitsOfNumbering(qint64 count)
{
    // Adds up one digit width at a time: for 120 that is 9 × 1 + 90 × 2 + 21 × 3 = 252.
    qint64 digits = 0;
    qint64 low = 1;
    for (int width = 1; low <= count; ++width, low *= 10)
        digits += qint64(width) * (std::min(count, low * 10 - 1) - low + 1);
    return digits;
}

// Counts UTF-8 bytes and the commas between names but no line end; the callers' per-row constants
// cover that.
qint64 headerBytes(const QStringList& columns)
{
    return columns.join(QLatin1Char(',')).toUtf8().size();
}

} // namespace

ExportSelection capSelection(const ExportSelection& selection, std::optional<qint64> max)
{
    // With no users, a cap of 0 or more returns here, which keeps the division below from dividing
    // by zero.
    if (!max || *max >= selection.users)
        return selection;
    // The product is formed in 128 bits so it cannot overflow before the division, which rounds
    // down: 1000 bytes capped from 7 users to 3 give 428.
    const auto share = [&](qint64 bytes) { return qint64((__int128(bytes) * *max) / selection.users); };
    return {*max,
            share(selection.idBytes),
            share(selection.callsignBytes),
            share(selection.firstNameBytes),
            share(selection.lastNameBytes),
            share(selection.cityBytes),
            share(selection.stateBytes),
            share(selection.countryBytes)};
}

qint64 approximateExportBytes(const ExportSelection& selection, const ContactExport& contactExport)
{
    const qint64 users = selection.users;
    // Without this, a header alone would count as a file, and the last formula's users - 1 would
    // be negative.
    if (users == 0)
        return 0;
    const qint64 idCallName = selection.idBytes + selection.callsignBytes + selection.firstNameBytes;
    switch (contactExport.source) {
    case ContactListSource::All:
        // Seven fields, six commas and a CR LF before each row.
        return headerBytes({QStringLiteral("RADIO_ID"), QStringLiteral("CALLSIGN"),
                            QStringLiteral("FIRST_NAME"), QStringLiteral("LAST_NAME"), QStringLiteral("CITY"),
                            QStringLiteral("STATE"), QStringLiteral("COUNTRY")}) +
               idCallName + selection.lastNameBytes + selection.cityBytes + selection.stateBytes +
               selection.countryBytes + users * (6 + 2);
    case ContactListSource::Anytone: {
        // The number, six stored fields, an empty remark, "Private Call", "None": nine commas.
        const qint64 constant = qint64(sizeof("Private Call") - 1 + sizeof("None") - 1);
        return headerBytes({QStringLiteral("No."), QStringLiteral("Radio ID"), QStringLiteral("Callsign"),
                            QStringLiteral("Name"), QStringLiteral("City"), QStringLiteral("State"),
                            QStringLiteral("Country"), QStringLiteral("Remarks"), QStringLiteral("Call Type"),
                            QStringLiteral("Call Alert")}) +
               digitsOfNumbering(users) + idCallName + selection.cityBytes + selection.stateBytes +
               selection.countryBytes + users * (constant + 9 + 2);
    }
    // The only source whose format depends on the layout, so it is settled after the switch.
    case ContactListSource::Pistar:
        break;
    }
    if (contactExport.layout == ContactListLayout::CsvWithHeader)
        return headerBytes(
                   {QStringLiteral("RADIO_ID"), QStringLiteral("CALLSIGN"), QStringLiteral("FIRST_NAME")}) +
               idCallName + users * (2 + 2);
    // Two separators a row and a line feed between rows.
    return idCallName + users * 2 + (users - 1);
}

QString fileSizeText(qint64 bytes)
{
    const QLocale c = QLocale::c();
    // Units are decimal: 999 stays "999 bytes", 1000 becomes "1.0 KB".
    if (bytes < 1000)
        return QStringLiteral("%1 bytes").arg(bytes);
    if (bytes < 1000 * 1000)
        return c.toString(double(bytes) / 1000.0, 'f', 1) + QStringLiteral(" KB");
    return c.toString(double(bytes) / (1000.0 * 1000.0), 'f', 1) + QStringLiteral(" MB");
}

QString selectedUsersText(qint64 users)
{
    return QLocale::c().toString(users) +
           (users == 1 ? QStringLiteral(" user selected") : QStringLiteral(" users selected"));
}

QStringList exportSizeLines(const ExportSelection& selection)
{
    QStringList lines;
    // The three texts go into one arg call, so a percent sign in a name is not taken for a
    // placeholder.
    for (const ContactExport& contactExport : contactExports())
        lines << QStringLiteral("%1 (%2): %3")
                     .arg(contactExport.name, contactExport.fileName,
                          fileSizeText(approximateExportBytes(selection, contactExport)));
    return lines;
}
