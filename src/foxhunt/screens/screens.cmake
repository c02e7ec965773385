# The Foxhunt's screens; other screens open them through reward_screens.h.
target_sources(vornalix_screens PRIVATE
    foxhunt/screens/reward_screens.cpp
)
