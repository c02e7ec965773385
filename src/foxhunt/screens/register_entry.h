#pragma once

class AppContext;
class Navigator;

// Puts the winner registration in the place of the top screen (the Foxhunt's final screen), so
// that leaving the registration never returns to it.
void openRegisterScreenInPlaceOf(AppContext& context, Navigator& navigator);
