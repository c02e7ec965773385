/*
 * Builds a repeater map screen on the table that the catalogue names for RepeaterbookMaps.
 */
#include "maps/screens/repeaters_book_screen.h"

#include "radiodb/table_catalogue.h"

RepeatersBookScreen::RepeatersBookScreen(AppContext& context, QWidget* parent)
    : RepeaterMapScreen(context, TableCatalogue::table(TableId::RepeaterbookMaps).name, parent)
{
    setObjectName(QStringLiteral("repeatersBookScreen"));
}
