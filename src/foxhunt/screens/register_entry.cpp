/*
 * Creates the registration form and lets it replace the top screen.
 */
#include "foxhunt/screens/register_entry.h"

#include "foxhunt/screens/register_screen.h"
#include "ui/navigator.h"

void openRegisterScreenInPlaceOf(AppContext& context, Navigator& navigator)
{
    navigator.replace(new RegisterScreen(context, navigator));
}
