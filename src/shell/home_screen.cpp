/*
 * The page stacks a fixed logo over a scrolling column of texts and puts the stored user name in
 * its title once, while it is built. A long press on the logo starts a delayed chain: a timer, a
 * popup in the window, and on a tap of its icon the reward screen followed by a signal. Each link
 * checks or depends on the page still being there, so leaving it breaks the chain. Texts and logo
 * share the size constants, which keep the first paragraph clear of the picture.
 */
#include "shell/home_screen.h"

#include "foxhunt/screens/reward_screens.h"
#include "platform/app_context.h"
#include "platform/preference_keys.h"
#include "platform/preferences.h"
#include "ui/app_theme.h"
#include "ui/icon_popup.h"
#include "ui/long_press_filter.h"
#include "ui/plain_label.h"
#include "ui/scroll_column.h"
#include "ui/text_colour.h"

#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kLogoSize = 150;
constexpr int kLogoTop = 20;

// The label is made without a parent, so the caller has to place it in a layout. Wrapping lets a
// long paragraph follow the width of the column instead of forcing it wider.
QLabel* textLabel(const QString& text, bool bold = false)
{
    auto* label = plainLabel(text);
    label->setFont(AppTheme::font(16, bold));
    label->setWordWrap(true);
    setTextColour(label, Qt::black);
    return label;
}
} // namespace

HomeScreen::HomeScreen(AppContext& context, Navigator& navigator, QWidget* parent)
    : Screen(QString(), BackArrow::None, parent)
    , m_context(context)
    , m_navigator(navigator)
{
    setObjectName(QStringLiteral("homeScreen"));
    // The logo is a layer of its own over the top of the scrolling texts; both share one cell.
    auto* layers = new QGridLayout(body());
    layers->setContentsMargins(0, 0, 0, 0);
    // Of two widgets in one cell the one added later lies on top, so the texts must go in before
    // the logo. In the other order the column would cover the logo and take its presses.
    layers->addWidget(_buildTexts(), 0, 0);
    layers->addWidget(_buildLogo(), 0, 0, Qt::AlignTop | Qt::AlignHCenter);
    _loadUsername();
}

// With a stored name "AB1CD" the title reads "Welcome AB1CD". With none, m_displayName keeps its
// initial words and the title reads "Welcome to our App". It runs only from the constructor, so a
// name changed later appears on the next page built.
void HomeScreen::_loadUsername()
{
    if (const auto name = m_context.preferences().getString(PreferenceKeys::username()))
        m_displayName = *name;
    setTitle(QLatin1String("Welcome ") + m_displayName);
}

QWidget* HomeScreen::_buildLogo()
{
    auto* holder = new QWidget;
    // The holder is 150 wide and 170 high: the upper 20 are an empty margin and the logo fills the
    // square below.
    holder->setFixedSize(kLogoSize, kLogoTop + kLogoSize);
    auto* logo = plainLabel({}, holder);
    logo->setObjectName(QStringLiteral("homeLogo"));
    logo->setAccessibleName(QStringLiteral("Vornalix logo"));
    logo->setGeometry(0, kLogoTop, kLogoSize, kLogoSize);
    QPixmap picture(QStringLiteral(":/images/logo.png"));
    // The picture is scaled in device pixels: at a ratio of 2 it becomes at most 300 by 300, and
    // the ratio set on it afterwards makes it occupy 150 by 150 again. Without that second step it
    // would be drawn twice too large and cut off by the label.
    picture = picture.scaled(QSize(kLogoSize, kLogoSize) * devicePixelRatioF(), Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    picture.setDevicePixelRatio(devicePixelRatioF());
    logo->setPixmap(picture);
    logo->setAlignment(Qt::AlignCenter);
    auto* longPress = new LongPressFilter(logo);
    connect(longPress, &LongPressFilter::longPressed, this, &HomeScreen::_onLogoLongPressed);
    return holder;
}

QWidget* HomeScreen::_buildTexts()
{
    auto* column = new ScrollColumn;
    // The texts begin below the logo and scroll up past it.
    column->addSpacing(kLogoTop + kLogoSize);
    column->addWidget(textLabel(
        QStringLiteral("Explore global radio systems with ease! Search Radio IDs, Callsigns and user "
                       "details across databases like RadioID, Hamvoip, DAPNET, NXDN and Repeaters."),
        true));
    column->addSpacing(8);
    column->addWidget(textLabel(QStringLiteral(
        "Discover repeaters and hackerspaces on interactive maps and join the thrill of fox hunting. Stay "
        "connected with the vibrant amateur radio community through this user-friendly app")));
    column->addSpacing(16);
    column->addWidget(textLabel(QStringLiteral("Key Features:"), true));
    for (const QString& line : {
             QStringLiteral(
                 "🔹 RadioID Database: Find users by Radio ID, Callsign, Name, City, State, or Country."),
             QStringLiteral(
                 "🔹 Hamvoip Database: Find users by Extension, Callsign, Name, City, State, or Country."),
             QStringLiteral("🔹 DAPNET Database: Find users by Callsign, City, State, or Country."),
             QStringLiteral(
                 "🔹 NXDN Database: Find users by NXDN ID, Callsign, Name, City, State, or Country."),
             QStringLiteral("🔹 Repeaters Database: Find repeaters by Callsign, City, State, or Country."),
         })
        column->addWidget(textLabel(line));
    column->addSpacing(16);
    column->addWidget(textLabel(QStringLiteral("Extra Features:"), true));
    for (const QString& line : {
             QStringLiteral("📍 Interactive Maps: Discover repeaters and hackerspaces nearby"),
             QStringLiteral(
                 "🦊 Foxhunt: Get started with the thrill of fox hunting—visit our contact page!"),
             QStringLiteral("🔹 Users per Country Screen: Displays the number of users per country."),
             QStringLiteral("🔹 Logbook: Log your Qso`s and export to adif or csv."),
             QStringLiteral("🔹 Export Database: Export Database for different Devices (Anytone, Pi-Star etc) "
                            "windows/macos only."),
         })
        column->addWidget(textLabel(line));
    column->addSpacing(16);
    column->addWidget(textLabel(QStringLiteral(
        "Switch the extra features on under Settings › Open User Settings. Ideas, corrections or a missing "
        "repeater? Tell us through the Contact tab. 73!")));
    return column;
}

// The delay is read at the moment of the press, so setEggDelay affects later presses and not a
// wait already running.
void HomeScreen::_onLogoLongPressed()
{
    // Each long press schedules its own popup; the timer dies with the page, so a page that has
    // been left shows nothing.
    QTimer::singleShot(m_eggDelay, this, &HomeScreen::_showEasterEggPopup);
}

void HomeScreen::_showEasterEggPopup()
{
    // The page may still exist but be hidden when the wait ends. The popup is then dropped for
    // that press, not postponed.
    if (!isVisible())
        return;
    // The popup is given the window, not the page, as its place. The connection has the page as
    // receiver, so once the page is destroyed a tap on the icon no longer reaches it.
    auto* popup = new IconPopup(QStringLiteral("pets"), AppTheme::red(), 40, window());
    connect(popup, &IconPopup::iconTapped, this, &HomeScreen::_openLogoEgg);
}

void HomeScreen::_openLogoEgg()
{
    // The screen is opened first, so listeners to the signal hear of the egg when openRewardScreen
    // has already returned.
    openRewardScreen(Foxhunt::Egg::HomeLogo, m_context, m_navigator);
    emit easterEggTriggered(Foxhunt::Egg::HomeLogo);
}
