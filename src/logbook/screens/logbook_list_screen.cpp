/*
 * Shows the stored QSOs as cards and opens an edit screen for the one that is tapped. The
 * constructor connects the model's outcome signals to the state view and then starts the load,
 * which ends in the list, the empty text or a failure text. The edit screen's result comes back
 * through the navigator, and showEditResult applies it to the model before the choice between list
 * and empty text is made again.
 */
#include "logbook/screens/logbook_list_screen.h"

#include "logbook/logbook_data.h"
#include "logbook/qso_edit_result.h"
#include "logbook/qso_list_model.h"
#include "logbook/screens/logbook_edit_screen.h"
#include "logbook/screens/qso_card_list.h"
#include "ui/navigator.h"
#include "ui/state_view.h"

LogbookListScreen::LogbookListScreen(AppContext& context, Navigator& navigator, QWidget* parent)
    : Screen(QStringLiteral("Logbook Entries"), BackArrow::Shown, parent)
    , m_context(context)
    , m_navigator(navigator)
    , m_model(new QsoListModel(QsoListModel::Wording::List, this))
    , m_list(new QsoCardList(QsoCardTrailing::EditPencil))
    , m_states(new StateView(m_list))
{
    setObjectName(QStringLiteral("logbookListScreen"));
    m_list->setObjectName(QStringLiteral("listRecords"));
    m_list->setModel(m_model);
    m_states->setEmptyText(QStringLiteral("No entries found."));
    connect(m_model, &QsoListModel::loaded, this, &LogbookListScreen::showEmptyOrList);
    connect(m_model, &QsoListModel::loadFailed, this,
            [this](const QString& reason) { m_states->showFailure(QStringLiteral("Error: "), reason); });
    const auto openRow = [this](int row) { _navigateToEditScreen(m_model->qso(row)); };
    connect(m_list, &QsoCardList::cardTapped, this, openRow);
    connect(m_list, &QsoCardList::partTapped, this, openRow);
    setBodyContent(m_states);
    _fetchQSOList();
}

void LogbookListScreen::_fetchQSOList()
{
    m_states->showLoading();
    m_model->load(LogbookData::instance(), LogbookData::Order::Stored);
}

void LogbookListScreen::showEmptyOrList()
{
    m_states->showLoaded(m_model->rowCount() == 0);
}

void LogbookListScreen::_navigateToEditScreen(const QSO& qso)
{
    m_navigator.pushForResult(new LogbookEditScreen(m_context, m_navigator, qso))
        .then(this, [this](const QVariant& result) { showEditResult(result); });
}

void LogbookListScreen::showEditResult(const QVariant& result)
{
    // A result of another type, such as an empty QVariant, leaves the list untouched.
    if (!result.canConvert<QsoEditResult>())
        return;
    const auto edit = result.value<QsoEditResult>();
    // The row is looked up by the QSO's id, not remembered from the tap; a result without an id
    // gives -1.
    const int row = edit.qso.id ? m_model->rowOfId(*edit.qso.id) : -1;
    if (edit.kind == QsoEditResult::Kind::Deleted)
        m_model->remove(row);
    else
        m_model->replace(row, edit.qso);
    // Removing the only QSO brings the row count to 0, so the empty text must take the list's
    // place.
    showEmptyOrList();
}
