#pragma once

#include "platform/preference_keys.h"

#include <QString>

namespace Foxhunt {

// The ten eggs, each named after where it hides. Their numbers are the ones the Foxhunt page
// shows and the stored flags carry ("easterEgg<N>Found"), so they never change.
enum class Egg {
    // Opening the Foxhunt page itself.
    FoxhuntPage = 1,
    // Saving a callsign in the user settings.
    SavedCallsign,
    // Ten taps on the gear of the Settings tab's title bar.
    SettingsGear,
    // The badge of the club's repeater among the search results.
    ClubRepeater,
    // The paw the News tab shows during the weekend nets.
    WeekendNews,
    // A long press on the Home tab's logo.
    HomeLogo,
    // The badge of the app's maker among the search results.
    Maker,
    // The badge of the Sunday net's operator among the search results.
    SundayNetOperator,
    // A database update once eggs 1 to 8 are found.
    DatabaseUpdate,
    // The final screen, opened at start-up once the first nine are found; a registration finds it.
    Winner,
};

inline constexpr int kEggCount = 10;

constexpr int eggNumber(Egg egg)
{
    return int(egg);
}

// The egg with a number from 1 to kEggCount.
constexpr Egg eggNumbered(int number)
{
    Q_ASSERT(number >= 1 && number <= kEggCount);
    return Egg(number);
}

// The preference that says whether the egg has been found.
inline QString foundKey(Egg egg)
{
    return PreferenceKeys::easterEggFound(eggNumber(egg));
}

} // namespace Foxhunt
