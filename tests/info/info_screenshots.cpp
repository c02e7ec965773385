// Renders the News and Databases tabs and the application info to PNG files for a look at them
// without a display, served the sample repository by the fixture server:
//   QT_QPA_PLATFORM=offscreen info_screenshots OUTPUT_DIR
#include "info/news_list_model.h"
#include "info/screens/appinfo_screen.h"
#include "info/screens/full_news_dialog.h"
#include "info/screens/info_screen.h"
#include "info/screens/news_card_list.h"
#include "info/screens/news_screen.h"
#include "platform/preference_keys.h"
#include "platform/preferences.h"
#include "shell/main_screen.h"
#include "shell/my_app.h"
#include "support/screenshots.h"
#include "support/test_context.h"
#include "support/test_files.h"
#include "ui/navigator.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

namespace {

// Starts the application window against a local fixture server and saves a PNG of each page, at
// two window sizes. main calls shoot once per size, and shoot builds a new TestContext, fills the
// preferences and routes before the window exists, then visits the pages in turn. waitFor lets a
// page finish loading before save grabs it. The order of visits matters: the pages with content
// come first, then the feeds are dropped and the same tabs are visited again for their empty and
// local-only looks.
const QString kRepo = QStringLiteral(VORNALIX_SAMPLE_REPO_DIR);

void save(QWidget& window, const QString& dir, const QString& name)
{
    // The window below is already dimmed by the dialog.
    auto* dialog = window.findChild<FullNewsDialog*>();
    // findChild also finds a dialog that is hidden, or closed but not yet deleted, so visibility
    // is checked as well.
    saveScreenshot(window, dir, name, dialog && dialog->isVisible() ? dialog : nullptr);
}

QByteArray countsWithDifferences()
{
    QJsonObject counts =
        QJsonDocument::fromJson(readFile(kRepo + QStringLiteral("/main/count.json"))).object();
    // One count goes up and one goes down, so a difference in either direction can be seen. A
    // member missing from the sample would read as 0 and come out as 1234 or -5.
    counts[QStringLiteral("radioid")] = counts[QStringLiteral("radioid")].toInteger() + 1234;
    counts[QStringLiteral("hamvoip")] = counts[QStringLiteral("hamvoip")].toInteger() - 5;
    return QJsonDocument(counts).toJson(QJsonDocument::Compact);
}

void routeSampleRepository(FixtureServer& server)
{
    const QByteArray json = QByteArrayLiteral("application/json; charset=utf-8");
    server.routeFile(QStringLiteral("/repo/main/news.json"), kRepo + QStringLiteral("/main/news.json"), json);
    server.route(QStringLiteral("/repo/main/count.json"), 200, countsWithDifferences(), json);
    server.routeFile(QStringLiteral("/repo/refs/heads/main/release_version"),
                     kRepo + QStringLiteral("/refs/heads/main/release_version"), "text/plain");
    server.routeFile(QStringLiteral("/store"), kRepo + QStringLiteral("/store/details"),
                     "text/html; charset=utf-8");
    // The owner differs between the two paths: the request names vornalix, the file lies under
    // sample.
    server.routeFile(QStringLiteral("/api/repos/vornalix/vornalix-data/commits"),
                     kRepo + QStringLiteral("/api/repos/sample/vornalix-data/commits"), json);
}

template <typename Page> Page* waitFor(QWidget& window)
{
    Page* page = nullptr;
    // The page may not exist yet, so each poll looks it up again. After 20 seconds the run only
    // warns and returns what the last poll found, which may be null.
    if (!QTest::qWaitFor([&] { return (page = window.findChild<Page*>()) && !page->isLoading(); }, 20000))
        qWarning("a page did not finish loading");
    QTest::qWait(50);
    return page;
}

void shoot(int width, int height, const QString& dir)
{
    const QString suffix = QStringLiteral("_%1.png").arg(width);
    TestContext context;
    // The database has to be in place before MyApp is constructed below.
    QFile::copy(QStringLiteral(VORNALIX_PACKAGED_DATABASE),
                context.documentPath(QStringLiteral("radio_database.db")));
    context.preferences().setBool(PreferenceKeys::featureEnabled(1), true);
    context.preferences().setBool(PreferenceKeys::featureEnabled(2), true);
    context.preferences().setString(PreferenceKeys::lastUpdateDateTime(),
                                    QStringLiteral("2026-12-01T18:42:07.512"));
    routeSampleRepository(context.server());

    MyApp window(context.app(), 0);
    window.resize(width, height);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return;
    auto* main = qobject_cast<MainScreen*>(window.navigator().root());

    main->_onItemTapped(2);
    auto* news = waitFor<NewsScreen>(window);
    // A Saturday evening, so the paw shows.
    news->setClock([] { return QDateTime(QDate(2026, 12, 12), QTime(19, 30)); });
    // The first load ran under the real clock, so the page is hidden, shown and awaited again
    // under the fixed one.
    news->hide();
    news->show();
    news = waitFor<NewsScreen>(window);
    save(window, dir, QStringLiteral("news") + suffix);
    // The full text of an item with a link in it.
    NewsCardList* list = news->list();
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        // Takes the first row that has a shortened preview as well as a link, and clicks the
        // middle of that preview.
        if (index.data(NewsListModel::PreviewRole).isValid() &&
            index.data(NewsListModel::NewsRole).toString().contains(QLatin1String("https://"))) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->partRect(row).center());
            break;
        }
    }
    if (!QTest::qWaitFor([&] { return window.findChild<FullNewsDialog*>() != nullptr; }, 5000))
        qWarning("the full news did not open");
    save(window, dir, QStringLiteral("news_full") + suffix);
    if (auto* dialog = window.findChild<FullNewsDialog*>())
        dialog->close();

    main->_onItemTapped(3);
    waitFor<InfoScreen>(window);
    save(window, dir, QStringLiteral("databases") + suffix);

    // From here these feeds drop the connection. Both news paths must go, since the second source
    // would otherwise fill the list.
    context.server().routeDrop(QStringLiteral("/repo/main/count.json"));
    context.server().routeDrop(QStringLiteral("/repo/main/news.json"));
    context.server().routeDrop(QStringLiteral("/service/news"));
    main->_onItemTapped(2);
    waitFor<NewsScreen>(window);
    save(window, dir, QStringLiteral("news_empty") + suffix);
    main->_onItemTapped(3);
    waitFor<InfoScreen>(window);
    save(window, dir, QStringLiteral("databases_local") + suffix);

    // A named zone keeps the printed upload time independent of the machine's own zone.
    auto* info = new AppInfoScreen(context.app(), QTimeZone("Europe/Berlin"));
    window.navigator().push(info);
    // The upload card starts with "Loading" until its answer is in, so its text serves as the
    // signal.
    const auto filled = [info] {
        return !info->cardText(AppInfo::Card::LastUploadTime).startsWith(QLatin1String("Loading"));
    };
    if (!QTest::qWaitFor(filled, 20000))
        qWarning("the application info did not fill in");
    QTest::qWait(50);
    save(window, dir, QStringLiteral("appinfo") + suffix);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString dir = prepareScreenshots(app, argc, argv);
    // A narrow window and a wide one; the width goes into the file name, such as news_412.png.
    shoot(412, 860, dir);
    shoot(1280, 800, dir);
    return 0;
}
