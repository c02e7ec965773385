#pragma once

#include "logbook/logbook_data.h"
#include "logbook/qso_model.h"
#include "platform/row_set.h"

#include <QAbstractListModel>
#include <vector>

// The logbook as a list of cards. The rows stay in the compact form the store reads them in; a
// card's texts are made only when the list asks for a row it is about to draw, so a logbook of
// 100,000 contacts opens as fast as one of ten. After an edit, a delete or a new entry the one
// row changes in place; nothing is read again.
class QsoListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // Which texts the cards carry: the view's "PA3XYZ (SSB - 20m)" over "2024-12-06 at 14:00", or
    // the edit list's callsign over "Date: 2024-12-06, Band: 20m".
    enum class Wording { View, List };
    enum Role {
        TitleRole = Qt::DisplayRole,
        SubtitleRole = Qt::UserRole + 1, // QString
        CommentRole,                     // QString, or an invalid QVariant when the QSO has none
        QsoRole,                         // QSO
    };

    explicit QsoListModel(Wording wording, QObject* parent = nullptr);

    // Reads the logbook in this order: the first screenful, then the rest in the background.
    // loaded() follows the first rows and loadFailed() a failure; a later load() makes an earlier
    // one's rows go unheard.
    void load(LogbookData& store, LogbookData::Order order);
    // True once every row of the last load is in the list.
    bool isComplete() const { return m_complete; }
    // Rows a load reads before the others: more than the tallest window shows.
    static constexpr int kFirstRows = 100;

    // Replaces the list with rows as LogbookData hands them out.
    void setRows(const QsoRows& rows);
    // Adds rows at the end: the rest of a list whose first rows came first.
    void appendRows(const QsoRows& rows);
    QSO qso(int row) const;
    // The row of the QSO with this id; -1 when it is not in the list.
    int rowOfId(qint64 id) const;
    void replace(int row, const QSO& qso);
    void remove(int row);
    // Puts a new QSO where the newest-first order has it: before every QSO of the same or an
    // earlier date and time. Answers its row.
    int insertNewestFirst(const QSO& qso);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void loaded();
    void loadFailed(const QString& reason);

private:
    // A row of the list is a row of one of the row sets read, or a changed record (part -1, row
    // its index in m_changed): the compact rows are never rewritten.
    struct Slot {
        qint32 part;
        qint32 row;
    };

    QString title(const QSO& qso) const;
    QString subtitle(const QSO& qso) const;
    Slot keep(const QSO& qso);
    void addSlots(const QsoRows& rows);

    Wording m_wording;
    std::vector<RowSet> m_parts;
    std::vector<Slot> m_slots;
    std::vector<QSO> m_changed;
    quint64 m_loads = 0;
    bool m_complete = true;
};
