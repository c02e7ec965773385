/*
 * Keeps the state of the hunt in the preferences, as one flag for each egg and a separate counter.
 * The counter is stored rather than worked out from the flags, so code that changes a flag must
 * also see to the counter. countEgg does this for a single find, while reset and unlockForWinner
 * write both outright. The remaining functions only read the state or map an egg to its card and
 * hint.
 */
#include "foxhunt/foxhunt_rules.h"

#include "platform/preference_keys.h"
#include "platform/preferences.h"

namespace Foxhunt {

namespace {

// A flag that was never stored counts as not found, so a new installation needs no setup.
bool eggFound(const Preferences& preferences, Egg egg)
{
    return preferences.getBool(foundKey(egg)).value_or(false);
}

int foundCounter(const Preferences& preferences)
{
    return int(preferences.getInt(PreferenceKeys::foundEasterEggs()).value_or(0));
}

} // namespace

Progress readProgress(const Preferences& preferences)
{
    Progress progress;
    progress.found = foundCounter(preferences);
    // Egg numbers start at 1 and the marks at 0: egg 1 goes to marks[0] and egg 10 to marks[9].
    for (int number = 1; number <= kEggCount; ++number)
        progress.marks[size_t(number - 1)] = eggFound(preferences, eggNumbered(number));
    return progress;
}

// Safe to call on every visit, as the flag lets an egg count once. With the counter at 3, a new
// egg makes it 4 and returns true; the same egg again returns false and leaves it at 4.
bool countEgg(Preferences& preferences, Egg egg)
{
    if (eggFound(preferences, egg))
        return false;
    preferences.setInt(PreferenceKeys::foundEasterEggs(), foundCounter(preferences) + 1);
    preferences.setBool(foundKey(egg), true);
    return true;
}

bool isDatabaseUpdateEggDue(const Preferences& preferences)
{
    // Checks the flags of eggs 1 to 8 rather than the counter, because it matters which eggs are
    // found, not how many.
    for (int number = eggNumber(Egg::FoxhuntPage); number < eggNumber(Egg::DatabaseUpdate); ++number) {
        if (!eggFound(preferences, eggNumbered(number)))
            return false;
    }
    return !eggFound(preferences, Egg::DatabaseUpdate);
}

// Egg 1 remains found and eggs 2 to 9 are cleared, which is why the counter restarts at 1 and not
// at 0.
void reset(Preferences& preferences)
{
    preferences.setBool(foundKey(Egg::FoxhuntPage), true);
    for (int number = eggNumber(Egg::SavedCallsign); number <= eggNumber(Egg::DatabaseUpdate); ++number)
        preferences.setBool(foundKey(eggNumbered(number)), false);
    preferences.setInt(PreferenceKeys::foundEasterEggs(), 1);
}

void unlockForWinner(Preferences& preferences)
{
    for (int number = eggNumber(Egg::FoxhuntPage); number <= eggNumber(Egg::DatabaseUpdate); ++number)
        preferences.setBool(foundKey(eggNumbered(number)), true);
    preferences.setInt(PreferenceKeys::foundEasterEggs(), kEggCount);
}

CardTarget cardTarget(Egg egg, bool found)
{
    // The Foxhunt page's own egg: its card has nowhere else to go.
    if (!found || egg == Egg::FoxhuntPage)
        return CardTarget::Nothing;
    // Only found eggs from 2 up get here: 2 to 9 lead to the reward screen, 10 to the price
    // screen.
    return egg == Egg::Winner ? CardTarget::PriceScreen : CardTarget::RewardScreen;
}

// One hint for each egg in the order of the egg numbers, so the hint for egg 4 is at index 3; a
// new order would put hints beside the wrong eggs.
QStringList hints()
{
    return {
        QStringLiteral("You found this page :)"),
        QStringLiteral("Did you save your callsign in the App?"),
        QStringLiteral("Tap the hidden settings button multiple times."),
        QStringLiteral("Maybe a repeater in Holland has a hidden Fox."),
        QStringLiteral("News is more than just news. Especially during the saturday and sunday net."),
        QStringLiteral("Do you like our logo? Shall we hold it?"),
        QStringLiteral("Search for the maker of this app."),
        QStringLiteral("Search for the Operator of the Sunday Net on 204."),
        QStringLiteral("Did you update the database? Full new database, update all or individual."),
        QStringLiteral("Found all 9 Foxes (wow)? Did you restart the App to find number 10 :)"),
    };
}

} // namespace Foxhunt
