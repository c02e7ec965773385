/*
 * Shows the stored contacts newest first and answers taps on them. _fetchLogs starts a read of the
 * logbook, and the model's loaded or loadFailed signal then decides what m_states shows: the list,
 * the empty state's two cards or the error. Contacts from the entry form and from the sample
 * insert both arrive at addStored, which puts them into the model or starts a fresh read. Photo
 * lookups run in the background and can overlap; m_detailsRequests tells which of them may still
 * clear the busy card and open a dialog.
 */
#include "logbook/screens/logbook_view_screen.h"

#include "logbook/logbook_data.h"
#include "logbook/qso_display.h"
#include "logbook/qso_list_model.h"
#include "logbook/screens/qso_card_list.h"
#include "logbook/screens/qso_input_screen.h"
#include "platform/app_context.h"
#include "platform/failure_text.h"
#include "radiodb/callsign_photo.h"
#include "radiodb/screens/callsign_photo_view.h"
#include "radiodb/screens/operator_details_dialog.h"
#include "ui/app_theme.h"
#include "ui/link_card.h"
#include "ui/navigator.h"
#include "ui/scroll_column.h"
#include "ui/state_view.h"
#include "ui/title_bar.h"

#include <QToolButton>

// m_list must exist before m_states, which is built around it; members are initialised in the
// header's order, so that order matters. The model's signals are connected before _fetchLogs runs
// at the end, so the outcome of the first read is heard.
LogbookViewScreen::LogbookViewScreen(AppContext& context, Navigator& navigator, QWidget* parent)
    : Screen(QStringLiteral("View Logbook"), BackArrow::Shown, parent)
    , m_context(context)
    , m_navigator(navigator)
    , m_model(new QsoListModel(QsoListModel::Wording::View, this))
    , m_list(new QsoCardList(QsoCardTrailing::CommentIcon))
    , m_states(new StateView(m_list))
{
    setObjectName(QStringLiteral("logbookViewScreen"));

    QToolButton* add = TitleBar::labelledButton(QStringLiteral("addQsoButton"), QStringLiteral("Add"),
                                                QStringLiteral("add"));
    connect(add, &QToolButton::clicked, this, &LogbookViewScreen::_openEntryForm);
    setTitleBarTrailing(add);

    LinkCard* first = new LinkCard(QStringLiteral("add"), QStringLiteral("Add Qso"),
                                   QStringLiteral("Add first Qso to the Logbook."));
    LinkCard* samples = new LinkCard(QStringLiteral("playlist_add"), QStringLiteral("Insert Sample Data"),
                                     QStringLiteral("Add sample QSOs to the logbook"));
    connect(first, &LinkCard::activated, this, &LogbookViewScreen::_openEntryForm);
    connect(samples, &LinkCard::activated, this, &LogbookViewScreen::_insertSampleData);
    auto* empty = new ScrollColumn;
    empty->setObjectName(QStringLiteral("viewEmptyState"));
    empty->addWidget(first);
    empty->addWidget(samples);
    m_states->setEmptyWidget(empty);
    m_states->setFailureColour(AppTheme::red());
    m_list->setObjectName(QStringLiteral("viewRecords"));
    m_list->setModel(m_model);
    connect(m_model, &QsoListModel::loaded, this, &LogbookViewScreen::showEmptyOrList);
    connect(m_model, &QsoListModel::loadFailed, this, [this](const QString& reason) {
        m_states->showFailure(QStringLiteral("Error loading logs: "), reason);
    });
    connect(m_list, &QsoCardList::cardTapped, this, [this](int row) {
        // The photo page may take a while: the card shows meanwhile that the tap was taken.
        m_list->setBusyRow(row);
        _showDetailsDialog(m_model->qso(row));
    });
    setBodyContent(m_states);
    _fetchLogs();
}

void LogbookViewScreen::_fetchLogs()
{
    m_states->showLoading();
    m_model->load(LogbookData::instance(), LogbookData::Order::NewestFirst);
}

