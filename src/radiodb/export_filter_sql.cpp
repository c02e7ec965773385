#include "radiodb/export_filter_sql.h"

#include "radiodb/country_counts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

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
    const QSet<QString> chosen(names.cbegin(), names.cend());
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

ExportFilterSql exportFilterSql(const ExportFilter& filter, const CountrySpellings& countries)
{
    ExportFilterSql sql;
    Placeholders placeholders;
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
    if (!conditions.isEmpty())
        sql.where = QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));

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
