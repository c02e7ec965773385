# Channel lists for programming tools: the repeaters near a place, and the files they are written to.
target_sources(vornalix_core PRIVATE
    channels/place.cpp
    channels/great_circle.cpp
    channels/repeater_values.cpp
    channels/nearby_selection.cpp
    channels/chirp_csv.cpp
    channels/channel_list_format.cpp
    channels/channel_list_input.cpp
    channels/channel_list_request.cpp
    channels/channel_list_preview.cpp
    channels/remembered_channel_list.cpp
    channels/radio_bands.cpp
    channels/dmr_radios.cpp
    channels/codeplug_names.cpp
    channels/qdmr_codeplug.cpp
)
target_link_libraries(vornalix_core PRIVATE yaml-cpp)
