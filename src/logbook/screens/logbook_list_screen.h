#pragma once

#include "logbook/qso_model.h"
#include "ui/screen.h"

class AppContext;
class Navigator;
class QsoCardList;
class QsoListModel;
class StateView;

// The logbook in storage order, one card per QSO leading to its edit screen (a tap on the card or
// on its pencil). What the edit screen changed is changed in the list; nothing is read again.
class LogbookListScreen : public Screen {
    Q_OBJECT
public:
    LogbookListScreen(AppContext& context, Navigator& navigator, QWidget* parent = nullptr);

    QsoCardList* list() const { return m_list; }

    void _fetchQSOList();
    void _navigateToEditScreen(const QSO& qso);

private:
    void showEditResult(const QVariant& result);
    void showEmptyOrList();

    AppContext& m_context;
    Navigator& m_navigator;
    QsoListModel* m_model;
    QsoCardList* m_list;
    StateView* m_states;
};
