/*
 * Checks, describes and stores the choice of users for a contact list. Typed texts and stored JSON
 * both go through parseExportFilter, so one set of rules covers them, and exportFilterInput turns
 * a filter back into texts that parse accepts. Saving writes the JSON under one preference key,
 * and loading falls back to the default filter, which selects everyone. The functions share no
 * changing state.
 */
#include "radiodb/export_filter.h"

#include "platform/preference_keys.h"
#include "platform/preferences.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>

namespace {

// A DMR ID is a 32-bit number; ten digits reach past every ID handed out.
constexpr qsizetype kMaxIdDigits = 10;

// Accepts ASCII 0 to 9 only, as QChar::isDigit would also let digits of other scripts through.
// Empty text is refused, which parseExportFilter relies on to catch a missing ID.
bool allDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    }
    return true;
}

// With five items and shown at 3, the text is the first three followed by " and 2 more". The min
// keeps first() within the list when it is shorter.
QString listOf(const QStringList& items, qsizetype shown)
{
    QString text = items.first(std::min(shown, items.size())).join(QStringLiteral(", "));
    if (items.size() > shown)
        text += QStringLiteral(" and %1 more").arg(items.size() - shown);
    return text;
}

} // namespace

// nearId is left out on purpose: without nearestFirst it changes neither the choice nor the order.
bool ExportFilter::selectsAll() const
{
    return countries.isEmpty() && prefixes.isEmpty() && !nearestFirst && !maxEntries;
}

QString exportFilterSummary(const ExportFilter& filter)
{
    if (filter.selectsAll())
        return QStringLiteral("All users");
    // Each condition adds one part, so prefix 204 with a limit of 500 gives "IDs 204…; at most
    // 500".
    QStringList parts;
    if (!filter.countries.isEmpty())
        parts << listOf(filter.countries, 3);
    if (!filter.prefixes.isEmpty()) {
        QStringList prefixes;
        for (const QString& prefix : filter.prefixes)
            prefixes << prefix + QStringLiteral("…");
        parts << QStringLiteral("IDs ") + listOf(prefixes, 4);
    }
    if (filter.nearestFirst)
        parts << QStringLiteral("nearest to ") + filter.nearId + QStringLiteral(" first");
    if (filter.maxEntries)
        parts << QStringLiteral("at most ") + QLocale::c().toString(*filter.maxEntries);
    return parts.join(QStringLiteral("; "));
}

QStringList splitIdPrefixes(const QString& text)
{
    // A run of separators counts as one, and SkipEmptyParts drops the empty ends, so " 204,
    // ;2620," gives just 204 and 2620.
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    return text.split(separators, Qt::SkipEmptyParts);
}

// Stops at the first problem, leaving the filter partly filled.
ParsedExportFilter parseExportFilter(const ExportFilterInput& input)
{
    ParsedExportFilter parsed;
    ExportFilter& filter = parsed.filter;
    for (const QString& country : input.countries) {
        // Duplicates are found by exact, case-sensitive comparison; the names are not checked
        // against any list.
        if (!country.isEmpty() && !filter.countries.contains(country))
            filter.countries << country;
    }

    for (const QString& prefix : splitIdPrefixes(input.prefixes)) {
        if (!allDigits(prefix)) {
            parsed.problem =
                QStringLiteral("\"%1\" is not an ID prefix: use digits only, such as 204 or 2620.")
                    .arg(prefix);
            return parsed;
        }
        if (prefix.size() > kMaxIdDigits) {
            parsed.problem = QStringLiteral("\"%1\" is not an ID prefix: a DMR ID has at most %2 digits.")
                                 .arg(prefix)
                                 .arg(kMaxIdDigits);
            return parsed;
        }
        if (!filter.prefixes.contains(prefix))
            filter.prefixes << prefix;
    }

    filter.nearestFirst = input.nearestFirst;
    filter.nearId = input.nearId.trimmed();
    const bool idGiven = !filter.nearId.isEmpty();
    // An ID that is given is checked even while the order is off, since it is kept and may be
    // switched on later. An empty one passes only when nearestFirst is false.
    if ((idGiven || filter.nearestFirst) &&
        (!allDigits(filter.nearId) || filter.nearId.size() > kMaxIdDigits ||
         filter.nearId.startsWith(QLatin1Char('0')))) {
        // An empty ID gets this far only with nearestFirst set, so the first message asks for the
        // missing ID.
        parsed.problem = filter.nearId.isEmpty()
                             ? QStringLiteral("Enter your DMR ID to put the nearest users first.")
                             : QStringLiteral("\"%1\" is not a DMR ID: use its digits only, such as 2041234.")
                                   .arg(filter.nearId);
        return parsed;
    }

    const QString max = input.maxEntries.trimmed();
    if (!max.isEmpty()) {
        bool ok = false;
        const qint64 value = max.toLongLong(&ok);
        // ok is false for text such as "1.5" and for numbers beyond 64 bits; 0 and negatives
        // convert, so they need their own test.
        if (!ok || value <= 0) {
            parsed.problem =
                QStringLiteral("The most users must be a whole number above 0, or empty for no limit.");
            return parsed;
        }
        filter.maxEntries = value;
    }
    return parsed;
}

