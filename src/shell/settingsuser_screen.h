#pragma once

#include "foxhunt/egg.h"
#include "info/feature_switches.h"
#include "ui/screen.h"

#include <map>

class AppContext;
class Navigator;
class QLineEdit;
class ToggleSwitch;

// The user settings: the callsign shown on the Home tab (saving it is Foxhunt egg 2) and the six
// switches of the optional features.
class SettingsUserScreen : public Screen {
    Q_OBJECT
public:
    SettingsUserScreen(AppContext& context, Navigator& navigator, QWidget* parent = nullptr);

signals:
    void easterEggTriggered(Foxhunt::Egg egg);

private:
    void _loadPreferences();
    void _saveFeaturePreferences();
    void _saveUsername();
    void _clearName();
    QWidget* _buildCallsignCard();
    QWidget* _buildFeaturesCard();

    AppContext& m_context;
    Navigator& m_navigator;
    FeatureSwitches m_features;
    QLineEdit* m_callsign = nullptr;
    std::map<Feature, ToggleSwitch*> m_switches;
};
