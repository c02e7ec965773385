# The Foxhunt's screens; other screens open them through reward_screens.h, foxhunt_page.h and
# register_entry.h.
target_sources(vornalix_screens PRIVATE
    foxhunt/screens/easteregg_screen.cpp
    foxhunt/screens/foxhunt_page.cpp
    foxhunt/screens/price_screen.cpp
    foxhunt/screens/register_entry.cpp
    foxhunt/screens/register_screen.cpp
    foxhunt/screens/reward_screen.cpp
    foxhunt/screens/reward_screens.cpp
    foxhunt/screens/sound_player.cpp
    foxhunt/screens/winner_card.cpp
    foxhunt/screens/winners_screen.cpp
)

# The final screen's applause is the only sound of the app.
find_package(Qt6 REQUIRED COMPONENTS Multimedia)
target_link_libraries(vornalix_screens PRIVATE Qt6::Multimedia)

# The Foxhunt's pictures and sound, made by the scripts in tools/artwork.
qt_add_resources(vornalix_screens vornalix_foxhunt_images
    PREFIX /
    BASE ${PROJECT_SOURCE_DIR}/assets
    FILES ${PROJECT_SOURCE_DIR}/assets/images/foxhunt.gif
          ${PROJECT_SOURCE_DIR}/assets/images/congrats.gif
          ${PROJECT_SOURCE_DIR}/assets/images/operator2.jpg
          ${PROJECT_SOURCE_DIR}/assets/images/operator3.jpg
          ${PROJECT_SOURCE_DIR}/assets/images/operator4.jpg
          ${PROJECT_SOURCE_DIR}/assets/images/operator5.jpg
          ${PROJECT_SOURCE_DIR}/assets/images/operator6.jpg
          ${PROJECT_SOURCE_DIR}/assets/images/operator7.jpg
          ${PROJECT_SOURCE_DIR}/assets/images/operator8.jpg
          ${PROJECT_SOURCE_DIR}/assets/audio/applause.mp3
          ${PROJECT_SOURCE_DIR}/assets/images/register.png
          ${PROJECT_SOURCE_DIR}/assets/images/winners.jpg)
