#include "foxhunt/screens/foxhunt_page.h"

#include <QtGlobal>

void openFoxhuntPage(AppContext& context, Navigator& navigator)
{
    Q_UNUSED(context);
    Q_UNUSED(navigator);
}
