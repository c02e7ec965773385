#pragma once

class Preferences;

namespace Foxhunt {

// Egg 9 is the reward for keeping the database fresh once eggs 1 to 8 are found: due after an
// update when those eight flags are set and egg 9's is not.
bool isEgg9Due(const Preferences& preferences);

} // namespace Foxhunt
