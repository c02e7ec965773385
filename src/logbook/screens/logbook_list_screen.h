#pragma once

#include "logbook/qso_model.h"
#include "ui/screen.h"

class AppContext;
class Navigator;
class QLabel;
class QStackedLayout;
class ScrollColumn;

// The logbook in storage order, one card per QSO leading to its edit screen.
class LogbookListScreen : public Screen {
    Q_OBJECT
public:
    LogbookListScreen(AppContext& context, Navigator& navigator, QWidget* parent = nullptr);

    void _fetchQSOList();
    void _navigateToEditScreen(const QSO& qso);

private:
    void showRecords(const QList<QSO>& records);

    AppContext& m_context;
    Navigator& m_navigator;
    QStackedLayout* m_states;
    QWidget* m_loading;
    QLabel* m_message;
    ScrollColumn* m_records;
};
