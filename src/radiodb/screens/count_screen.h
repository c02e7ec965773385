#pragma once

#include "radiodb/country_counts.h"
#include "ui/screen.h"

class CountryCountModel;
class QTableView;
class StateView;

// How many DMR users the local directory holds per country, as a table sorted by a tap on either
// column head. Countries that differ only in case are one row.
class CountScreen : public Screen {
    Q_OBJECT
public:
    explicit CountScreen(QWidget* parent = nullptr);

    bool isLoading() const;
    const QList<CountryCount>& rows() const { return m_rows; }
    CountrySort sort() const { return m_sort; }
    QTableView* table() const { return m_table; }

    // Sorts by the column: the sort column flips its direction, another column starts ascending.
    void _sortData(CountrySortColumn column);

private:
    void _fetchData();
    void _showRows();
    void _showFailure(const QString& reason);

    QList<CountryCount> m_rows;
    CountrySort m_sort;
    QTableView* m_table;
    CountryCountModel* m_model;
    StateView* m_states;
};
