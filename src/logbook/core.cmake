target_sources(vornalix_core PRIVATE
    logbook/qso_model.cpp
    logbook/qso_choices.cpp
    logbook/qso_entry.cpp
    logbook/logbook_data.cpp
    logbook/logbook_export_format.cpp
    logbook/logbook_export.cpp
    logbook/adi_reader.cpp
    logbook/adif_modes.cpp
    logbook/imported_qso.cpp
    logbook/adif_qso_reader.cpp
    logbook/adif_import.cpp
    logbook/grouped_number.cpp
    logbook/qso_display.cpp
    logbook/qso_list_model.cpp
)
