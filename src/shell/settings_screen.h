#pragma once

#include "foxhunt/egg.h"
#include "info/feature_switches.h"
#include "shell/settings_menu.h"
#include "ui/screen.h"

class AppContext;
class Navigator;

// The Settings tab: the way to the user settings, the database page and the app info, and to the
// optional features the user has switched on. Foxhunt egg 3 hides behind the gear icon.
class SettingsScreen : public Screen {
    Q_OBJECT
public:
    static constexpr int kEggTaps = 10;

    SettingsScreen(AppContext& context, Navigator& navigator, QWidget* parent = nullptr);

signals:
    void easterEggTriggered(Foxhunt::Egg egg);

private:
    void _loadFeaturePreferences();
    void _rebuild();
    void _handleEasterEggTap();
    void _open(SettingsEntry entry);
    void _navigateToScreen(Screen* screen);
    void _launchUrl();

    AppContext& m_context;
    Navigator& m_navigator;
    FeatureSwitches m_switches;
    int m_eggTaps = 0;
};
