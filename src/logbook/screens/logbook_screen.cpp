/*
 * Builds a menu of four cards, each of which opens one of the logbook's screens. The constructor
 * gives every card a callback that creates its screen with the shared context and navigator and
 * passes it to _navigateToScreen, which pushes it.
 */
#include "logbook/screens/logbook_screen.h"

#include "logbook/screens/export_adif_screen.h"
#include "logbook/screens/logbook_list_screen.h"
#include "logbook/screens/logbook_view_screen.h"
#include "logbook/screens/qso_input_screen.h"
#include "ui/navigator.h"

LogbookScreen::LogbookScreen(AppContext& context, Navigator& navigator, QWidget* parent)
    : MenuScreen(QStringLiteral("Logbook Options"), BackArrow::Shown, parent)
    , m_context(context)
    , m_navigator(navigator)
{
    setObjectName(QStringLiteral("logbookScreen"));
    // The screen is created inside the callback, so nothing is built or loaded until its card is
    // chosen, and each choice starts with a fresh screen that reads the current logbook.
    addCard(QStringLiteral("add"), QStringLiteral("Add"), QStringLiteral("Add Qso to the Logbook."),
            [this] { _navigateToScreen(new QSOInputScreen(m_context, m_navigator)); });
    addCard(QStringLiteral("visibility"), QStringLiteral("View"), QStringLiteral("View the Logbook."),
            [this] { _navigateToScreen(new LogbookViewScreen(m_context, m_navigator)); });
    addCard(QStringLiteral("edit"), QStringLiteral("Edit"), QStringLiteral("Edit the Logbook."),
            [this] { _navigateToScreen(new LogbookListScreen(m_context, m_navigator)); });
    addCard(QStringLiteral("storage"), QStringLiteral("Logbook Management"),
            QStringLiteral("Export or Clear the Logbook."),
            [this] { _navigateToScreen(new ExportAdifScreen(m_context, m_navigator)); });
}

void LogbookScreen::_navigateToScreen(Screen* screen)
{
    m_navigator.push(screen);
}
