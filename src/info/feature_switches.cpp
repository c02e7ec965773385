#include "info/feature_switches.h"

#include "platform/preference_keys.h"
#include "platform/preferences.h"

#include <algorithm>

QString FeatureSwitches::key(int feature)
{
    return PreferenceKeys::featureEnabled(feature);
}

FeatureSwitches FeatureSwitches::load(const Preferences& preferences)
{
    FeatureSwitches switches;
    for (int feature = 1; feature <= kCount; ++feature)
        switches.set(feature, preferences.getBool(key(feature)).value_or(false));
    return switches;
}

void FeatureSwitches::save(Preferences& preferences) const
{
    for (int feature = 1; feature <= kCount; ++feature)
        preferences.setBool(key(feature), isOn(feature));
}

bool FeatureSwitches::anyOn() const
{
    return std::ranges::any_of(m_on, [](bool on) { return on; });
}
