/*
 * Fetches the winners once and shows the result as a scrolling list of cards under a picture. The
 * constructor builds the page, wraps it in the state view and then starts the fetch, whose outcome
 * ends in either the cards or a failure text. The state view decides what is visible, so each path
 * has to report to it.
 */
#include "foxhunt/screens/winners_screen.h"

#include "foxhunt/screens/winner_card.h"
#include "platform/app_context.h"
#include "ui/accessibility.h"
#include "ui/app_theme.h"
#include "ui/fitted_picture.h"
#include "ui/plain_label.h"
#include "ui/scroll_column.h"
#include "ui/state_view.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

WinnersScreen::WinnersScreen(AppContext& context, QWidget* parent)
    : Screen(QStringLiteral("Foxhunt Winners"), BackArrow::Shown, parent)
    , m_context(context)
    , m_list(new ScrollColumn)
{
    setObjectName(QStringLiteral("winnersScreen"));
    // The picture stays in place above the list while the cards scroll.
    auto* listPage = new QWidget;
    auto* picture = plainLabel();
    picture->setObjectName(QStringLiteral("winnersPicture"));
    Accessibility::hideDecoration(picture);
    picture->setPixmap(
        fittedPicture(QStringLiteral(":/images/winners.jpg"), QSize(380, 150), devicePixelRatioF()));
    picture->setAlignment(Qt::AlignCenter);
    m_list->setObjectName(QStringLiteral("winnersList"));
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 16, 0, 0);
    listLayout->setSpacing(0);
    listLayout->addWidget(picture);
    listLayout->addWidget(m_list, 1);
    m_states = new StateView(listPage);
    m_states->setEmptyText(QStringLiteral("No winners yet!"));
    m_states->setMessageFont(AppTheme::font(18, true));
    setBodyContent(m_states);

    // Comes last because the fetch uses the state view at once.
    _fetchWinners();
}

bool WinnersScreen::isLoading() const
{
    return m_states->isLoading();
}

void WinnersScreen::_fetchWinners()
{
    m_states->showLoading();
    // The list is parsed on a pool thread; passing the screen as context brings both handlers back
    // to its own thread, where widgets may be touched.
    Foxhunt::fetchWinners(m_context.http(), m_context.config(), this)
        .then(this, [this](const QList<Foxhunt::Winner>& winners) { _showWinners(winners); })
        .onFailed(this, [this] { _showFailure(); });
}

void WinnersScreen::_showWinners(const QList<Foxhunt::Winner>& winners)
{
    m_list->clear();
    for (const Foxhunt::Winner& winner : winners)
        m_list->addWidget(new WinnerCard(winner));
    // A valid but empty list, "[]", is no failure: it passes true here and selects the empty text.
    m_states->showLoaded(winners.isEmpty());
}

void WinnersScreen::_showFailure()
{
    m_states->showFailure(QStringLiteral("Failed to load winners!"));
}
