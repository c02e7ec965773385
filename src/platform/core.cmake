target_sources(vornalix_core PRIVATE
    platform/app_config.cpp
    platform/app_context.cpp
    platform/atomic_file.cpp
    platform/launch_options.cpp
    platform/preferences.cpp
    platform/http_client.cpp
    platform/url_launcher.cpp
    platform/serial_worker.cpp
    platform/sqlite_store.cpp
    platform/sql_statement.cpp
    platform/row_set.cpp
    platform/row_sink.cpp
    platform/progress_relay.cpp
    platform/html_document.cpp
    platform/html_nesting.cpp
    platform/mapped_file.cpp
)
