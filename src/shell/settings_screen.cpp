/*
 * Shows the Settings tab as a column of cards and opens what the tapped card stands for. The
 * stored switches decide which cards there are: they are loaded, turned into entries, and each
 * entry gets its look and a tap handler. Screens opened from a card go through one function that
 * reloads the switches on return, so the list is rebuilt each time. The gear in the title bar
 * counts taps separately and leads to a reward screen.
 */
#include "shell/settings_screen.h"

#include "foxhunt/screens/reward_screens.h"
#include "info/screens/appinfo_screen.h"
#include "logbook/screens/logbook_screen.h"
#include "maps/screens/hackerspaces_screen.h"
#include "maps/screens/repeaters_book_screen.h"
#include "maps/screens/repeaters_radio_id_screen.h"
#include "platform/app_context.h"
#include "platform/url_launcher.h"
#include "radiodb/screens/count_screen.h"
#include "radiodb/screens/database_screen.h"
#include "radiodb/screens/export_screen.h"
#include "shell/settingsuser_screen.h"
#include "ui/app_theme.h"
#include "ui/link_card.h"
#include "ui/navigator.h"
#include "ui/plain_label.h"
#include "ui/scroll_column.h"
#include "ui/text_colour.h"
#include "ui/title_bar.h"

#include <QLabel>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The pointers refer to string literals, which last as long as the program, so a look can be
// copied and returned freely.
struct EntryLook {
    const char* icon;
    const char* title;
    const char* subtitle;
};

EntryLook lookOf(SettingsEntry entry)
{
    switch (entry) {
    case SettingsEntry::UserSettings:
        return {"person", "Open User Settings", "Enter your Callsign and enable extra features."};
    case SettingsEntry::DatabasePage:
        return {"storage", "Open Database Page", "Update Database and Test Network Connection."};
    case SettingsEntry::AppInfo:
        return {"info", "Application & Database Info", "View app version, build number and more."};
    case SettingsEntry::ExportDatabases:
        return {"import_export", "Export Databases", "Export Databases for your devices."};
    case SettingsEntry::UsersPerCountry:
        return {"public", "Users per Country", "Show amount of Users per Country."};
    case SettingsEntry::RepeaterMapRadioId:
        return {"cell_tower", "Repeater Map", "Explore RadioID Repeaters on a Map."};
    case SettingsEntry::RepeaterMapRepeaterBook:
        return {"settings_input_antenna", "Repeater Map", "Explore RepeaterBook Repeaters on a Map."};
    case SettingsEntry::HackerspacesMap:
        return {"map", "Hackerspaces Map", "Explore Hackerspaces on a Map."};
    case SettingsEntry::ListenToDmr:
        return {"headphones", "Listen to DMR", "Listen to DMR thru Hoseline."};
    case SettingsEntry::Logbook:
        return {"menu_book", "Logbook", "Log your QSO`s in the logbook."};
    }
    // Reached only by a value outside the enum, since each entry has a case above. Leaving out a
    // default lets the compiler warn when a new entry has no look yet.
    return {};
}

} // namespace

SettingsScreen::SettingsScreen(AppContext& context, Navigator& navigator, QWidget* parent)
    : Screen(QStringLiteral("Settings"), BackArrow::None, parent)
    , m_context(context)
    , m_navigator(navigator)
{
    setObjectName(QStringLiteral("settingsScreen"));
    auto* gear = TitleBar::quietIconButton(QStringLiteral("easterEggGear"), QStringLiteral("settings"),
                                           AppTheme::blueGrey(), QStringLiteral("Gear"));
    connect(gear, &QToolButton::clicked, this, &SettingsScreen::_handleEasterEggTap);
    setTitleBarTrailing(gear);
    // The first load also replaces the plain title given to the base class, which would lack the
    // "Extra" ending when a feature is on.
    _loadFeaturePreferences();
}

// Reads the switches afresh instead of keeping the old copy, because the user settings screen
// changes them in the preferences and not in this object.
void SettingsScreen::_loadFeaturePreferences()
{
    m_switches = FeatureSwitches::load(m_context.preferences());
    _rebuild();
}

