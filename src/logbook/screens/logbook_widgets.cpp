/*
 * Builds the centred message label and the busy indicator. Both are returned without a parent, so
 * the caller must put them into a layout or give them an owner.
 */
#include "logbook/screens/logbook_widgets.h"

#include "ui/app_theme.h"
#include "ui/busy_spinner.h"
#include "ui/plain_label.h"
#include "ui/text_colour.h"

#include <QLabel>
#include <QVBoxLayout>

namespace LogbookWidgets {

QLabel* stateMessage(const QString& objectName, const QColor& colour)
{
    auto* label = plainLabel();
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(AppTheme::font(16));
    label->setContentsMargins(16, 16, 16, 16);
    // Lets the user select the message with the mouse, for instance to copy an error text.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextColour(label, colour);
    return label;
}

QWidget* spinner()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("loadingSpinner"));
    auto* layout = new QVBoxLayout(box);
    // The alignment keeps the spinner at its own size in the middle instead of stretching it over
    // the box.
    layout->addWidget(new BusySpinner, 0, Qt::AlignCenter);
    return box;
}

} // namespace LogbookWidgets
