#include "info/screens/news_screen.h"

#include "foxhunt/screens/reward_screens.h"
#include "info/news_list_model.h"
#include "info/screens/full_news_dialog.h"
#include "info/screens/news_card_list.h"
#include "platform/app_context.h"
#include "platform/failure_text.h"
#include "platform/url_launcher.h"
#include "ui/action_button.h"
#include "ui/app_theme.h"
#include "ui/state_view.h"

#include <QShowEvent>
#include <QToolButton>
#include <QUrl>

NewsScreen::NewsScreen(AppContext& context, Navigator& navigator, QWidget* parent)
    : Screen(QStringLiteral("Vornalix News"), BackArrow::None, parent)
    , m_context(context)
    , m_navigator(navigator)
    , m_model(new NewsListModel(this))
    , m_list(new NewsCardList)
    , m_states(new StateView(m_list))
    , m_paw(iconButton(QStringLiteral("easterEggPaw"), QStringLiteral("pets"), QColor(0xFF, 0xEB, 0x3B), 18))
{
    setObjectName(QStringLiteral("newsScreen"));
    m_paw->setFixedSize(18 + 2 * 8, AppTheme::kTitleBarHeight);
    // Named for what it shows, and no more: the paw is meant to be found, not advertised.
    m_paw->setAccessibleName(QStringLiteral("Paw"));
    m_paw->hide();
    connect(m_paw, &QToolButton::clicked, this, &NewsScreen::_openEasterEgg);
    setTitleBarTrailing(m_paw);

    m_list->setObjectName(QStringLiteral("newsList"));
    m_list->setAccessibleName(QStringLiteral("News"));
    m_list->setModel(m_model);
    connect(m_list, &NewsCardList::linkActivated, this, &NewsScreen::_launchURL);
    connect(m_list, &NewsCardList::readMoreRequested, this,
            [this](int row) { _showFullNews(m_model->item(row).news); });
    setBodyContent(m_states);
}

bool NewsScreen::isLoading() const
{
    return m_states->isLoading();
}

void NewsScreen::showEvent(QShowEvent* event)
{
    Screen::showEvent(event);
    // The tab's page is built when shown; a showing of the same page fetches afresh as well.
    if (!event->spontaneous())
        _fetchNews();
}

void NewsScreen::_fetchNews()
{
    m_paw->setVisible(NewsFeed::isEasterEggTime(m_clock()));
    m_states->showLoading();
    const int fetch = ++m_fetch;
    // One continuation for success and failure: it runs only once the fetch has ended with one,
    // never for a fetch cancelled at quit.
    NewsFeed::fetchNews(m_context.http(), m_context.config())
        .then(this, [this, fetch](const QFuture<QList<NewsItem>>& done) {
            if (fetch != m_fetch)
                return;
            try {
                _showNews(done.result());
            } catch (const std::exception&) {
                _showFailure();
            }
        });
}

void NewsScreen::_showNews(const QList<NewsItem>& items)
{
    m_model->setItems(items.isEmpty() ? QList<NewsItem>{NewsFeed::noNewsItem(m_clock().date())} : items);
    m_states->showContent();
}

void NewsScreen::_showFailure()
{
    m_states->showFailure(QStringLiteral("Error loading news."));
}

void NewsScreen::_showFullNews(const QString& news)
{
    auto* dialog = new FullNewsDialog(news, this);
    connect(dialog, &FullNewsDialog::linkActivated, this, &NewsScreen::_launchURL);
    dialog->open();
}

void NewsScreen::_launchURL(const QString& address)
{
    // An address the platform cannot open is left alone without a word.
    UrlLauncher& launcher = m_context.urlLauncher();
    const QUrl url(address);
    if (launcher.canLaunch(url))
        launcher.launch(url);
}

void NewsScreen::_openEasterEgg()
{
    // The reward screen records the find; this screen stores nothing.
    openRewardScreen(Foxhunt::Egg::WeekendNews, m_context, m_navigator);
    emit easterEggTriggered(Foxhunt::Egg::WeekendNews);
}
