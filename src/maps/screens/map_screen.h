#pragma once

#include "maps/map_controller.h"
#include "maps/map_places.h"
#include "maps/map_rows.h"
#include "platform/row_set.h"
#include "ui/screen.h"

#include <memory>

class AppContext;
class TileMapView;
class TileSource;
class TitleDropDown;

// What tells one map screen from another: its title, the table it shows and its places.
struct MapScreenSetup {
    QString title;
    QString table;
    QList<MapPlace> places;
};

// A map of one table's rows: a place drop-down in the title bar, the map with a marker per row
// that has a position and a red pin on the chosen place, and two zoom buttons. The rows are read
// once per opening; a tap on a marker hands its row to the screen that knows how to show it.
class MapScreen : public Screen {
    Q_OBJECT
public:
    MapScreen(AppContext& context, MapScreenSetup setup, QWidget* parent = nullptr);
    ~MapScreen() override;

    MapController& controller() { return m_controller; }
    QString selectedPlace() const { return m_selectedPlace; }
    // Where the red pin stands: the chosen place.
    GeoPoint centrePin() const { return m_centre; }
    QString table() const { return m_setup.table; }
    // The rows shown on the map, in marker order.
    const RowSet& rows() const { return m_rows; }
    qsizetype markerCount() const { return qsizetype(m_placed.size()); }

    void _onCitySelected(const QString& place);
    void _zoomIn();
    void _zoomOut();

protected:
    AppContext& context() const { return m_context; }
    // Shows the details of one row of rows().
    virtual void _showMarkerInfo(qsizetype row) = 0;

private:
    void _fetchRepeaterData();
    void _addMarkers(const RowSet& rows);
    void _updateCenterMarker();
    QWidget* zoomButton(const QString& icon, const QString& name);

    AppContext& m_context;
    MapScreenSetup m_setup;
    MapController m_controller;
    std::unique_ptr<TileSource> m_tiles;
    TileMapView* m_map;
    TitleDropDown* m_placeList;
    QString m_selectedPlace;
    GeoPoint m_centre;
    RowSet m_rows;
    std::vector<PlacedRow> m_placed;
};
