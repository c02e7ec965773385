# The Foxhunt's screens; other screens open them through reward_screens.h, foxhunt_page.h and
# register_entry.h.
target_sources(vornalix_screens PRIVATE
    foxhunt/screens/easteregg_screen.cpp
    foxhunt/screens/foxhunt_page.cpp
    foxhunt/screens/register_entry.cpp
    foxhunt/screens/register_screen.cpp
    foxhunt/screens/reward_screens.cpp
    foxhunt/screens/winner_card.cpp
    foxhunt/screens/winners_screen.cpp
)

# The Foxhunt's pictures, drawn by tools/artwork.
qt_add_resources(vornalix_screens vornalix_foxhunt_images
    PREFIX /
    BASE ${PROJECT_SOURCE_DIR}/assets
    FILES ${PROJECT_SOURCE_DIR}/assets/images/foxhunt.gif
          ${PROJECT_SOURCE_DIR}/assets/images/register.png
          ${PROJECT_SOURCE_DIR}/assets/images/winners.jpg)
