/*
 * Lets the user edit the callsign and switch optional features on or off, with both kept in the
 * preferences. The constructor builds the two cards first and then fills them from the stored
 * values. After that a switch is stored the moment it is toggled, while the callsign is stored
 * only on Save or Return. Saving a callsign also leads to a Foxhunt reward screen.
 */
#include "shell/settingsuser_screen.h"

#include "foxhunt/screens/reward_screens.h"
#include "platform/app_context.h"
#include "platform/preference_keys.h"
#include "platform/preferences.h"
#include "ui/action_button.h"
#include "ui/app_theme.h"
#include "ui/card.h"
#include "ui/field_style.h"
#include "ui/scroll_column.h"
#include "ui/text_colour.h"
#include "ui/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The switches as the screen lists them, with the feature each one turns on.
struct SwitchRow {
    Feature feature;
    const char* label;
};
// The order here is the order on the screen. A feature without a row gets no switch, so a new one
// has to be added here to be reachable from this page.
constexpr SwitchRow kSwitchRows[] = {
    {Feature::ExportDatabases, "Export Feature"}, {Feature::UsersPerCountry, "Users per Country"},
    {Feature::RepeaterMaps, "Repeater Maps"},     {Feature::HackerspacesMap, "Hackerspaces Maps"},
    {Feature::HoselineLink, "Hoseline Link"},     {Feature::Logbook, "Logbook Feature"},
};

QLabel* blackLabel(const QString& text, int size, bool bold)
{
    QLabel* label = textLabel(text, size, Qt::black, bold);
    label->setWordWrap(true);
    return label;
}

// The buttons of the callsign card.
constexpr int kButtonHeight = 50;

} // namespace

SettingsUserScreen::SettingsUserScreen(AppContext& context, Navigator& navigator, QWidget* parent)
    : Screen(QStringLiteral("User Settings"), BackArrow::Shown, parent)
    , m_context(context)
    , m_navigator(navigator)
{
    setObjectName(QStringLiteral("settingsUserScreen"));
    scrollingBody()->addWidget(_buildCallsignCard());
    scrollingBody()->addWidget(_buildFeaturesCard());
    // Has to come after both cards are built, since it writes into the callsign field and the
    // switches they create.
    _loadPreferences();
}

QWidget* SettingsUserScreen::_buildCallsignCard()
{
    // Card::withColumn() sets this pointer to the card's layout, so it can be used only after that
    // call.
    QVBoxLayout* content = nullptr;
    Card* card = Card::withColumn(10, 8, content);
    content->addWidget(blackLabel(QStringLiteral("Enter Your Callsign"), 18, true));
    content->addWidget(
        blackLabel(QStringLiteral("Enter your callsign here. This will be shown on the home screen topbar."),
                   16, false));

    // A label rather than placeholder text: a stored callsign fills the field and would hide it.
    const QString fieldName = QStringLiteral("Enter your Callsign");
    m_callsign = new QLineEdit;
    m_callsign->setObjectName(QStringLiteral("callsignField"));
    m_callsign->setAccessibleName(fieldName);
    m_callsign->setFont(AppTheme::font(16));
    m_callsign->setMinimumHeight(48);
    m_callsign->setStyleSheet(fieldStyle("QLineEdit", {.text = Qt::black,
                                                       .border = AppTheme::outlineGrey(),
                                                       .focus = AppTheme::blueAccent(),
                                                       .problem = AppTheme::red()}));
    // Return in the field takes the same path as the Save button, including the check for an empty
    // callsign.
    connect(m_callsign, &QLineEdit::returnPressed, this, &SettingsUserScreen::_saveUsername);
    QLabel* fieldLabel = textLabel(fieldName, 14, AppTheme::detailText(), false);
    fieldLabel->setObjectName(QStringLiteral("callsignFieldLabel"));
    // The buddy ties the visible label to the field, as the accessible name above does with the
    // same words.
    fieldLabel->setBuddy(m_callsign);
    content->addSpacing(8);
    content->addWidget(fieldLabel);
    content->addSpacing(2);
    content->addWidget(m_callsign);
    content->addSpacing(8);

    auto* save = actionButton(QStringLiteral("saveCallsignButton"), QStringLiteral("Save Callsign"),
                              QStringLiteral("save"), AppTheme::green(), kButtonHeight);
    auto* clear = actionButton(QStringLiteral("clearCallsignButton"), QStringLiteral("Clear Callsign"),
                               QStringLiteral("delete"), AppTheme::redAccent(), kButtonHeight);
    connect(save, &QPushButton::clicked, this, &SettingsUserScreen::_saveUsername);
    connect(clear, &QPushButton::clicked, this, &SettingsUserScreen::_clearName);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // Equal stretch factors share the spare width evenly between the two buttons.
    buttons->addWidget(save, 1);
    buttons->addWidget(clear, 1);
    content->addLayout(buttons);
    return card;
}

