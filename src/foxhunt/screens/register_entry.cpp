#include "foxhunt/screens/register_entry.h"

#include <QtGlobal>

// Stands in until the registration screen joins the build.
void openRegisterScreenInPlaceOf(AppContext& context, Navigator& navigator)
{
    Q_UNUSED(context);
    Q_UNUSED(navigator);
}
