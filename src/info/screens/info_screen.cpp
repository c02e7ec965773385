/*
 * Fetches the table counts and shows them as cards, with m_states switching the body between
 * loading, failure and the card column. The constructor reads the feature switches before the
 * first _fetchCounts(), because _showCounts() uses them to choose the cards. An update button
 * leads to the database screen, and coming back starts the fetch again, so cards are rebuilt
 * rather than edited.
 */
#include "info/screens/info_screen.h"

#include "info/feature_switches.h"
#include "info/screens/count_card_widget.h"
#include "platform/app_context.h"
#include "radiodb/database_helper.h"
#include "radiodb/screens/database_screen.h"
#include "ui/navigator.h"
#include "ui/scroll_column.h"
#include "ui/state_view.h"

InfoScreen::InfoScreen(AppContext& context, Navigator& navigator, QWidget* parent)
    : Screen(QStringLiteral("Database Information"), BackArrow::None, parent)
    , m_context(context)
    , m_navigator(navigator)
    , m_cards(new ScrollColumn)
    , m_states(new StateView(m_cards))
{
    setObjectName(QStringLiteral("infoScreen"));
    m_cards->setObjectName(QStringLiteral("countCards"));
    setBodyContent(m_states);

    // The switches are read once; later fetches by this screen reuse the two stored values.
    const FeatureSwitches switches = FeatureSwitches::load(m_context.preferences());
    m_mapCards = switches.isOn(Feature::RepeaterMaps);
    m_hackerspacesCard = switches.isOn(Feature::HackerspacesMap);
    _fetchCounts();
}

bool InfoScreen::isLoading() const
{
    return m_states->isLoading();
}

void InfoScreen::_fetchCounts()
{
    m_states->showLoading();
    TableCounts::fetchCounts(DatabaseHelper::instance(), m_context.http(), m_context.config())
        .then(this, [this](const DatabaseCounts& counts) { _showCounts(counts); });
}

void InfoScreen::_showCounts(const DatabaseCounts& counts)
{
    // Only missing local counts lead to the failure view; the server's side isn't checked here, so
    // it can't hold the cards back.
    if (!counts.local) {
        m_states->showFailure(QStringLiteral("Unable to load local data."), counts.localFailure);
        return;
    }
    // On a repeated fetch the column still holds the previous cards; without this the new set
    // would be added below them.
    m_cards->clear();
    for (const CountCard& card : TableCounts::countCards(counts, m_mapCards, m_hackerspacesCard)) {
        auto* widget = new CountCardWidget(card);
        connect(widget, &CountCardWidget::updateRequested, this, &InfoScreen::_openDatabaseScreen);
        m_cards->addWidget(widget);
    }
    m_states->showContent();
}

void InfoScreen::_openDatabaseScreen()
{
    // The user may have brought tables up to date there: count both sides again on return.
    m_navigator.pushForResult(new DatabaseScreen(m_context, m_navigator)).then(this, [this](const QVariant&) {
        _fetchCounts();
    });
}
