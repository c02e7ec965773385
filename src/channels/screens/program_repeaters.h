#pragma once

#include "channels/nearby_repeater.h"
#include "channels/place.h"

class AppContext;
class Screen;

// Asks over the screen which repeaters to program and in which file, then writes the file where
// exports go, showing progress while it works and a notice when it is done.
void programRepeaters(Screen& screen, AppContext& context, const Place& centrePin, RepeaterSource mapSource);
