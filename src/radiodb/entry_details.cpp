/*
 * Turns one database row into a dialog's title and text lines. Both functions look values up in a
 * lower-cased copy of the row, and lines lets the table from entryLines() decide which columns
 * appear.
 */
#include "radiodb/entry_details.h"

#include "radiodb/entry_lines.h"

namespace EntryDetails {

namespace {

// The row with its column names in lower case, as every rule names them.
QVariantMap lowerCased(const QVariantMap& row)
{
    QVariantMap lowered;
    // Keys that differ only in case fall together: of "Name" and "name" the later in map order,
    // "name", wins.
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        lowered.insert(it.key().toLower(), it.value());
    return lowered;
}

} // namespace

QString title(const QVariantMap& row)
{
    const QVariant value = lowerCased(row).value(QStringLiteral("callsign"));
    const QString text = value.isNull() ? QString() : value.toString();
    return text.isEmpty() ? QStringLiteral("No Callsign") : text;
}

QStringList lines(const QVariantMap& row)
{
    const QVariantMap fields = lowerCased(row);
    QStringList result;
    for (const EntryLine& line : entryLines()) {
        const QVariant value = fields.value(QLatin1String(line.column));
        // Only null and empty text are dropped; a numeric 0 is shown as "0".
        if (value.isNull())
            continue;
        const QString text = value.toString();
        if (!text.isEmpty())
            result << QLatin1String(line.prefix) + text + QLatin1String(line.suffix);
    }
    return result;
}

} // namespace EntryDetails
