#pragma once

class AppContext;
class Navigator;

// Opens the reward screen of a found Foxhunt egg (2 to 9, and 10 for the final screen) above the
// current screens; any screen that hides an egg calls it, and so does the Foxhunt page.
void openRewardScreen(int egg, AppContext& context, Navigator& navigator);
