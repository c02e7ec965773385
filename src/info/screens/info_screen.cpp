#include "info/screens/info_screen.h"

#include "info/feature_switches.h"
#include "info/screens/count_card_widget.h"
#include "platform/app_context.h"
#include "radiodb/database_helper.h"
#include "radiodb/screens/database_screen.h"
#include "ui/busy_spinner.h"
#include "ui/navigator.h"
#include "ui/scroll_column.h"
#include "ui/text_colour.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
enum Page { Loading, Cards, Failed };
} // namespace

InfoScreen::InfoScreen(AppContext& context, Navigator& navigator, QWidget* parent)
    : Screen(QStringLiteral("Database Information"), BackArrow::None, parent)
    , m_context(context)
    , m_navigator(navigator)
    , m_pages(new QStackedWidget)
    , m_spinner(new BusySpinner)
    , m_cards(new ScrollColumn)
    , m_failure(textLabel(QStringLiteral("Unable to load local data."), 16, Qt::white))
{
    setObjectName(QStringLiteral("infoScreen"));
    m_spinner->setObjectName(QStringLiteral("countsSpinner"));
    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_cards->setObjectName(QStringLiteral("countCards"));
    m_failure->setObjectName(QStringLiteral("countsFailure"));
    m_failure->setAlignment(Qt::AlignCenter);
    m_pages->insertWidget(Loading, loading);
    m_pages->insertWidget(Cards, m_cards);
    m_pages->insertWidget(Failed, m_failure);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    const FeatureSwitches switches = FeatureSwitches::load(m_context.preferences());
    m_mapCards = switches.isOn(1);
    m_hackerspacesCard = switches.isOn(2);
    _fetchCounts();
}

bool InfoScreen::isLoading() const
{
    return m_pages->currentIndex() == Loading;
}

void InfoScreen::_fetchCounts()
{
    m_pages->setCurrentIndex(Loading);
    TableCounts::fetchCounts(DatabaseHelper::instance(), m_context.http(), m_context.config())
        .then(this, [this](const DatabaseCounts& counts) { _showCounts(counts); });
}

void InfoScreen::_showCounts(const DatabaseCounts& counts)
{
    if (!counts.local) {
        m_pages->setCurrentIndex(Failed);
        return;
    }
    m_cards->clear();
    for (const CountCard& card : TableCounts::countCards(counts, m_mapCards, m_hackerspacesCard)) {
        auto* widget = new CountCardWidget(card);
        connect(widget, &CountCardWidget::updateRequested, this, &InfoScreen::_openDatabaseScreen);
        m_cards->addWidget(widget);
    }
    m_pages->setCurrentIndex(Cards);
}

void InfoScreen::_openDatabaseScreen()
{
    // The user may have brought tables up to date there: count both sides again on return.
    m_navigator.pushForResult(new DatabaseScreen(m_context, m_navigator)).then(this, [this](const QVariant&) {
        _fetchCounts();
    });
}
