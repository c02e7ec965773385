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
