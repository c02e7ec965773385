#pragma once

class AppContext;
class Navigator;

// Opens the Foxhunt page above the current screens; the page counts egg 1 when it opens. The
// Contact tab's paw is its way in.
void openFoxhuntPage(AppContext& context, Navigator& navigator);

// Opens the list of the Foxhunt's winners above the current screens.
void openWinnersScreen(AppContext& context, Navigator& navigator);
