/*
 * Creates the requested screen and pushes it, so that callers need neither the screen classes nor
 * their headers.
 */
#include "foxhunt/screens/foxhunt_page.h"

#include "foxhunt/screens/easteregg_screen.h"
#include "foxhunt/screens/winners_screen.h"
#include "ui/navigator.h"

void openFoxhuntPage(AppContext& context, Navigator& navigator)
{
    navigator.push(new EasterEggScreen(context, navigator));
}

void openWinnersScreen(AppContext& context, Navigator& navigator)
{
    navigator.push(new WinnersScreen(context));
}
