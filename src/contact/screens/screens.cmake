# The Contact tab and the screens it opens: online and phone contact, privacy policy, testers.
target_sources(vornalix_screens PRIVATE
    contact/screens/contact_screen.cpp
    contact/screens/contactonline_screen.cpp
    contact/screens/contactphone_screen.cpp
    contact/screens/privacy_screen.cpp
    contact/screens/service_dialog.cpp
    contact/screens/testers_screen.cpp
)
