# The map view and the map screens.
