/*
 * Adds to the shared map a button that starts programming repeaters around the pin, and a text
 * dialog for a tapped marker. The table name given at construction decides which rows are shown
 * and, later, which source the programming step is told to use.
 */
#include "maps/screens/repeater_map_screen.h"

#include "channels/screens/program_repeaters.h"
#include "maps/repeater_details.h"
#include "radiodb/table_catalogue.h"
#include "ui/action_button.h"
#include "ui/app_theme.h"
#include "ui/details_dialog.h"

#include <QGridLayout>
#include <QPushButton>

RepeaterMapScreen::RepeaterMapScreen(AppContext& context, const QString& table, QWidget* parent)
    : MapScreen(context, {QStringLiteral("Repeaters Map"), table, MapPlaces::repeaterPlaces()}, parent)
{
    QPushButton* program =
        actionButton(QStringLiteral("programRepeatersButton"), QStringLiteral("Program these repeaters…"),
                     QStringLiteral("radio"), AppTheme::searchNavy(), 40);
    connect(program, &QPushButton::clicked, this, &RepeaterMapScreen::_programRepeaters);
    // A layout, as the zoom buttons': a container over the map would swallow its clicks and drags.
    auto* corner = new QHBoxLayout;
    corner->setContentsMargins(10, 10, 10, 0);
    // Keeps the button from growing beyond its preferred width; the stretch after it takes the
    // rest.
    program->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    corner->addWidget(program);
    corner->addStretch(1);
    // Depends on the MapScreen constructor having put a QGridLayout on the body, with the map in
    // the same cell.
    static_cast<QGridLayout*>(body()->layout())->addLayout(corner, 0, 0, Qt::AlignLeft | Qt::AlignTop);
}

void RepeaterMapScreen::_programRepeaters()
{
    // Any table other than the RepeaterbookMaps one counts as RadioId.
    const RepeaterSource source = table() == TableCatalogue::table(TableId::RepeaterbookMaps).name
                                      ? RepeaterSource::RepeaterBook
                                      : RepeaterSource::RadioId;
    // Uses the pin, not the camera centre, so panning the map does not change the place.
    programRepeaters(*this, context(), placeAt(centrePin()), source);
}

void RepeaterMapScreen::_showMarkerInfo(qsizetype row)
{
    auto* dialog = new DetailsDialog(RepeaterDetails::title(rows(), row), this);
    dialog->setObjectName(QStringLiteral("repeaterDetailsDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A row whose details are all hidden still opens a dialog, with its title alone.
    for (const QString& line : RepeaterDetails::lines(rows(), row))
        dialog->addLine(line);
    dialog->open();
}
