#pragma once

#include "platform/row_set.h"
#include "radiodb/export_filter.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// The stored COUNTRY values that the chosen names stand for, found in the stored spellings (the
// COUNTRY column of getCountryCounts) by the same merge as the users-per-country table.
struct CountrySpellings {
    QStringList texts;
    // Whether users without a country are chosen ("Unknown").
    bool includesNull = false;
};
CountrySpellings matchCountrySpellings(const QStringList& names, const RowSet& storedCountries);

// The clauses a filter adds to a SELECT over radioid, with their values in the order of their
// numbered placeholders. The text depends only on which parts are set and how many prefixes there
// are; every value is bound.
struct ExportFilterSql {
    // " WHERE …", or empty.
    QString where;
    // " ORDER BY …": nearness first when chosen, then RADIO_ID.
    QString orderBy;
    // " LIMIT ?n", or empty.
    QString limit;
    // Texts (QString) and integers (qint64), for ?1, ?2, … in turn.
    QVariantList values;
};
ExportFilterSql exportFilterSql(const ExportFilter& filter, const CountrySpellings& countries);

// The nearness order as RADIO_ID ranges where the id is the rowid: read one after the other, each in
// id order, they give every integer id by most leading digits shared with nearId, then by id,
// without sorting the table. The clauses of exportFilterSqlByRange read one range at a time.
struct IdRange {
    qint64 first = 0;
    qint64 last = 0; // inclusive

    bool operator==(const IdRange&) const = default;
};
QList<IdRange> nearnessRanges(const QString& nearId);

// The ids that start with any of the prefixes (digits), as ascending disjoint ranges.
QList<IdRange> prefixRanges(const QStringList& prefixes);
// The parts of each range, in the ranges' order, that lie within the ascending disjoint ranges of
// within.
QList<IdRange> intersectRanges(const QList<IdRange>& ranges, const QList<IdRange>& within);

// The filter's clauses without the nearness sort, the prefixes and the limit (the ranges read
// stand for the first two), plus "RADIO_ID BETWEEN" a range
// whose bounds are the placeholders rangeIndex and rangeIndex + 1 (their values in values are
// stand-ins, to be bound per range). The caller stops at the limit.
struct RangedExportFilterSql {
    ExportFilterSql sql;
    int rangeIndex = 0;
};
RangedExportFilterSql exportFilterSqlByRange(const ExportFilter& filter, const CountrySpellings& countries);
