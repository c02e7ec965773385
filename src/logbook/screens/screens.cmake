# The logbook's screens and the widgets they share.
target_sources(vornalix_screens PRIVATE
    logbook/screens/export_adif_screen.cpp
    logbook/screens/logbook_edit_screen.cpp
    logbook/screens/logbook_list_screen.cpp
    logbook/screens/logbook_screen.cpp
    logbook/screens/logbook_view_screen.cpp
    logbook/screens/picker_dialog.cpp
    logbook/screens/picker_field.cpp
    logbook/screens/qso_card_delegate.cpp
    logbook/screens/qso_card_list.cpp
    logbook/screens/qso_form.cpp
    logbook/screens/qso_input_screen.cpp
)
