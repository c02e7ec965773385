# The Foxhunt's screens; other screens open them through reward_screens.h and foxhunt_page.h.
target_sources(vornalix_screens PRIVATE
    foxhunt/screens/foxhunt_page.cpp
    foxhunt/screens/reward_screens.cpp
)
