/*
 * Holds the rows of one search result and builds a card's texts from them each time a role is
 * asked for. setRows stores the rows with the column indexes that belong to them, and data reads
 * each row through that pair.
 */
#include "radiodb/search_result_model.h"

SearchResultModel::SearchResultModel(SearchResultCard::SpecialCallsigns special, QObject* parent)
    : QAbstractListModel(parent)
    , m_special(std::move(special))
{
}

void SearchResultModel::setRows(const RowSet& rows)
{
    // Rows and column indexes change inside one reset, so views never read new rows through old
    // indexes.
    beginResetModel();
    m_rows = rows;
    m_columns = SearchResultCard::columnsOf(m_rows);
    endResetModel();
}

int SearchResultModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: an item has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SearchResultModel::data(const QModelIndex& index, int role) const
{
    // Rejects an invalid index or a row past the end, so the reads below stay in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const qsizetype row = index.row();
    switch (role) {
    case TitleRole:
        return SearchResultCard::title(SearchResultCard::callsign(m_rows, m_columns, row));
    case LinesRole:
        return SearchResultCard::lines(m_rows, m_columns, row);
    case BadgeRole:
        return int(SearchResultCard::badge(SearchResultCard::callsign(m_rows, m_columns, row), m_special));
    case CallsignRole:
        return SearchResultCard::callsign(m_rows, m_columns, row);
    case Qt::AccessibleTextRole:
        return (QStringList{SearchResultCard::title(SearchResultCard::callsign(m_rows, m_columns, row))} +
                SearchResultCard::lines(m_rows, m_columns, row))
            .join(QStringLiteral(", "));
    default:
        return {};
    }
}

QHash<int, QByteArray> SearchResultModel::roleNames() const
{
    return {{TitleRole, QByteArrayLiteral("title")},
            {LinesRole, QByteArrayLiteral("lines")},
            {BadgeRole, QByteArrayLiteral("badge")},
            {CallsignRole, QByteArrayLiteral("callsign")}};
}
