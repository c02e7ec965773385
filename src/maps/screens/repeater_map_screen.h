#pragma once

#include "maps/screens/map_screen.h"

class QPushButton;

// The repeaters of a table on the map; a tap on one shows its details, and a button over the map
// writes the repeaters near the pin as a channel list for a radio.
class RepeaterMapScreen : public MapScreen {
    Q_OBJECT
public:
    RepeaterMapScreen(AppContext& context, const QString& table, QWidget* parent = nullptr);

    void _programRepeaters();

protected:
    void _showMarkerInfo(qsizetype row) override;
};
