#include "foxhunt/screens/foxhunt_page.h"

#include "foxhunt/screens/easteregg_screen.h"
#include "ui/navigator.h"

#include <QtGlobal>

void openFoxhuntPage(AppContext& context, Navigator& navigator)
{
    navigator.push(new EasterEggScreen(context, navigator));
}

void openWinnersScreen(AppContext& context, Navigator& navigator)
{
    // The winners list comes with the registration.
    Q_UNUSED(context);
    Q_UNUSED(navigator);
}
