#pragma once

#include "logbook/qso_model.h"
#include "ui/screen.h"

class AppContext;
class Navigator;
class QsoCardList;
class QsoListModel;
class StateView;

// The logbook newest first. A card per QSO opens its details with the operator's photo; the
// title bar's "Add" opens the entry form, whose every stored QSO joins the list in its place.
// An empty logbook offers its first QSO or the samples.
class LogbookViewScreen : public Screen {
    Q_OBJECT
public:
    LogbookViewScreen(AppContext& context, Navigator& navigator, QWidget* parent = nullptr);

    QsoCardList* list() const { return m_list; }

    void _fetchLogs();
    void _insertSampleData();
    void _showDetailsDialog(const QSO& qso);
    void _openEntryForm();

private:
    void addStored(const QSO& qso);
    void showEmptyOrList();

    AppContext& m_context;
    Navigator& m_navigator;
    QsoListModel* m_model;
    QsoCardList* m_list;
    StateView* m_states;
    quint64 m_detailsRequests = 0; // the latest tap's lookup; earlier ones open nothing
};
