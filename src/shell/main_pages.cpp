/*
 * A tab's position is the only link between its label and its page: one function lists the labels
 * and icons, the other builds the page for an index.
 */
#include "shell/main_pages.h"

#include "contact/screens/contact_screen.h"
#include "info/screens/info_screen.h"
#include "info/screens/news_screen.h"
#include "radiodb/screens/search_screen.h"
#include "shell/home_screen.h"
#include "shell/settings_screen.h"

// The values run from 0 for Home to 5 for Contact and must follow the order of the list in
// mainTabs. A tab moved in one place only would open another tab's page.
enum MainPage { Home, Search, News, Databases, Settings, Contact };

QList<BottomNavigationBar::Item> mainTabs()
{
    return {
        {QStringLiteral("Home"), QStringLiteral("home")},
        {QStringLiteral("Search"), QStringLiteral("search")},
        {QStringLiteral("News"), QStringLiteral("newspaper")},
        {QStringLiteral("Databases"), QStringLiteral("storage")},
        {QStringLiteral("Settings"), QStringLiteral("home_repair_service")},
        {QStringLiteral("Contact"), QStringLiteral("forum")},
    };
}

// Each call builds a new page without a parent, so the caller must take it over. An index outside
// 0 to 5 gives null.
QWidget* createMainPage(int index, AppContext& context, Navigator& navigator)
{
    switch (index) {
    case Home:
        return new HomeScreen(context, navigator);
    case Settings:
        return new SettingsScreen(context, navigator);
    case Search:
        return new SearchScreen(context, navigator);
    case News:
        return new NewsScreen(context, navigator);
    case Databases:
        return new InfoScreen(context, navigator);
    case Contact:
        return new ContactScreen(context, navigator);
    default:
        return nullptr;
    }
}
