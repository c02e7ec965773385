target_sources(vornalix_core PRIVATE
    info/feature_switches.cpp
    info/news.cpp
    info/news_content.cpp
    info/news_list_model.cpp
    info/database_counts.cpp
    info/app_info.cpp
)
# The installed version, written once by CMake from the project's version and build number.
configure_file(info/app_version.h.in ${CMAKE_CURRENT_BINARY_DIR}/generated/info/app_version.h @ONLY)
target_include_directories(vornalix_core PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
