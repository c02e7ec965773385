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
