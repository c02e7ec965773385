#pragma once

#include "foxhunt/egg.h"

#include <QString>
#include <QStringList>
#include <array>

class Preferences;

// The Foxhunt's shared state and rules: ten eggs hidden in the app, one found counter and a flag
// per egg in the preferences. Screens show and trigger; the counting lives here.
namespace Foxhunt {

// What the preferences say: the counter as stored (which need not equal the flags that are set)
// and each egg's flag; marks[0] is egg 1.
struct Progress {
    int found = 0;
    std::array<bool, kEggCount> marks{};

    bool isFound(Egg egg) const { return marks[size_t(eggNumber(egg) - 1)]; }
};

Progress readProgress(const Preferences& preferences);

// The counting rule of eggs 1 to 9: the first time an egg is found the counter goes up by one and
// its flag is set; later finds change nothing. True when this find counted.
bool countEgg(Preferences& preferences, Egg egg);

// The database egg is the reward for keeping the database fresh once eggs 1 to 8 are found: due
// after an update when those eight flags are set and its own is not.
bool isDatabaseUpdateEggDue(const Preferences& preferences);

// Starts the hunt again: egg 1 (the Foxhunt page itself) found, eggs 2 to 9 not, the counter at
// 1. Egg 10 keeps its flag: it was won by a registration, which a reset does not undo.
void reset(Preferences& preferences);

// Marks everything a known winner has found: eggs 1 to 9 and the counter at 10. Egg 10's flag is
// left to the registration itself.
void unlockForWinner(Preferences& preferences);

// What a tap on an egg's card of the Foxhunt page opens.
enum class CardTarget { Nothing, RewardScreen, PriceScreen };
CardTarget cardTarget(Egg egg, bool found);

// The hint of each egg, in egg order.
QStringList hints();

} // namespace Foxhunt
