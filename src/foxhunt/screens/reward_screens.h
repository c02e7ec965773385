#pragma once

class AppContext;
class Navigator;

// Opens the reward screen of a found Foxhunt egg (2 to 9) above the current screens; any screen
// that hides an egg calls it.
void openRewardScreen(int egg, AppContext& context, Navigator& navigator);
