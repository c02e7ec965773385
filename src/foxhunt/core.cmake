target_sources(vornalix_core PRIVATE
    foxhunt/foxhunt_rules.cpp
    foxhunt/reward_pages.cpp
    foxhunt/winner_registration.cpp
    foxhunt/winners_list.cpp
)
