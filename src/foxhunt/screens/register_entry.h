#pragma once

class AppContext;
class Navigator;

// Puts the winner registration in place of the top screen (the Foxhunt's final screen).
void openRegisterScreenInPlaceOf(AppContext& context, Navigator& navigator);
