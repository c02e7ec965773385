#pragma once

#include "maps/screens/map_screen.h"

struct HackerspaceLine;

// The hackerspaces on the map; a tap on one shows how to reach it by mail, wiki or web site.
class HackerspacesScreen : public MapScreen {
    Q_OBJECT
public:
    explicit HackerspacesScreen(AppContext& context, QWidget* parent = nullptr);

protected:
    void _showMarkerInfo(qsizetype row) override;

private:
    void openLink(const HackerspaceLine& line);
};
