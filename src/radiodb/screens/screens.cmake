# The radio database's screens: database page, maintenance, search and details, export and
# users per country.
target_sources(vornalix_screens PRIVATE
    radiodb/screens/callsign_photo_view.cpp
    radiodb/screens/count_screen.cpp
    radiodb/screens/country_count_model.cpp
    radiodb/screens/database_screen.cpp
    radiodb/screens/databasemaint_screen.cpp
    radiodb/screens/databasemaint2_screen.cpp
    radiodb/screens/export_filter_dialog.cpp
    radiodb/screens/export_screen.cpp
    radiodb/screens/operator_details_dialog.cpp
    radiodb/screens/search_result_delegate.cpp
    radiodb/screens/search_result_list.cpp
    radiodb/screens/search_screen.cpp
)
# The stand-in pictures for operators without a photo (":/images/radiooperator.png") and for a
# photo that did not load (":/images/not-yet.png"), and the drop-down lists' arrow.
qt_add_resources(vornalix_screens vornalix_radiodb_images
    PREFIX /
    BASE ${PROJECT_SOURCE_DIR}/assets
    FILES ${PROJECT_SOURCE_DIR}/assets/images/radiooperator.png
          ${PROJECT_SOURCE_DIR}/assets/images/not-yet.png
          ${PROJECT_SOURCE_DIR}/assets/images/dropdown_arrow.png)
