#include "foxhunt/screens/winners_screen.h"

#include "foxhunt/screens/winner_card.h"
#include "platform/app_context.h"
#include "ui/busy_spinner.h"
#include "ui/plain_label.h"
#include "ui/scroll_column.h"
#include "ui/text_colour.h"

#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

enum Page { Loading, List, Empty, Failed };

QLabel* centredText(const QString& objectName, const QString& text)
{
    QLabel* label = textLabel(text, 18, Qt::white, true);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

WinnersScreen::WinnersScreen(AppContext& context, QWidget* parent)
    : Screen(QStringLiteral("Foxhunt Winners"), BackArrow::Shown, parent)
    , m_context(context)
    , m_pages(new QStackedWidget)
    , m_spinner(new BusySpinner)
    , m_list(new ScrollColumn)
{
    setObjectName(QStringLiteral("winnersScreen"));
    m_spinner->setObjectName(QStringLiteral("winnersSpinner"));
    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(m_spinner, 0, Qt::AlignCenter);

    // The picture stays in place above the list while the cards scroll.
    auto* listPage = new QWidget;
    auto* picture = plainLabel();
    picture->setObjectName(QStringLiteral("winnersPicture"));
    picture->setPixmap(QPixmap(QStringLiteral(":/images/winners.jpg")));
    picture->setAlignment(Qt::AlignCenter);
    m_list->setObjectName(QStringLiteral("winnersList"));
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 16, 0, 0);
    listLayout->setSpacing(0);
    listLayout->addWidget(picture);
    listLayout->addWidget(m_list, 1);

    m_pages->insertWidget(Loading, loading);
    m_pages->insertWidget(List, listPage);
    m_pages->insertWidget(Empty,
                          centredText(QStringLiteral("winnersEmpty"), QStringLiteral("No winners yet!")));
    m_pages->insertWidget(
        Failed, centredText(QStringLiteral("winnersFailure"), QStringLiteral("Failed to load winners!")));

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    _fetchWinners();
}

bool WinnersScreen::isLoading() const
{
    return m_pages->currentIndex() == Loading;
}

void WinnersScreen::_fetchWinners()
{
    m_pages->setCurrentIndex(Loading);
    Foxhunt::fetchWinners(m_context.http(), m_context.config(), this)
        .then(this, [this](const QList<Foxhunt::Winner>& winners) { _showWinners(winners); })
        .onFailed(this, [this] { _showFailure(); });
}

void WinnersScreen::_showWinners(const QList<Foxhunt::Winner>& winners)
{
    if (winners.isEmpty()) {
        m_pages->setCurrentIndex(Empty);
        return;
    }
    m_list->clear();
    for (const Foxhunt::Winner& winner : winners)
        m_list->addWidget(new WinnerCard(winner));
    m_pages->setCurrentIndex(List);
}

void WinnersScreen::_showFailure()
{
    m_pages->setCurrentIndex(Failed);
}
