/*
 * Counts table rows on two sides at once and draws them as cards, redrawing as each side ends.
 * Every round starts in _fetchCounts, which resets the shared m_counts and m_server; the two
 * continuations fill these in either order, and _showCounts rebuilds the whole column from them.
 * Local counts are required for any card, server counts are optional. Coming back from the
 * database page starts a new round.
 */
#include "info/screens/info_screen.h"

#include "info/feature_switches.h"
#include "info/screens/count_card_widget.h"
#include "platform/app_context.h"
#include "platform/failure_text.h"
#include "platform/future_result.h"
#include "radiodb/database_helper.h"
#include "radiodb/screens/database_screen.h"
#include "ui/app_theme.h"
#include "ui/busy_spinner.h"
#include "ui/navigator.h"
#include "ui/scroll_column.h"
#include "ui/state_view.h"
#include "ui/text_colour.h"

#include <QHBoxLayout>
#include <QLabel>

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

    // Read once per screen, so a switch changed later takes effect when the screen is built anew.
    // Both flags must be set before the fetch, whose continuations draw with them.
    const FeatureSwitches switches = FeatureSwitches::load(m_context.preferences());
    m_mapCards = switches.isOn(Feature::RepeaterMaps);
    m_hackerspacesCard = switches.isOn(Feature::HackerspacesMap);
    _fetchCounts();
}

// The state view only tells about the local side: cards can already be on show while the server is
// still awaited.
bool InfoScreen::isLoading() const
{
    return m_states->isLoading() || m_server == ServerCounts::Awaited;
}

void InfoScreen::_fetchCounts()
{
    // Both continuations keep this number and return before touching any member once it is
    // outdated: an answer from round 1 that arrives in round 2 cannot mix old counts into the new
    // ones.
    const quint64 round = ++m_round;
    m_counts = {};
    m_server = ServerCounts::Awaited;
    m_states->showLoading();
    // The local counts take a moment, the server's may take long or never come: each side shows
    // as it comes rather than the slower one holding up both. Each is awaited however it ends,
    // also without a value (the client going away with the app while the request is under way).
    QList<QFuture<CountMap>> local{TableCounts::fetchLocalCounts(DatabaseHelper::instance())};
    // whenAll hands over the ended future even when it failed or was cancelled, and finishedResult
    // then yields the value or throws. Passing this as context runs the continuation on the
    // screen's thread, where widgets may be changed.
    QtFuture::whenAll(local.begin(), local.end())
        .then(this, [this, round](const QList<QFuture<CountMap>>& ended) {
            if (round != m_round)
                return;
            try {
                m_counts.local = finishedResult(ended.first());
            } catch (const std::exception& error) {
                m_counts.localFailure = failureText(error);
            }
            _showCounts(m_counts);
        });
    QList<QFuture<CountMap>> server{TableCounts::fetchServerCounts(m_context.http(), m_context.config())};
    QtFuture::whenAll(server.begin(), server.end())
        .then(this, [this, round](const QList<QFuture<CountMap>>& ended) {
            if (round != m_round)
                return;
            try {
                m_counts.server = finishedResult(ended.first());
                m_server = ServerCounts::Known;
            } catch (const std::exception&) {
                m_server = ServerCounts::Failed;
            }
            // Without local counts _showCounts would report a failure. If they are still on their
            // way, the loading view must stay, and their own continuation will draw with the
            // server result stored above; if they failed, that failure is already on show.
            if (m_counts.local)
                _showCounts(m_counts);
        });
}

void InfoScreen::_showCounts(const DatabaseCounts& counts)
{
    if (!counts.local) {
        m_states->showFailure(QStringLiteral("Unable to load local data."), counts.localFailure);
        return;
    }
    // A round can draw twice, once for each side, so the earlier cards and line go first or they
    // would appear double.
    m_cards->clear();
    if (QWidget* line = serverCountsLine())
        m_cards->addWidget(line);
    for (const CountCard& card : TableCounts::countCards(counts, m_mapCards, m_hackerspacesCard)) {
        auto* widget = new CountCardWidget(card);
        connect(widget, &CountCardWidget::updateRequested, this, &InfoScreen::_openDatabaseScreen);
        m_cards->addWidget(widget);
    }
    m_states->showContent();
}

// Returns null when the server counts are known and the cards speak for themselves. Otherwise the
// new line has no parent yet, so the caller has to place it.
QWidget* InfoScreen::serverCountsLine() const
{
    if (m_server == ServerCounts::Known)
        return nullptr;
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("serverCountsLine"));
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    const bool awaited = m_server == ServerCounts::Awaited;
    if (awaited)
        layout->addWidget(new BusySpinner(AppTheme::darkText(), 20), 0, Qt::AlignVCenter);
    auto* words = textLabel(awaited ? QStringLiteral("Loading server counts...")
                                    : QStringLiteral("Server counts could not be loaded."),
                            16, AppTheme::darkText(), true);
    words->setObjectName(QStringLiteral("serverCountsState"));
    words->setWordWrap(true);
    layout->addWidget(words, 1);
    return line;
}

// The page's result is ignored and the recount runs however the page was left. If a round was
// still under way, the new one outdates it.
void InfoScreen::_openDatabaseScreen()
{
    // The user may have brought tables up to date there: count both sides again on return.
    m_navigator.pushForResult(new DatabaseScreen(m_context, m_navigator)).then(this, [this](const QVariant&) {
        _fetchCounts();
    });
}
