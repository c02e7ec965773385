#pragma once

#include "radiodb/country_counts.h"

#include <QAbstractTableModel>

// The users-per-country rows as a two-column table: "Country" and "Users", the head of the sort
// column carrying an arrow (up ascending, down descending).
class CountryCountModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QList<CountryCount> rows, CountrySort sort);
    const QList<CountryCount>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The column a table column shows.
    static CountrySortColumn columnAt(int section);

private:
    QList<CountryCount> m_rows;
    CountrySort m_sort;
};
