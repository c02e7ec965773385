/*
 * Joins a tile map, a place drop-down and zoom buttons into one screen, all steering a shared
 * MapController. The constructor shows the first place with its pin and then starts the table
 * query; when the rows arrive, they are stored and the whole marker list is rebuilt. Marker
 * numbers equal indexes into m_placed, which is how a tap finds its row. Choosing a place moves
 * the camera and the pin but reads no rows again.
 */
#include "maps/screens/map_screen.h"

#include "maps/map_rows.h"
#include "maps/screens/tile_map_view.h"
#include "maps/tile_source.h"
#include "platform/app_context.h"
#include "platform/failure_text.h"
#include "platform/url_launcher.h"
#include "radiodb/database_helper.h"
#include "ui/action_button.h"
#include "ui/app_theme.h"
#include "ui/title_drop_down.h"

#include <QGridLayout>
#include <QToolButton>

namespace {

// The values are indexes into the icon list given to TileMapView in the constructor, so both must
// keep the same order.
enum MarkerKind { Repeater, CentrePin };

const QUrl kCopyrightPage(QStringLiteral("https://www.openstreetmap.org/copyright"));

} // namespace

// The setup must hold at least one place, as the first one gives the starting position.
MapScreen::MapScreen(AppContext& context, MapScreenSetup setup, QWidget* parent)
    : Screen(setup.title, BackArrow::Shown, parent)
    , m_context(context)
    , m_setup(std::move(setup))
    , m_tiles(std::make_unique<TileSource>(context.http(), TileSourceSettings::from(context.config())))
    , m_placeList(new TitleDropDown)
{
    setObjectName(QStringLiteral("mapScreen"));
    setBodyWidth(BodyWidth::Full);
    m_map = new TileMapView(m_controller, *m_tiles,
                            {{QStringLiteral("cell_tower"), AppTheme::primaryBlue(), 40},
                             {QStringLiteral("location_on"), AppTheme::red(), 40}});
    // Valid because _updateCenterMarker() adds the placed rows first and in order. The pin's
    // number would be one past the end of m_placed; it is marked as not tappable.
    connect(m_map, &TileMapView::markerActivated, this,
            [this](qsizetype marker) { _showMarkerInfo(m_placed[size_t(marker)].row); });
    connect(m_map, &TileMapView::attributionActivated, this,
            [this] { m_context.urlLauncher().launch(kCopyrightPage); });

    m_placeList->setObjectName(QStringLiteral("placeList"));
    m_placeList->setAccessibleName(QStringLiteral("Place"));
    for (const MapPlace& place : std::as_const(m_setup.places))
        m_placeList->addItem(place.name);
    // activated, not currentTextChanged: choosing the entry already shown brings the map back.
    connect(m_placeList, &QComboBox::textActivated, this, &MapScreen::_onCitySelected);
    setTitleBarTrailing(m_placeList);

    auto* layout = new QGridLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    // The map and the button layouts share cell 0, 0, which is what lays the buttons over the map.
    // The map is added first so that they stack above it.
    layout->addWidget(m_map, 0, 0);
    // A layout, not a widget: a container would lie over the map and swallow every click, drag
    // and wheel turn in its rectangle, not only those on the buttons.
    auto* buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 10, 80);
    buttons->setSpacing(8);
    buttons->addWidget(zoomButton(QStringLiteral("add"), QStringLiteral("zoomInButton")));
    buttons->addWidget(zoomButton(QStringLiteral("remove"), QStringLiteral("zoomOutButton")));
    layout->addLayout(buttons, 0, 0, Qt::AlignRight | Qt::AlignBottom);

    // The place and pin are set before the query starts, so the map is usable while the rows are
    // still loading.
    m_selectedPlace = m_setup.places.first().name;
    m_centre = m_setup.places.first().point;
    m_controller.moveTo(m_centre, MapPlaces::kPlaceZoom);
    _updateCenterMarker();
    _fetchRepeaterData();
}

// Defined here because the header only forward-declares TileSource, and unique_ptr needs the
// complete type to delete it.
MapScreen::~MapScreen() = default;

// The object name also selects the direction: any name other than zoomInButton gives a zoom-out
// button.
QWidget* MapScreen::zoomButton(const QString& icon, const QString& name)
{
    QToolButton* button = floatingIconButton(name, icon, 40);
    button->setAccessibleName(name == QLatin1String("zoomInButton") ? QStringLiteral("Zoom in")
                                                                    : QStringLiteral("Zoom out"));
    connect(button, &QToolButton::clicked, this,
            name == QLatin1String("zoomInButton") ? &MapScreen::_zoomIn : &MapScreen::_zoomOut);
    return button;
}

void MapScreen::_onCitySelected(const QString& place)
{
    const std::optional<GeoPoint> point = MapPlaces::find(m_setup.places, place);
    // An unknown name changes nothing: the place, pin and camera stay as they were.
    if (!point)
        return;
    m_selectedPlace = place;
    m_centre = *point;
    // Brings the drop-down in line when the call did not come from it. Setting the text from code
    // does not emit textActivated, so this cannot call itself again.
    m_placeList->setCurrentText(place);
    m_controller.moveTo(m_centre, MapPlaces::kPlaceZoom);
    _updateCenterMarker();
}

void MapScreen::_zoomIn()
{
    if (m_controller.zoom() < MapCamera::kMaxZoom)
        m_controller.moveTo(m_controller.centre(), m_controller.zoom() + 1);
}

void MapScreen::_zoomOut()
{
    m_controller.moveTo(m_controller.centre(), m_controller.zoom() - 1);
}

void MapScreen::_fetchRepeaterData()
{
    // A missing table leaves the map with its pin alone, as a table without rows, and the notice
    // says why.
    DatabaseHelper::instance()
        .queryAllRows(m_setup.table)
        .then(this, [this](const RowSet& rows) { _addMarkers(rows); })
        .onFailed(this, [this](const std::exception& error) {
            notify(failureMessage(QStringLiteral("Error loading map data: "), error));
        });
}

void MapScreen::_addMarkers(const RowSet& rows)
{
    // Both members are replaced together, since each PlacedRow holds a row number into m_rows.
    m_rows = rows;
    m_placed = MapRows::placedRows(rows);
    _updateCenterMarker();
}

// Always sends the full list, so it serves a moved pin as well as newly loaded rows. Before the
// rows arrive the list holds the pin alone.
void MapScreen::_updateCenterMarker()
{
    QList<MapMarker> markers;
    markers.reserve(qsizetype(m_placed.size()) + 1);
    for (const PlacedRow& placed : m_placed)
        markers.append({placed.point, Repeater, true});
    // Last, so the pin lies above the markers.
    markers.append({m_centre, CentrePin, false});
    m_controller.setMarkers(std::move(markers));
}
