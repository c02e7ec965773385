#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Every table of radio_database.db and what the app knows of each: the one place that names them.
// The schema, "update all", the maintenance screens, the counts and the search form all read
// their lists from here, so a table added or renamed is changed once.
enum class TableId { RadioId, HamVoip, Dapnet, Repeaters, Nxdn, RadioIdMaps, Hackerspaces, RepeaterbookMaps };

// When the Databases tab shows a table's count card: its feature switch hides the map tables and
// the hackerspaces.
enum class CountCardShown { Always, WithMaps, WithHackerspaces };

struct TableColumn {
    const char* name;
    const char* type;
    bool primaryKey = false;
};

// The card of a table's counts on the Databases tab.
struct CountCardText {
    int position; // among the eight cards
    QString title;
    QString description;
    // Shown instead when the server's counts are missing; empty to keep the description.
    QString localOnlyDescription = {};
    CountCardShown shown = CountCardShown::Always;
};

struct CatalogueTable {
    TableId id;
    // The SQL name, also the file's name in the data repository and the word in the maintenance
    // screens' messages.
    QString name;
    // The name the data repository's counts and the search form use for it.
    QString key;
    // The words of the maintenance cards: "Update <updateLabel> Table", "Clear <clearLabel> Table".
    QString updateLabel;
    QString clearLabel;
    // Its turn in "update all"; -1 for a table the app never updates.
    int updateAllPosition;
    // Whether the app creates, updates and clears it; repeaterbookmaps only comes with a
    // published file, and the app only reads it.
    bool appOwned;
    // Empty for a table the app does not create.
    QList<TableColumn> columns;
    CountCardText card;

    // The primary key's column; empty when the app does not create the table.
    QString keyColumn() const;
};

namespace TableCatalogue {

// The app's seven tables in creation order (the order of the maintenance screens), then
// repeaterbookmaps.
const QList<CatalogueTable>& all();
const CatalogueTable& table(TableId id);
// The seven tables the app creates, updates and clears, in creation order.
QList<CatalogueTable> appTables();
// The app's tables' names in the order "update all" brings them up to date.
QStringList updateAllOrder();
// Every table in the order of its count card.
QList<CatalogueTable> countCardOrder();

} // namespace TableCatalogue
