#pragma once

#include "ui/menu_screen.h"

#include <QList>

class AppContext;
class LinkCard;
class QPushButton;

// Writes the DMR user directory as a contact-list file for radios and hotspots, one card per
// layout, into the documents directory.
class ExportScreen : public MenuScreen {
    Q_OBJECT
public:
    explicit ExportScreen(AppContext& context, QWidget* parent = nullptr);

    // Reads the export's rows, builds its file and writes it, off the user-interface thread; the
    // outcome arrives as a notice while the screen is open.
    void _exportToCSV(const QString& name);

private:
    // Opens the choice of users; an accepted choice is remembered and shown on the cards.
    void _chooseUsers();
    void _showChoice();

    AppContext& m_context;
    QPushButton* m_chooseUsers;
    QList<LinkCard*> m_exportCards;
};