void SettingsScreen::_rebuild()
{
    setTitle(settingsTitle(m_switches));
    ScrollColumn* column = scrollingBody();
    // This runs again after each return from an opened screen, so the previous cards have to go
    // before new ones are added.
    column->clear();
    bool headingShown = false;
    for (const SettingsEntry entry : settingsEntries(m_switches)) {
        // The heading goes before the first extra entry only, which relies on settingsEntries()
        // listing the fixed ones first. With only the logbook on, it stands between the third card
        // and the fourth; with no switch on, it is not made at all.
        if (isExtraFeature(entry) && !headingShown) {
            auto* heading = plainLabel(QStringLiteral("Extra Features:"));
            heading->setObjectName(QStringLiteral("extraFeaturesHeading"));
            heading->setFont(AppTheme::font(16));
            heading->setAlignment(Qt::AlignCenter);
            heading->setContentsMargins(0, 12, 0, 4);
            setTextColour(heading, Qt::black);
            column->addWidget(heading);
            headingShown = true;
        }
        const EntryLook look = lookOf(entry);
        auto* card =
            new LinkCard(QLatin1String(look.icon), QLatin1String(look.title), QLatin1String(look.subtitle));
        // The entry is captured by value because the loop variable is gone by the time the card is
        // tapped.
        connect(card, &LinkCard::activated, this, [this, entry] { _open(entry); });
        column->addWidget(card);
    }
}

// Each screen is built at the moment of the tap and handed to the navigator. A new entry needs a
// case here too: the default ignores it silently, and its card would do nothing.
void SettingsScreen::_open(SettingsEntry entry)
{
    switch (entry) {
    case SettingsEntry::UserSettings:
        return _navigateToScreen(new SettingsUserScreen(m_context, m_navigator));
    case SettingsEntry::DatabasePage:
        return _navigateToScreen(new DatabaseScreen(m_context, m_navigator));
    case SettingsEntry::AppInfo:
        return _navigateToScreen(new AppInfoScreen(m_context));
    case SettingsEntry::ExportDatabases:
        return _navigateToScreen(new ExportScreen(m_context));
    case SettingsEntry::UsersPerCountry:
        return _navigateToScreen(new CountScreen());
    case SettingsEntry::Logbook:
        return _navigateToScreen(new LogbookScreen(m_context, m_navigator));
    case SettingsEntry::ListenToDmr:
        // The one entry without a screen of its own: it opens a web address, so there is no return
        // to wait for and no reload.
        return _launchUrl();
    case SettingsEntry::RepeaterMapRadioId:
        return _navigateToScreen(new RepeatersRadioIDScreen(m_context));
    case SettingsEntry::RepeaterMapRepeaterBook:
        return _navigateToScreen(new RepeatersBookScreen(m_context));
    case SettingsEntry::HackerspacesMap:
        return _navigateToScreen(new HackerspacesScreen(m_context));
    default:
        return;
    }
}

// The result the screen hands back is ignored; its coming back is the signal that matters. Passing
// this as the context ties the callback to the life of this page.
void SettingsScreen::_navigateToScreen(Screen* screen)
{
    // Switches changed in the opened screen take effect as soon as the user comes back.
    m_navigator.pushForResult(screen).then(this, [this](const QVariant&) { _loadFeaturePreferences(); });
}

void SettingsScreen::_launchUrl()
{
    UrlLauncher& launcher = m_context.urlLauncher();
    const QUrl hoseline(m_context.config().hoselineUrl);
    // An address the launcher cannot handle is left alone, and the page stays as it is.
    if (launcher.canLaunch(hoseline))
        launcher.launch(hoseline);
}

void SettingsScreen::_handleEasterEggTap()
{
    // With kEggTaps at 10, the first nine taps leave the count at 1 to 9 and return here; the
    // tenth goes on. The count has no time limit and survives a rebuild of the list, but a newly
    // built page starts at 0.
    if (++m_eggTaps < kEggTaps)
        return;
    // Starting over means that another ten taps are needed to open the reward screen again.
    m_eggTaps = 0;
    openRewardScreen(Foxhunt::Egg::SettingsGear, m_context, m_navigator);
    emit easterEggTriggered(Foxhunt::Egg::SettingsGear);
}
