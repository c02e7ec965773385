#include "radiodb/entry_details.h"

namespace EntryDetails {

namespace {

struct LineRule {
    const char* column;
    const char* prefix;
    const char* suffix = "";
};

constexpr LineRule kLineRules[] = {
    {"tablename", "Found in ", " database"},
    {"radio_id", "Radio ID: "},
    {"extension", "Extension: "},
    {"name", "Name: "},
    {"first_name", "First Name: "},
    {"city", "City: "},
    {"state", "State: "},
    {"country", "Country: "},
    {"trustee", "Trustee: "},
    {"frequency", "Frequency: "},
    {"offset", "Offset: "},
    {"color_code", "Color Code: "},
    {"ts_linked", "Timeslot: "},
    {"ipsc_network", "Network: "},
};

// The row with its column names in lower case, as every rule names them.
QVariantMap lowerCased(const QVariantMap& row)
{
    QVariantMap lowered;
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
    for (const LineRule& rule : kLineRules) {
        const QVariant value = fields.value(QLatin1String(rule.column));
        if (value.isNull())
            continue;
        const QString text = value.toString();
        if (!text.isEmpty())
            result << QLatin1String(rule.prefix) + text + QLatin1String(rule.suffix);
    }
    return result;
}

QUrl photoUrl(const QUrl& page, const QString& address)
{
    if (address.isEmpty())
        return {};
    return page.resolved(QUrl(address, QUrl::TolerantMode));
}

} // namespace EntryDetails
