#include "foxhunt/screens/reward_screens.h"

#include <QtGlobal>

void openRewardScreen(int egg, AppContext& context, Navigator& navigator)
{
    Q_UNUSED(egg);
    Q_UNUSED(context);
    Q_UNUSED(navigator);
}
