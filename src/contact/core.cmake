# The Contact tab's data: where the maker can be reached, the privacy policy and the testers.
target_sources(vornalix_core PRIVATE
    contact/contact_targets.cpp
    contact/privacy_policy.cpp
    contact/testers.cpp
)
