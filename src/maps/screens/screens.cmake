# The map view and the map screens.
target_sources(vornalix_screens PRIVATE
    maps/screens/kinetic_pan.cpp
    maps/screens/tile_layer.cpp
    maps/screens/marker_layer.cpp
    maps/screens/tile_map_view.cpp
    maps/screens/map_screen.cpp
    maps/screens/repeater_map_screen.cpp
    maps/screens/repeaters_radio_id_screen.cpp
    maps/screens/repeaters_book_screen.cpp
    maps/screens/hackerspaces_screen.cpp
)
