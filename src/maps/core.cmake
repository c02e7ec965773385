# The maps: projection, view sums, the marker index, the controller the screens drive, tile
# fetching, and what the three map screens read from their tables.
target_sources(vornalix_core PRIVATE
    maps/web_mercator.cpp
    maps/map_camera.cpp
    maps/marker_index.cpp
    maps/map_controller.cpp
    maps/tile_source.cpp
    maps/map_places.cpp
    maps/map_rows.cpp
    maps/repeater_details.cpp
    maps/hackerspace_details.cpp
)
