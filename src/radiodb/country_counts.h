#pragma once

#include "platform/row_set.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The users-per-country table: the store's counts per stored country merged by their title-case
// name, and the sort the table's two column heads apply.

struct CountryCount {
    QString country;
    qint64 userCount = 0;

    bool operator==(const CountryCount&) const = default;
};

// Each blank-separated word with its first letter upper case and the rest lower case. Splits at
// every single blank, so runs of blanks (and leading or trailing ones) are kept as they were.
QString toTitleCase(const QString& text);

// The name under which users without a country are counted.
QString unknownCountryName();

// The name under which the table counts users of a stored country: its title-case form, or
// "Unknown" for NULL. Two stored spellings with the same name are one row of the table.
QString mergedCountryName(const QString& stored, bool isNull);

// The names of the table's entries that chosen names stand for: names match without regard to
// case, as stored spellings merge.
QSet<QString> chosenCountryNames(const QStringList& chosen);

// Merges the rows of getCountryCounts (COUNTRY, user_count) by their title-case name, a NULL
// country counting as "Unknown". Entries keep the order in which each name was first met.
QList<CountryCount> mergeCountryCounts(const RowSet& rows);

// A problem with countries chosen by name (on the command line): the first name that matches
// no entry of the merged table, in any case, with the entries whose names are closest to it;
// empty when every name matches.
QString unmatchedCountryProblem(const QStringList& chosen, const QList<CountryCount>& merged);

// The countries offered for a choice: the table's entries sorted by name, then every chosen name
// that has no users now, with 0, so that a remembered choice can still be unticked.
QList<CountryCount> countryChoices(const RowSet& rows, const QStringList& chosen);

enum class CountrySortColumn { Country, UserCount };

// The column's key as the table knows it: "COUNTRY" or "user_count"; and back (false when the
// text names neither).
QString countrySortKey(CountrySortColumn column);
bool countrySortColumnFromKey(const QString& key, CountrySortColumn* column);

// Which column the table is sorted by, and in which direction. A table starts as the rows came,
// with the country column marked ascending.
struct CountrySort {
    CountrySortColumn column = CountrySortColumn::Country;
    bool ascending = true;

    // A tap on a column head: the same column flips its direction, another starts ascending.
    CountrySort toggled(CountrySortColumn tapped) const;
    bool operator==(const CountrySort&) const = default;
};

// The entries sorted by the column: names by their UTF-16 code units (upper case before lower
// case, no locale rules), counts numerically; ties keep their order.
QList<CountryCount> sortCountryCounts(QList<CountryCount> rows, CountrySort sort);
