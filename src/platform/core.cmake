target_sources(vornalix_core PRIVATE
    platform/app_config.cpp
    platform/app_context.cpp
    platform/atomic_file.cpp
    platform/launch_options.cpp
    platform/preferences.cpp
    platform/http_client.cpp
    platform/http_limits.cpp
    platform/reply_guard.cpp
    platform/url_launcher.cpp
    platform/serial_worker.cpp
    platform/sqlite_store.cpp
    platform/sql_statement.cpp
    platform/row_set.cpp
    platform/row_sink.cpp
    platform/progress_relay.cpp
    platform/html_document.cpp
    platform/json_body.cpp
    platform/loaded_file.cpp
    platform/byte_window.cpp
    platform/compact_string_set.cpp
    platform/store_files.cpp
    platform/long_text.cpp
)

# What only POSIX gives (mapping a file, huge pages, a rename over the target once its bytes are
# on the disk) lives in one file per concern, with a fallback beside it built on Qt alone for
# systems without those calls. VORNALIX_PORTABLE_IO builds the fallback here too, so it stays tested.
if(VORNALIX_PORTABLE_IO)
    set(vornalix_io_flavour portable)
else()
    set(vornalix_io_flavour posix)
endif()
target_sources(vornalix_core PRIVATE
    platform/io/file_replacement_${vornalix_io_flavour}.cpp
    platform/io/huge_pages_${vornalix_io_flavour}.cpp
    platform/io/mapped_file_${vornalix_io_flavour}.cpp
    platform/io/plain_file_${vornalix_io_flavour}.cpp
)