void LogbookViewScreen::addStored(const QSO& qso)
{
    // A read under way was queued before the insert and misses it: a second read finds it.
    if (!m_model->isComplete())
        return _fetchLogs();
    // The error stays up: going on would let showEmptyOrList replace it with a list that lacks
    // what the read could not deliver.
    if (m_states->state() == StateView::State::Failed)
        return;
    // The insert runs first and answers the row to scroll to. showEmptyOrList has to follow,
    // because the first QSO of an empty logbook takes rowCount() from 0 to 1 and the list must
    // replace the empty state.
    m_list->scrollTo(m_model->index(m_model->insertNewestFirst(qso)));
    showEmptyOrList();
}

void LogbookViewScreen::showEmptyOrList()
{
    m_states->showLoaded(m_model->rowCount() == 0);
}

void LogbookViewScreen::_openEntryForm()
{
    auto* form = new QSOInputScreen(m_context, m_navigator);
    connect(form, &QSOInputScreen::qsoStored, this, &LogbookViewScreen::addStored);
    m_navigator.push(form);
}

void LogbookViewScreen::_insertSampleData()
{
    // Both continuations name the screen as their context: they run in its thread and are dropped
    // if it is destroyed first.
    LogbookData::instance()
        .insertSampleData()
        .then(this,
              [this](const QList<qint64>& ids) {
                  const QList<QSO> samples = LogbookData::instance().sampleQSOs();
                  // Ids and samples are paired by position and the shorter list ends the loop: 3
                  // ids for 5 samples add 3 rows. Each copy gets its id before addStored, so the
                  // row in the list can be matched to the stored record.
                  for (qsizetype i = 0; i < ids.size() && i < samples.size(); ++i) {
                      QSO sample = samples.at(i);
                      sample.id = ids.at(i);
                      addStored(sample);
                  }
                  notify(QStringLiteral("Sample data inserted successfully!"));
              })
        .onFailed(this, [this](const std::exception& error) {
            notify(QStringLiteral("Failed to insert sample data: ") + failureText(error));
        });
}

void LogbookViewScreen::_showDetailsDialog(const QSO& qso)
{
    // Every tap starts its own lookup and only the latest one opens its dialog: a double click opens
    // one dialog, and a tap on another card while a slow page loads is not lost.
    const quint64 request = ++m_detailsRequests;
    CallsignPhoto::lookUpPhoto(m_context.http(), m_context.config(), qso.callsign)
        .then(this,
              [this, request, qso](const QUrl& photo) {
                  // The dialog is a popup over the whole window: a lookup that ends under another
                  // screen (the form opened meanwhile) opens nothing over that screen.
                  if (request != m_detailsRequests)
                      return;
                  // Cleared only past the request check: with taps 1 and 2 pending, lookup 1 finds
                  // the counter at 2 and leaves the mark to tap 2. Cleared before the visibility
                  // check, so that a covered screen does not come back with a card still marked.
                  m_list->setBusyRow(-1);
                  if (!isVisible())
                      return;
                  auto* dialog = new OperatorDetailsDialog(qso.callsign, photo, m_context.http(), this);
                  // The logbook tells a photo that did not arrive from an operator without one.
                  dialog->photo()->setUnloadedPicture(CallsignPhotoView::notYetPicture());
                  for (const auto& [label, value] : QsoDisplay::detailRows(qso))
                      dialog->addRow(label, value);
                  dialog->open();
              })
        .onFailed(this, [this, request, qso](const std::exception& error) {
            // A superseded lookup fails silently; its notice would name a callsign the user has
            // already moved on from.
            if (request != m_detailsRequests)
                return;
            m_list->setBusyRow(-1);
            notify(QStringLiteral("Error fetching image for callsign: ") + qso.callsign +
                   QStringLiteral(". Details: ") + failureText(error));
        });
}
