# Channel lists for programming tools: the repeaters near a place, and the files they are written to.
target_sources(vornalix_core PRIVATE
)
