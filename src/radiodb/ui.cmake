# The radio database's screens.
target_sources(vornalix_screens PRIVATE
    radiodb/database_screen.cpp
    radiodb/databasemaint_screen.cpp
    radiodb/databasemaint2_screen.cpp
    radiodb/callsign_photo_view.cpp
    radiodb/entry_details_dialog.cpp
    radiodb/search_result_delegate.cpp
    radiodb/search_result_list.cpp
    radiodb/search_screen.cpp
)
# The stand-in picture for operators without a photo (":/images/radiooperator.png") and the
# drop-down lists' arrow.
qt_add_resources(vornalix_screens vornalix_radiodb_images
    PREFIX /
    BASE ${PROJECT_SOURCE_DIR}/assets
    FILES ${PROJECT_SOURCE_DIR}/assets/images/radiooperator.png
          ${PROJECT_SOURCE_DIR}/assets/images/dropdown_arrow.png)

# Contact-list export and users per country.
target_sources(vornalix_screens PRIVATE
    radiodb/export_screen.cpp
    radiodb/count_screen.cpp
    radiodb/country_count_model.cpp
    radiodb/busy_spinner.cpp
)
