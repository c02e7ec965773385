# The Foxhunt's screens; other screens open them through reward_screens.h and foxhunt_page.h.
target_sources(vornalix_screens PRIVATE
    foxhunt/screens/easteregg_screen.cpp
    foxhunt/screens/foxhunt_page.cpp
    foxhunt/screens/reward_screens.cpp
)

# The Foxhunt's pictures, drawn by tools/artwork.
qt_add_resources(vornalix_screens vornalix_foxhunt_images
    PREFIX /
    BASE ${PROJECT_SOURCE_DIR}/assets
    FILES ${PROJECT_SOURCE_DIR}/assets/images/foxhunt.gif)
