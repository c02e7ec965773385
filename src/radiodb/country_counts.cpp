/*
 * Turns the users-per-stored-country rows into the table that countries are chosen from. Spellings
 * that differ in case meet under one title-case name, made by toTitleCase for the merge, the
 * lookup of chosen names and the check for unmatched ones alike. countryChoices runs the whole
 * path: merge, sort by name, then add chosen names without users. Nothing is kept between calls.
 */
#include "radiodb/country_counts.h"

#include <QHash>
#include <algorithm>
#include <stdexcept>

QString toTitleCase(const QString& text)
{
    QString result;
    result.reserve(text.size());
    qsizetype start = 0;
    // A start equal to the size is still a valid turn: after a trailing blank it yields an empty
    // word and ends the loop. So "new  york " becomes "New  York " with its blanks in place.
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char(' '), start);
        if (end < 0)
            end = text.size();
        const QStringView word = QStringView(text).sliced(start, end - start);
        if (!word.isEmpty()) {
            // The first letter is a whole code point, so a letter outside the BMP stays intact.
            const qsizetype first =
                word.size() > 1 && word[0].isHighSurrogate() && word[1].isLowSurrogate() ? 2 : 1;
            result += word.first(first).toString().toUpper();
            result += word.sliced(first).toString().toLower();
        }
        if (end < text.size())
            result += QLatin1Char(' ');
        start = end + 1;
    }
    return result;
}

namespace {

// Single-character insertions, deletions and substitutions that turn one text into the other.
qsizetype editDistance(const QString& a, const QString& b)
{
    // Two rows of the distance table suffice, as a cell needs just its left, upper and upper-left
    // neighbours. previous[j] starts as the j insertions that make b's first j characters from
    // nothing. For "span" and "spain" the last cell is 1, the missing "i".
    QList<qsizetype> previous(b.size() + 1);
    QList<qsizetype> current(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const qsizetype substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        std::swap(previous, current);
    }
    return previous[b.size()];
}

// How many close names a problem offers: enough to spot a spelling, few enough for one line.
constexpr qsizetype kCloseNames = 3;

} // namespace

QString unmatchedCountryProblem(const QStringList& chosen, const QList<CountryCount>& merged)
{
    for (const QString& name : chosen) {
        const QString wanted = toTitleCase(name);
        const bool found = std::any_of(merged.cbegin(), merged.cend(),
                                       [&](const CountryCount& entry) { return entry.country == wanted; });
        if (found)
            continue;
        QList<std::pair<qsizetype, QString>> ranked;
        ranked.reserve(merged.size());
        for (const CountryCount& entry : merged)
            ranked.append({editDistance(wanted.toLower(), entry.country.toLower()), entry.country});
        // Pairs compare by distance first and then by name, so equally close names come out in a
        // fixed order, whatever the order of merged.
        std::sort(ranked.begin(), ranked.end());
        QStringList closest;
        for (qsizetype i = 0; i < std::min(kCloseNames, ranked.size()); ++i)
            closest << ranked[i].second;
        if (closest.isEmpty())
            return QStringLiteral("no users in '%1'; no country has users").arg(name);
        // Both texts go into one arg call, so a "%2" within the name is not taken for a place to
        // fill.
        return QStringLiteral("no users in '%1'; countries with users include %2")
            .arg(name, closest.join(QStringLiteral(", ")));
    }
    return {};
}

QString unknownCountryName()
{
    return QStringLiteral("Unknown");
}

QString mergedCountryName(const QString& stored, bool isNull)
{
    // A stored "UNKNOWN" ends under the same name as NULL, while an empty text stays an entry of
    // its own with an empty name.
    return toTitleCase(isNull ? unknownCountryName() : stored);
}

QSet<QString> chosenCountryNames(const QStringList& chosen)
{
    QSet<QString> names;
    for (const QString& name : chosen)
        names.insert(toTitleCase(name));
    return names;
}

QList<CountryCount> mergeCountryCounts(const RowSet& rows)
{
    QList<CountryCount> merged;
    // Tested before the columns are looked up, so a result without rows does not throw, even if it
    // lacks the columns.
    if (rows.isEmpty())
        return merged;
    const int countryColumn = rows.columnIndex(u"COUNTRY");
    const int countColumn = rows.columnIndex(u"user_count");
    if (countryColumn < 0 || countColumn < 0)
        throw std::invalid_argument("the country counts lack the COUNTRY or user_count column");

    // Positions in merged stay valid because entries are appended and never moved. Rows SPAIN 5,
    // France 2, spain 3 give Spain 8, France 2.
    QHash<QString, qsizetype> indexOf;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const QString name =
            mergedCountryName(rows.value(row, countryColumn).toString(), rows.isNull(row, countryColumn));
        const qint64 count = rows.integer(row, countColumn);
        const auto found = indexOf.constFind(name);
        if (found != indexOf.constEnd()) {
            merged[*found].userCount += count;
        } else {
            indexOf.insert(name, merged.size());
            merged.append({name, count});
        }
    }
    return merged;
}

QString countrySortKey(CountrySortColumn column)
{
    return column == CountrySortColumn::Country ? QStringLiteral("COUNTRY") : QStringLiteral("user_count");
}

bool countrySortColumnFromKey(const QString& key, CountrySortColumn* column)
{
    for (const CountrySortColumn candidate : {CountrySortColumn::Country, CountrySortColumn::UserCount}) {
        if (key == countrySortKey(candidate)) {
            *column = candidate;
            return true;
        }
    }
    return false;
}

CountrySort CountrySort::toggled(CountrySortColumn tapped) const
{
    if (tapped == column)
        return {column, !ascending};
    return {tapped, true};
}

QList<CountryCount> sortCountryCounts(QList<CountryCount> rows, CountrySort sort)
{
    const auto less = [column = sort.column](const CountryCount& a, const CountryCount& b) {
        if (column == CountrySortColumn::UserCount)
            return a.userCount < b.userCount;
        // QChar compares its UTF-16 code unit: no locale, no case folding.
        return std::lexicographical_compare(a.country.cbegin(), a.country.cend(), b.country.cbegin(),
                                            b.country.cend());
    };
    // Descending swaps the arguments instead of reversing the result, so ties keep their order:
    // counts A 3, B 3, C 5 give C, A, B, where a reversal would give C, B, A.
    if (sort.ascending)
        std::stable_sort(rows.begin(), rows.end(), less);
    else
        std::stable_sort(rows.begin(), rows.end(),
                         [&less](const CountryCount& a, const CountryCount& b) { return less(b, a); });
    return rows;
}

QList<CountryCount> countryChoices(const RowSet& rows, const QStringList& chosen)
{
    QList<CountryCount> choices = sortCountryCounts(mergeCountryCounts(rows), {});
    for (const QString& name : chosen) {
        // Looks through choices as it grows, so a name that stands twice in chosen is added once.
        const bool listed = std::any_of(choices.cbegin(), choices.cend(),
                                        [&](const CountryCount& choice) { return choice.country == name; });
        if (!listed)
            choices.append({name, 0});
    }
    return choices;
}
