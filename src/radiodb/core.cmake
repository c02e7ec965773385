target_sources(vornalix_core PRIVATE
    radiodb/table_catalogue.cpp
    radiodb/radio_schema.cpp
    radiodb/json_table_importer.cpp
    radiodb/database_helper.cpp
    radiodb/contact_list_reads.cpp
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
    radiodb/radio_database_maintenance.cpp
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
# Relative, never absolute: the same executable finds its files in the build tree and installed.
set_property(SOURCE radiodb/database_setup.cpp APPEND PROPERTY
    COMPILE_DEFINITIONS VORNALIX_ASSETS_FROM_BINDIR="${VORNALIX_ASSETS_FROM_BINDIR}")
