# The dialog that writes a channel list from a repeater map.
target_sources(vornalix_screens PRIVATE
    channels/screens/channel_list_dialog.cpp
    channels/screens/program_repeaters.cpp
)
