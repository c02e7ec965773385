# Channel lists for programming tools: the repeaters near a place, and the files they are written to.
target_sources(vornalix_core PRIVATE
    channels/codeplug_names.cpp
    channels/qdmr_codeplug.cpp
)
