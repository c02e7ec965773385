/*
 * Keeps the news items and turns a row into display texts whenever a view asks. setItems() swaps
 * the whole list inside a model reset, rowCount() bounds the rows, and data() derives the subline
 * and the preview afresh at each call.
 */
#include "info/news_list_model.h"

#include "info/news_content.h"

void NewsListModel::setItems(QList<NewsItem> items)
{
    // The reset makes views drop indexes into the old rows, so the list may only change between
    // these two calls.
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}

int NewsListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is itself a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant NewsListModel::data(const QModelIndex& index, int role) const
{
    // Turns away an invalid index, a row past the end or one with a parent, which keeps at() below
    // in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const NewsItem& shown = m_items.at(index.row());
    switch (role) {
    case HeaderRole:
        return shown.header;
    case SublineRole:
        return QString(shown.category + QStringLiteral(" • ") + shown.date);
    case NewsRole:
        return shown.news;
    case PreviewRole:
        return NewsContent::fitsPreview(shown.news) ? QVariant() : QVariant(NewsContent::preview(shown.news));
    case UrgentRole:
        return shown.urgent;
    default:
        return {};
    }
}

QHash<int, QByteArray> NewsListModel::roleNames() const
{
    return {{HeaderRole, QByteArrayLiteral("header")},
            {SublineRole, QByteArrayLiteral("subline")},
            {NewsRole, QByteArrayLiteral("news")},
            {PreviewRole, QByteArrayLiteral("preview")},
            {UrgentRole, QByteArrayLiteral("urgent")}};
}
