#pragma once

class AppContext;
class Navigator;

// Opens the reward screen of a found Foxhunt egg (2 to 9) above the current screens; any screen
// that hides an egg calls it. The reward screens come with the Foxhunt; until then a found egg
// opens nothing.
void openRewardScreen(int egg, AppContext& context, Navigator& navigator);
