/*
 * Holds the rows and the sort state that its owner sets and serves them to a view. It does no
 * sorting: setRows replaces everything at once, and headerData only turns the given sort into an
 * arrow. Cells and heads both ask columnAt what a column number means, so the two cannot disagree.
 */
#include "radiodb/screens/country_count_model.h"

#include "ui/app_theme.h"

#include <QColor>

void CountryCountModel::setRows(QList<CountryCount> rows, CountrySort sort)
{
    // The rows may change only between begin and end: the reset makes views drop their indexes
    // into the old list, whose length may differ.
    beginResetModel();
    m_rows = std::move(rows);
    m_sort = sort;
    endResetModel();
    // Covers sections 0 to 1, since the arrow may have left one head for the other.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int CountryCountModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children, so a valid parent gets 0, as Qt expects of a table model.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CountryCountModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

CountrySortColumn CountryCountModel::columnAt(int section)
{
    // Any section but 0 counts as UserCount, so the range has to be checked by the caller, as
    // headerData does.
    return section == 0 ? CountrySortColumn::Country : CountrySortColumn::UserCount;
}

QVariant CountryCountModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const CountryCount& row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return columnAt(index.column()) == CountrySortColumn::Country ? row.country
                                                                      : QString::number(row.userCount);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::FontRole:
        return AppTheme::font(14, true);
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    default:
        return {};
    }
}

QVariant CountryCountModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row heads and sections out of range go to the base class, which numbers them from 1.
    if (orientation != Qt::Horizontal || section < 0 || section > 1)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole: {
        const CountrySortColumn column = columnAt(section);
        QString text =
            column == CountrySortColumn::Country ? QStringLiteral("Country") : QStringLiteral("Users");
        // Sorted by country ascending, the heads read "Country ↑" and "Users".
        if (column == m_sort.column)
            text += m_sort.ascending ? QStringLiteral(" \u2191") : QStringLiteral(" \u2193");
        return text;
    }
    case Qt::FontRole:
        return AppTheme::font(15, true);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default:
        return {};
    }
}