ExportFilterInput exportFilterInput(const ExportFilter& filter)
{
    // The joining ", " is one that splitIdPrefixes splits at again, and a missing limit becomes
    // empty text, which parses back to no limit.
    return {filter.countries, filter.prefixes.join(QStringLiteral(", ")), filter.nearestFirst, filter.nearId,
            filter.maxEntries ? QString::number(*filter.maxEntries) : QString()};
}

ExportFilter loadExportFilter(const Preferences& preferences)
{
    const std::optional<QString> stored = preferences.getString(PreferenceKeys::contactExportFilter());
    if (!stored)
        return {};
    // One unusable field discards the whole stored choice, not just that field.
    return exportFilterFromJson(stored->toUtf8()).value_or(ExportFilter());
}

void saveExportFilter(Preferences& preferences, const ExportFilter& filter)
{
    // A filter that selects everyone but holds a nearId is still written, so the ID is there at
    // the next load.
    if (filter.selectsAll() && filter.nearId.isEmpty())
        preferences.remove(PreferenceKeys::contactExportFilter());
    else
        preferences.setString(PreferenceKeys::contactExportFilter(),
                              QString::fromUtf8(exportFilterToJson(filter)));
}

QByteArray exportFilterToJson(const ExportFilter& filter)
{
    QJsonObject object{{QStringLiteral("countries"), QJsonArray::fromStringList(filter.countries)},
                       {QStringLiteral("prefixes"), QJsonArray::fromStringList(filter.prefixes)},
                       {QStringLiteral("nearestFirst"), filter.nearestFirst},
                       {QStringLiteral("nearId"), filter.nearId}};
    // Stored as text because exportFilterFromJson reads it with toString(), which yields an empty
    // text for a JSON number and would lose the limit. The key is left out when there is none.
    if (filter.maxEntries)
        object.insert(QStringLiteral("maxEntries"), QString::number(*filter.maxEntries));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<ExportFilter> exportFilterFromJson(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Broken JSON gives a null document, which fails this test just as a top-level array does.
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    // A missing key or a value that is no array gives an empty list. Elements that are not strings
    // become empty texts, which the parse then skips.
    const auto strings = [&object](const QString& key) {
        QStringList list;
        for (const QJsonValue& value : object.value(key).toArray())
            list << value.toString();
        return list;
    };
    // Through the parse again: a hand-edited preference cannot bring in what the dialog refuses.
    const ParsedExportFilter parsed = parseExportFilter(
        {strings(QStringLiteral("countries")), strings(QStringLiteral("prefixes")).join(QLatin1Char(' ')),
         object.value(QStringLiteral("nearestFirst")).toBool(),
         object.value(QStringLiteral("nearId")).toString(),
         object.value(QStringLiteral("maxEntries")).toString()});
    if (!parsed.problem.isEmpty())
        return std::nullopt;
    return parsed.filter;
}
