#pragma once

#include "info/news.h"

#include <QAbstractListModel>

// The news as a list of cards. Each row carries the texts its card shows; a card's look is the
// view's, so a feed of thousands of items is a list of thousands of rows, not of widgets.
class NewsListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        HeaderRole = Qt::DisplayRole,
        SublineRole = Qt::UserRole + 1, // QString: "category • date"
        NewsRole,                       // QString: the whole text
        PreviewRole,                    // QString: the cut text with "...", or an invalid QVariant when
                                        // the whole text fits on the card
        UrgentRole,                     // bool
    };

    using QAbstractListModel::QAbstractListModel;

    void setItems(QList<NewsItem> items);
    const NewsItem& item(int row) const { return m_items.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<NewsItem> m_items;
};
