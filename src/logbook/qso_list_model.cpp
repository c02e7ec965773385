#include "logbook/qso_list_model.h"

#include "logbook/logbook_data.h"
#include "logbook/qso_display.h"

#include <algorithm>
#include <numeric>

QsoListModel::QsoListModel(Wording wording, QObject* parent)
    : QAbstractListModel(parent)
    , m_wording(wording)
{
}

void QsoListModel::setRows(const RowSet& rows)
{
    beginResetModel();
    m_rows = rows;
    m_changed.clear();
    m_slots.resize(size_t(rows.size()));
    std::iota(m_slots.begin(), m_slots.end(), Slot(0));
    endResetModel();
}

QSO QsoListModel::qso(int row) const
{
    const Slot slot = m_slots.at(size_t(row));
    return slot >= 0 ? qsoFromRow(m_rows, slot) : m_changed.at(size_t(-1 - slot));
}

int QsoListModel::rowOfId(qint64 id) const
{
    for (size_t row = 0; row < m_slots.size(); ++row) {
        const Slot slot = m_slots[row];
        const std::optional<qint64> found =
            slot >= 0 ? std::optional<qint64>(m_rows.integer(slot, 0)) : m_changed[size_t(-1 - slot)].id;
        if (found == id)
            return int(row);
    }
    return -1;
}

QsoListModel::Slot QsoListModel::keep(const QSO& qso)
{
    m_changed.push_back(qso);
    return Slot(-qsizetype(m_changed.size()));
}

void QsoListModel::replace(int row, const QSO& qso)
{
    if (row < 0 || row >= rowCount())
        return;
    m_slots[size_t(row)] = keep(qso);
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed);
}

void QsoListModel::remove(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    m_slots.erase(m_slots.begin() + row);
    endRemoveRows();
}

int QsoListModel::insertNewestFirst(const QSO& qso)
{
    // The rows are newest first: the new one goes before the first row that is not newer.
    const auto isNewer = [](const QSO& a, const QSO& b) {
        return a.date != b.date ? a.date > b.date : a.time > b.time;
    };
    int low = 0;
    int high = rowCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (isNewer(this->qso(middle), qso))
            low = middle + 1;
        else
            high = middle;
    }
    beginInsertRows({}, low, low);
    m_slots.insert(m_slots.begin() + low, keep(qso));
    endInsertRows();
    return low;
}

int QsoListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_slots.size());
}

QString QsoListModel::title(const QSO& qso) const
{
    return m_wording == Wording::View ? QsoDisplay::viewTitle(qso) : qso.callsign;
}

QString QsoListModel::subtitle(const QSO& qso) const
{
    return m_wording == Wording::View ? QsoDisplay::viewSubtitle(qso) : QsoDisplay::listSubtitle(qso);
}

QVariant QsoListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case TitleRole:
        return title(qso(index.row()));
    case SubtitleRole:
        return subtitle(qso(index.row()));
    case CommentRole: {
        const QSO record = qso(index.row());
        return record.comment ? QVariant(*record.comment) : QVariant();
    }
    case QsoRole:
        return QVariant::fromValue(qso(index.row()));
    case Qt::AccessibleTextRole: {
        const QSO record = qso(index.row());
        return QString(title(record) + QLatin1String(", ") + subtitle(record));
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> QsoListModel::roleNames() const
{
    return {{TitleRole, QByteArrayLiteral("title")},
            {SubtitleRole, QByteArrayLiteral("subtitle")},
            {CommentRole, QByteArrayLiteral("comment")},
            {QsoRole, QByteArrayLiteral("qso")}};
}
