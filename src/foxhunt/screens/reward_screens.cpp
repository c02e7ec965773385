/*
 * Picks the screen for an egg and pushes it, settling the winner's egg before the page lookup.
 */
#include "foxhunt/screens/reward_screens.h"

#include "foxhunt/reward_pages.h"
#include "foxhunt/screens/price_screen.h"
#include "foxhunt/screens/reward_screen.h"
#include "platform/app_context.h"
#include "ui/navigator.h"

void openRewardScreen(Foxhunt::Egg egg, AppContext& context, Navigator& navigator)
{
    if (egg == Foxhunt::Egg::Winner)
        return navigator.push(new PriceScreen(context, navigator));
    // The screen keeps its own copy of the page, so this local may end here.
    if (const auto page = Foxhunt::rewardPage(egg, context.config().makerCallsign))
        navigator.push(new RewardScreen(*page, context));
}
