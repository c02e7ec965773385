#pragma once

#include "foxhunt/egg.h"
#include "info/news.h"
#include "ui/screen.h"

#include <QDateTime>
#include <functional>

class AppContext;
class Navigator;
class NewsCardList;
class NewsListModel;
class QToolButton;
class StateView;

// The News tab: the makers' news as cards, urgent first, fetched each time the tab is shown. At
// weekend hours a paw in the title bar leads to Foxhunt egg 5.
class NewsScreen : public Screen {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    NewsScreen(AppContext& context, Navigator& navigator, QWidget* parent = nullptr);

    // The local time the paw and the no-news card's date are taken from (the device's by default).
    void setClock(Clock clock) { m_clock = std::move(clock); }

    bool isLoading() const;
    QToolButton* paw() const { return m_paw; }
    NewsCardList* list() const { return m_list; }

signals:
    void easterEggTriggered(Foxhunt::Egg egg);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void _fetchNews();
    void _showNews(const QList<NewsItem>& items);
    void _showFailure();
    void _showFullNews(const QString& news);
    void _launchURL(const QString& address);
    void _openEasterEgg();

    AppContext& m_context;
    Navigator& m_navigator;
    Clock m_clock = &QDateTime::currentDateTime;
    // Each fetch is numbered; only the latest one shows its result.
    int m_fetch = 0;
    NewsListModel* m_model;
    NewsCardList* m_list;
    StateView* m_states;
    QToolButton* m_paw;
};
