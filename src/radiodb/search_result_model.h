#pragma once

#include "platform/row_set.h"
#include "radiodb/search_result_card.h"

#include <QAbstractListModel>

// The rows of the last search as a list of cards. The rows stay in their compact form; a card's
// texts are made only when the list asks for a row it is about to draw, so a result of every row
// of a table costs no more than the rows themselves.
class SearchResultModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        TitleRole = Qt::DisplayRole,
        LinesRole = Qt::UserRole + 1, // QStringList
        BadgeRole,                    // int, a SearchResultCard::Badge
        CallsignRole,                 // QString, empty when the row has none
    };

    explicit SearchResultModel(SearchResultCard::SpecialCallsigns special, QObject* parent = nullptr);

    // Replaces the results.
    void setRows(const RowSet& rows);
    const RowSet& rows() const { return m_rows; }
    // How many lines every card of the current result has: one search gives rows of one shape.
    int lineCount() const { return int(m_columns.lines.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    SearchResultCard::SpecialCallsigns m_special;
    RowSet m_rows;
    SearchResultCard::Columns m_columns;
};
