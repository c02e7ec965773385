/*
 * Shows hackerspace rows on the map and opens a details dialog for the one tapped. The base screen
 * gets the title, table and places from the constructor and keeps the rows; a tap arrives as an
 * index into them. Each detail becomes plain text or a link, and an activated link goes to the
 * platform's launcher.
 */
#include "maps/screens/hackerspaces_screen.h"

#include "maps/hackerspace_details.h"
#include "platform/app_context.h"
#include "platform/url_launcher.h"
#include "radiodb/table_catalogue.h"
#include "ui/app_theme.h"
#include "ui/details_dialog.h"
#include "ui/link_label.h"
#include "ui/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// "Label: " in plain text and the value as a link after it, on one line.
QWidget* linkLine(const HackerspaceLine& line, QWidget* owner, std::function<void()> open)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("detailsLinkLine"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* label = plainLabel(line.label);
    label->setFont(AppTheme::font(16));
    auto* link = new LinkLabel(line.text);
    link->setObjectName(QStringLiteral("detailsLink"));
    // The link's own text is only the value, so a screen reader needs the label added.
    link->setAccessibleName(line.label + line.text);
    link->setFont(AppTheme::font(16));
    // With owner as context, the connection ends when the screen is destroyed, so open cannot run
    // on a dead screen.
    QObject::connect(link, &LinkLabel::activated, owner, std::move(open));
    // A long address wraps under itself; its label stays on the first line.
    layout->addWidget(label, 0, Qt::AlignTop);
    layout->addWidget(link, 1);
    return row;
}

} // namespace

HackerspacesScreen::HackerspacesScreen(AppContext& context, QWidget* parent)
    : MapScreen(context,
                {QStringLiteral("Hackerspaces Map"), TableCatalogue::table(TableId::Hackerspaces).name,
                 MapPlaces::hackerspacePlaces()},
                parent)
{
    setObjectName(QStringLiteral("hackerspacesScreen"));
}

void HackerspacesScreen::_showMarkerInfo(qsizetype row)
{
    auto* dialog = new DetailsDialog(HackerspaceDetails::title(rows(), row), this);
    dialog->setObjectName(QStringLiteral("hackerspaceDetailsDialog"));
    // Otherwise each tap would leave another closed dialog alive under the screen.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    for (const HackerspaceLine& line : HackerspaceDetails::lines(rows(), row)) {
        // The link's callback copies the line, because the list is gone once the loop ends.
        if (line.link == HackerspaceLine::Link::None)
            dialog->addLine(line.label + line.text);
        else
            dialog->addWidget(linkLine(line, this, [this, line] { openLink(line); }));
    }
    dialog->open();
}

void HackerspacesScreen::openLink(const HackerspaceLine& line)
{
    // The dialog stays open whatever happens; the notice shows at the bottom of the map.
    const std::optional<QUrl> address = HackerspaceDetails::address(line);
    // The empty check comes first, so launch never dereferences a missing address.
    if (!address || !context().urlLauncher().launch(*address))
        notify(line.failureNotice);
}
