/*
 * Moves the feature switches between memory and the preferences, one boolean key per feature.
 * Loading and saving walk the same kFeatures list, so a feature left out of it would be neither
 * read nor written.
 */
#include "info/feature_switches.h"

#include "platform/preference_keys.h"
#include "platform/preferences.h"

#include <algorithm>

QString FeatureSwitches::key(Feature feature)
{
    return PreferenceKeys::featureEnabled(int(feature));
}

FeatureSwitches FeatureSwitches::load(const Preferences& preferences)
{
    FeatureSwitches switches;
    for (Feature feature : kFeatures)
        switches.set(feature, preferences.getBool(key(feature)).value_or(false));
    return switches;
}

void FeatureSwitches::save(Preferences& preferences) const
{
    for (Feature feature : kFeatures)
        preferences.setBool(key(feature), isOn(feature));
}

bool FeatureSwitches::anyOn() const
{
    return std::ranges::any_of(m_on, [](bool on) { return on; });
}
