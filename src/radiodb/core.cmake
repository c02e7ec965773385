target_sources(vornalix_core PRIVATE
    radiodb/radio_schema.cpp
    radiodb/json_table_importer.cpp
    radiodb/database_helper.cpp
    radiodb/radio_contact_export.cpp
    radiodb/country_counts.cpp
    radiodb/export_filter.cpp
    radiodb/export_filter_sql.cpp
    radiodb/export_selection.cpp
    radiodb/database_file_check.cpp
    radiodb/last_update.cpp
    radiodb/database_download.cpp
    radiodb/database_downloader.cpp
    radiodb/table_updater.cpp
    radiodb/work_file.cpp
    radiodb/database_setup.cpp
    radiodb/callsign_photo.cpp
)
target_sources(vornalix_core PRIVATE
    radiodb/search_result_card.cpp
    radiodb/search_result_model.cpp
    radiodb/entry_details.cpp
    radiodb/entry_lines.cpp
)
# The command-line tool run from the build finds the packaged database there, as the app does.
set_property(SOURCE radiodb/database_setup.cpp APPEND PROPERTY
    COMPILE_DEFINITIONS VORNALIX_BUILD_ASSETS_DIR="${VORNALIX_ASSETS_DIR}")
