/*
 * Builds a repeater map screen on the table that the catalogue names for RadioIdMaps.
 */
#include "maps/screens/repeaters_radio_id_screen.h"

#include "radiodb/table_catalogue.h"

RepeatersRadioIDScreen::RepeatersRadioIDScreen(AppContext& context, QWidget* parent)
    : RepeaterMapScreen(context, TableCatalogue::table(TableId::RadioIdMaps).name, parent)
{
    setObjectName(QStringLiteral("repeatersRadioIdScreen"));
}
