#pragma once

#include "maps/screens/repeater_map_screen.h"

// The repeaters that RepeaterBook lists, which come only with a complete database file.
class RepeatersBookScreen : public RepeaterMapScreen {
    Q_OBJECT
public:
    explicit RepeatersBookScreen(AppContext& context, QWidget* parent = nullptr);
};
