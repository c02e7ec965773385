/*
 * Feeds a Qt list view from the row sets the store delivers, without turning them into records up
 * front. Each list position is a slot that points into one of those sets or into a side list of
 * changed records, and data() builds a QSO through its slot when a role needs one. load() fills
 * the list in two steps, a reset with the first rows and an append of the rest. Edits, removals
 * and insertions work on slots, so the order on screen is the order of m_slots.
 */
#include "logbook/qso_list_model.h"

#include "logbook/qso_display.h"
#include "platform/failure_text.h"

#include <algorithm>
#include <numeric>

QsoListModel::QsoListModel(Wording wording, QObject* parent)
    : QAbstractListModel(parent)
    , m_wording(wording)
{
}

void QsoListModel::load(LogbookData& store, LogbookData::Order order)
{
    // Each callback keeps this number and compares it with m_loads: after a second load() the
    // first one holds 1 against 2, so its rows and failures are dropped.
    const quint64 load = ++m_loads;
    m_complete = false;
    const auto failed = [this, load](const std::exception& error) {
        if (load == m_loads)
            emit loadFailed(failureText(error));
    };
    // The store runs both reads back to back, so the rest continues exactly where the first
    // rows end, whatever is stored meanwhile.
    store.firstRows(order, kFirstRows)
        .then(this,
              [this, load](const QsoRows& rows) {
                  if (load != m_loads)
                      return;
                  setRows(rows);
                  emit loaded();
              })
        .onFailed(this, failed);
    store.rows(order, kFirstRows)
        .then(this,
              [this, load](const QsoRows& rest) {
                  if (load != m_loads)
                      return;
                  appendRows(rest);
                  m_complete = true;
              })
        .onFailed(this, failed);
}

void QsoListModel::setRows(const QsoRows& rows)
{
    beginResetModel();
    // Slots hold indexes into the other two lists, so all three must be emptied together.
    m_parts.clear();
    m_slots.clear();
    m_changed.clear();
    addSlots(rows);
    endResetModel();
}

void QsoListModel::appendRows(const QsoRows& rows)
{
    // The range below is inclusive, so an empty set after 100 rows would announce 100 to 99, which
    // Qt does not accept.
    if (rows.order.empty())
        return;
    const int first = rowCount();
    beginInsertRows({}, first, first + int(rows.order.size()) - 1);
    addSlots(rows);
    endInsertRows();
}

void QsoListModel::addSlots(const QsoRows& rows)
{
    // Taken before the push, the size is the index the new set is about to get.
    const auto part = qint32(m_parts.size());
    m_parts.push_back(rows.rows);
    m_slots.reserve(m_slots.size() + rows.order.size());
    for (const qint32 row : rows.order)
        m_slots.push_back({part, row});
}

QSO QsoListModel::qso(int row) const
{
    const Slot slot = m_slots.at(size_t(row));
    return slot.part >= 0 ? qsoFromRow(m_parts[size_t(slot.part)], slot.row) : m_changed.at(size_t(slot.row));
}

int QsoListModel::rowOfId(qint64 id) const
{
    // Reads the id from column 0 without building records. A changed record with no id never
    // matches.
    for (size_t row = 0; row < m_slots.size(); ++row) {
        const Slot slot = m_slots[row];
        const std::optional<qint64> found =
            slot.part >= 0 ? std::optional<qint64>(m_parts[size_t(slot.part)].integer(slot.row, 0))
                           : m_changed[size_t(slot.row)].id;
        if (found == id)
            return int(row);
    }
    return -1;
}

QsoListModel::Slot QsoListModel::keep(const QSO& qso)
{
    // Appending keeps earlier indexes valid; a superseded record stays here until setRows() clears
    // the list.
    m_changed.push_back(qso);
    return {-1, qint32(m_changed.size() - 1)};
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
    // Binary search that relies on the list being newest first already: rows before low are newer,
    // rows from high on are not. With days 06, 05, 04 and a new QSO equal to the 05 one, middle 1
    // sets high to 1, middle 0 sets low to 1, and the new row lands at 1, above its equal.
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
    // Rejects stale or foreign indexes before qso(), whose at() would throw on a row out of range.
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
