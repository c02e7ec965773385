#pragma once

#include "foxhunt/egg.h"

class AppContext;
class Navigator;

// Opens the reward screen of a found Foxhunt egg (the winner's is the final screen) above the
// current screens; any screen that hides an egg calls it, and so does the Foxhunt page. The
// Foxhunt page's own egg has no screen besides the page: nothing opens for it.
void openRewardScreen(Foxhunt::Egg egg, AppContext& context, Navigator& navigator);
