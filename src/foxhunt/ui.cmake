# The Foxhunt's screens; other screens open them through reward_screens.h.
target_sources(vornalix_screens PRIVATE
    foxhunt/reward_screens.cpp
)
target_include_directories(vornalix_screens PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/foxhunt)