QWidget* SettingsUserScreen::_buildFeaturesCard()
{
    QVBoxLayout* content = nullptr;
    Card* card = Card::withColumn(10, 8, content);
    content->setSpacing(0);
    content->addWidget(blackLabel(QStringLiteral("Extra Features:"), 18, true));
    content->addSpacing(4);
    for (const SwitchRow& row : kSwitchRows) {
        auto* toggle = new ToggleSwitch(QLatin1String(row.label));
        // The name is built from the feature's key, not from its label, so rewording a label
        // leaves the object name unchanged.
        toggle->setObjectName(QLatin1String("switch_") + FeatureSwitches::key(row.feature));
        connect(toggle, &ToggleSwitch::toggled, this, [this, feature = row.feature](bool on) {
            // The set has to be updated before it is saved, because the save writes from
            // m_features and does not look at the switches.
            m_features.set(feature, on);
            _saveFeaturePreferences();
        });
        // Kept by feature so that _loadPreferences() can find the switch for each stored state.
        // The map sorts by enum value, which does not affect the order on the screen.
        m_switches[row.feature] = toggle;
        content->addWidget(toggle);
    }
    return card;
}

void SettingsUserScreen::_loadPreferences()
{
    // Without a stored callsign the field simply stays empty.
    if (const auto name = m_context.preferences().getString(PreferenceKeys::username()))
        m_callsign->setText(*name);
    // Loaded in full before the user can toggle anything: a later save starts from this set, so
    // the other features keep their stored state when one is changed.
    m_features = FeatureSwitches::load(m_context.preferences());
    for (const auto& [feature, toggle] : m_switches) {
        // Showing the stored state is not a change by the user: nothing is written back.
        const QSignalBlocker quiet(toggle);
        toggle->setChecked(m_features.isOn(feature));
    }
}

// Runs on each toggle, so there is no save button for the switches. The Settings tab reads the
// stored values again when this screen closes.
void SettingsUserScreen::_saveFeaturePreferences()
{
    m_features.save(m_context.preferences());
}

// Spaces around the callsign are dropped before it is checked and stored: "  N0CALL " becomes
// "N0CALL". Input of spaces alone counts as empty, so it brings up the message and leaves an
// earlier callsign stored. Nothing else about the format is checked.
void SettingsUserScreen::_saveUsername()
{
    const QString callsign = m_callsign->text().trimmed();
    if (callsign.isEmpty()) {
        notify(QStringLiteral("Please enter a valid Callsign"));
        return;
    }
    m_context.preferences().setString(PreferenceKeys::username(), callsign);
    notify(QStringLiteral("Callsign saved!"));
    // Every successful save opens the egg's reward screen, which records the find.
    openRewardScreen(Foxhunt::Egg::SavedCallsign, m_context, m_navigator);
    // Sent last, when the callsign is stored and the reward screen has been requested; an empty
    // input never gets this far.
    emit easterEggTriggered(Foxhunt::Egg::SavedCallsign);
}

// Takes effect at once, without a press on Save. The key is removed rather than set to an empty
// text, so the next load finds no callsign, just as before the first save.
void SettingsUserScreen::_clearName()
{
    m_callsign->clear();
    m_context.preferences().remove(PreferenceKeys::username());
    notify(QStringLiteral("Callsign cleared!"));
}
