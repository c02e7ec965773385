target_sources(vornalix_core PRIVATE
    radiodb/radio_schema.cpp
    radiodb/json_table_importer.cpp
    radiodb/database_helper.cpp
    radiodb/database_file_check.cpp
    radiodb/last_update.cpp
)
