# The logbook's screens and the widgets they share, in the screens library.
target_sources(vornalix_screens PRIVATE
    logbook/desktop_share_sheet.cpp
    logbook/logbook_edit_screen.cpp
    logbook/logbook_export_screen.cpp
    logbook/logbook_insert_screen.cpp
    logbook/logbook_list_screen.cpp
    logbook/logbook_screen.cpp
    logbook/logbook_view_screen.cpp
    logbook/logbook_widgets.cpp
    logbook/picker_dialog.cpp
    logbook/picker_field.cpp
    logbook/qso_card.cpp
    logbook/qso_details_dialog.cpp
    logbook/qso_form.cpp
    logbook/share_sheet_dialog.cpp
)
