#pragma once

#include "maps/screens/repeater_map_screen.h"

// The repeaters that RadioID lists with positions.
class RepeatersRadioIDScreen : public RepeaterMapScreen {
    Q_OBJECT
public:
    explicit RepeatersRadioIDScreen(AppContext& context, QWidget* parent = nullptr);
};
