#include "maps/screens/repeater_map_screen.h"

#include "maps/repeater_details.h"
#include "ui/details_dialog.h"

RepeaterMapScreen::RepeaterMapScreen(AppContext& context, const QString& table, QWidget* parent)
    : MapScreen(context, {QStringLiteral("Repeaters Map"), table, MapPlaces::repeaterPlaces()}, parent)
{
}

void RepeaterMapScreen::_showMarkerInfo(qsizetype row)
{
    auto* dialog = new DetailsDialog(RepeaterDetails::title(rows(), row), this);
    dialog->setObjectName(QStringLiteral("repeaterDetailsDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    for (const QString& line : RepeaterDetails::lines(rows(), row))
        dialog->addLine(line);
    dialog->open();
}
