#include "foxhunt/foxhunt_rules.h"

#include "platform/preference_keys.h"
#include "platform/preferences.h"

namespace Foxhunt {

namespace {
bool eggFound(const Preferences& preferences, int egg)
{
    return preferences.getBool(PreferenceKeys::easterEggFound(egg)).value_or(false);
}
} // namespace

bool isEgg9Due(const Preferences& preferences)
{
    for (int egg = 1; egg <= 8; ++egg) {
        if (!eggFound(preferences, egg))
            return false;
    }
    return !eggFound(preferences, 9);
}

} // namespace Foxhunt
