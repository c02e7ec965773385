# The dialog that writes a channel list from a repeater map.
target_sources(vornalix_screens PRIVATE
)
