#pragma once

#include "maps/screens/map_screen.h"

// The repeaters of a table on the map; a tap on one shows its details.
class RepeaterMapScreen : public MapScreen {
    Q_OBJECT
public:
    RepeaterMapScreen(AppContext& context, const QString& table, QWidget* parent = nullptr);

protected:
    void _showMarkerInfo(qsizetype row) override;
};

// The repeaters that RadioID lists with positions.
class RepeatersRadioIDScreen : public RepeaterMapScreen {
    Q_OBJECT
public:
    explicit RepeatersRadioIDScreen(AppContext& context, QWidget* parent = nullptr);
};

// The repeaters that RepeaterBook lists, which come only with a complete database file.
class RepeatersBookScreen : public RepeaterMapScreen {
    Q_OBJECT
public:
    explicit RepeatersBookScreen(AppContext& context, QWidget* parent = nullptr);
};
