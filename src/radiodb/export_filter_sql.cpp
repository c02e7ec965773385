#include "radiodb/export_filter_sql.h"

#include "radiodb/country_counts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>
#include <limits>
#include <utility>

namespace {

// The digits of the longest DMR ID the nearness order compares.
constexpr int kNearDigits = 10;

class Placeholders {
public:
    QString add(const QVariant& value)
    {
        m_values << value;
        return QLatin1Char('?') + QString::number(m_values.size());
    }
    QVariantList values() const { return m_values; }

private:
    QVariantList m_values;
};

} // namespace

CountrySpellings matchCountrySpellings(const QStringList& names, const RowSet& storedCountries)
{
    CountrySpellings spellings;
    const int column = storedCountries.columnIndex(u"COUNTRY");
    if (column < 0)
        return spellings;
    const QSet<QString> chosen = chosenCountryNames(names);
    for (qsizetype row = 0; row < storedCountries.size(); ++row) {
        const bool isNull = storedCountries.isNull(row, column);
        const QString stored = storedCountries.value(row, column).toString();
        if (!chosen.contains(mergedCountryName(stored, isNull)))
            continue;
        if (isNull)
            spellings.includesNull = true;
        else
            spellings.texts << stored;
    }
    return spellings;
}

namespace {

QStringList filterConditions(const ExportFilter& filter, const CountrySpellings& countries,
                             Placeholders& placeholders)
{
    QStringList conditions;
    if (!filter.countries.isEmpty()) {
        // One JSON array of the spellings, whatever their number; the NULL test is switched by a
        // bound flag so that the text stays the same.
        const QString spellings = placeholders.add(QString::fromUtf8(
            QJsonDocument(QJsonArray::fromStringList(countries.texts)).toJson(QJsonDocument::Compact)));
        const QString withNull = placeholders.add(qint64(countries.includesNull ? 1 : 0));
        conditions << QStringLiteral(
                          "(COUNTRY IN (SELECT value FROM json_each(%1)) OR (%2 AND COUNTRY IS NULL))")
                          .arg(spellings, withNull);
    }
    if (!filter.prefixes.isEmpty()) {
        QStringList any;
        for (const QString& prefix : filter.prefixes)
            any << QStringLiteral("CAST(RADIO_ID AS TEXT) GLOB ") +
                       placeholders.add(QString(prefix + QLatin1Char('*')));
        conditions << QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    return conditions;
}

QString whereOf(const QStringList& conditions)
{
    return conditions.isEmpty() ? QString()
                                : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

// Decimal ids of one length, digits from 1 to 19 (the longest a 64-bit id has).
constexpr int kLongestId = 19;

__int128 power10(int exponent)
{
    __int128 value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

// The ids of `length` digits that start with prefix (a number of prefixLength digits, no leading
// zero), as [first, end).
std::pair<__int128, __int128> idsStartingWith(__int128 prefix, int prefixLength, int length)
{
    const __int128 scale = power10(length - prefixLength);
    return {prefix * scale, (prefix + 1) * scale};
}

void addRange(QList<IdRange>& ranges, __int128 first, __int128 end)
{
    const __int128 last = std::min<__int128>(end, __int128(std::numeric_limits<qint64>::max()) + 1) - 1;
    if (first <= last)
        ranges.append({qint64(first), qint64(last)});
}

} // namespace

QList<IdRange> nearnessRanges(const QString& nearId)
{
    QList<IdRange> ranges;
    const qsizetype digits = nearId.size();
    const auto prefixOf = [&nearId](qsizetype length) { return __int128(nearId.first(length).toLongLong()); };
    // Groups by the number of leading digits shared, most first; within a group, ids ascend as the
    // lengths do and, within a length, as the ranges do.
    for (qsizetype shared = digits; shared >= 1; --shared) {
        const __int128 group = prefixOf(shared);
        for (int length = int(shared); length <= kLongestId; ++length) {
            const auto [first, end] = idsStartingWith(group, int(shared), length);
            if (shared == digits || length == shared) {
                // The whole near id, or the group's prefix itself (which cannot share one more).
                addRange(ranges, first, end);
                continue;
            }
            const auto [closerFirst, closerEnd] =
                idsStartingWith(prefixOf(shared + 1), int(shared + 1), length);
            addRange(ranges, first, closerFirst);
            addRange(ranges, closerEnd, end);
        }
    }
    // Nothing shared: negative ids, 0, and every length's ids not starting with the first digit.
    addRange(ranges, std::numeric_limits<qint64>::min(), 0);
    const int lead = nearId.isEmpty() ? 0 : nearId[0].digitValue();
    for (int length = 1; length <= kLongestId; ++length) {
        const auto [leadFirst, leadEnd] = idsStartingWith(lead, 1, length);
        addRange(ranges, length == 1 ? 0 : power10(length - 1), leadFirst);
        addRange(ranges, leadEnd, power10(length));
    }
    return ranges;
}

QList<IdRange> prefixRanges(const QStringList& prefixes)
{
    QList<IdRange> ranges;
    for (const QString& prefix : prefixes) {
        // An integer's digits start with 0 only when it is 0.
        if (prefix.startsWith(QLatin1Char('0'))) {
            if (prefix == QLatin1String("0"))
                ranges.append({0, 0});
            continue;
        }
        const int digits = int(prefix.size());
        for (int length = digits; length <= kLongestId; ++length) {
            const auto [first, end] = idsStartingWith(__int128(prefix.toLongLong()), digits, length);
            addRange(ranges, first, end);
        }
    }
    std::sort(ranges.begin(), ranges.end(),
              [](const IdRange& a, const IdRange& b) { return a.first < b.first; });
    // One prefix can hold another ("20" and "204"): overlapping ranges become one.
    QList<IdRange> merged;
    for (const IdRange& range : std::as_const(ranges)) {
        if (!merged.isEmpty() && range.first <= merged.last().last)
            merged.last().last = std::max(merged.last().last, range.last);
        else
            merged.append(range);
    }
    return merged;
}

QList<IdRange> intersectRanges(const QList<IdRange>& ranges, const QList<IdRange>& within)
{
    QList<IdRange> parts;
    for (const IdRange& range : ranges) {
        for (const IdRange& allowed : within) {
            if (allowed.first > range.last)
                break;
            const qint64 first = std::max(range.first, allowed.first);
            const qint64 last = std::min(range.last, allowed.last);
            if (first <= last)
                parts.append({first, last});
        }
    }
    return parts;
}

RangedExportFilterSql exportFilterSqlByRange(const ExportFilter& filter, const CountrySpellings& countries)
{
    RangedExportFilterSql ranged;
    Placeholders placeholders;
    ExportFilter unranged = filter;
    unranged.prefixes.clear();
    QStringList conditions = filterConditions(unranged, countries, placeholders);
    const QString first = placeholders.add(qint64(0));
    ranged.rangeIndex = int(placeholders.values().size());
    conditions << QStringLiteral("RADIO_ID BETWEEN ") + first + QStringLiteral(" AND ") +
                      placeholders.add(qint64(0));
    ranged.sql.where = whereOf(conditions);
    ranged.sql.orderBy = QStringLiteral(" ORDER BY RADIO_ID");
    ranged.sql.values = placeholders.values();
    return ranged;
}

ExportFilterSql exportFilterSql(const ExportFilter& filter, const CountrySpellings& countries)
{
    ExportFilterSql sql;
    Placeholders placeholders;
    sql.where = whereOf(filterConditions(filter, countries, placeholders));

    sql.orderBy = QStringLiteral(" ORDER BY ");
    if (filter.nearestFirst) {
        // The length of the common leading digits, as the number of lengths at which the two
        // beginnings agree: once they differ they differ for every longer length.
        const QString nearId = placeholders.add(filter.nearId);
        QStringList agreements;
        for (int length = 1; length <= kNearDigits; ++length)
            agreements << QStringLiteral("(substr(CAST(RADIO_ID AS TEXT), 1, %1) = substr(%2, 1, %1))")
                              .arg(length)
                              .arg(nearId);
        sql.orderBy += QLatin1Char('(') + agreements.join(QStringLiteral(" + ")) + QStringLiteral(") DESC, ");
    }
    sql.orderBy += QStringLiteral("RADIO_ID");

    if (filter.maxEntries)
        sql.limit = QStringLiteral(" LIMIT ") + placeholders.add(*filter.maxEntries);
    sql.values = placeholders.values();
    return sql;
}
