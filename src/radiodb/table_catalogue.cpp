/*
 * Builds the fixed list of tables once and hands it out whole, by id, or filtered and sorted. The
 * order of the entries in makeCatalogue is the creation order that all and appTables keep, while
 * updateAllPosition and card.position carry two further orders that are independent of it.
 * updateAllOrder and countCardOrder sort copies, so the shared list never changes after it is
 * built.
 */
#include "radiodb/table_catalogue.h"

#include <algorithm>

namespace {

// Shared by the radioid and nxdn tables, so a change here alters the columns of both. The key,
// RADIO_ID, is not the first column.
QList<TableColumn> userColumns()
{
    return {{"CALLSIGN", "TEXT"},   {"CITY", "TEXT"},      {"COUNTRY", "TEXT"},
            {"FIRST_NAME", "TEXT"}, {"LAST_NAME", "TEXT"}, {"RADIO_ID", "INTEGER", true},
            {"STATE", "TEXT"}};
}

// Entries are filled by position, so the values must follow the order of the members in
// CatalogueTable. The update positions of the app's tables and the card positions of all tables
// must each stay distinct: std::sort does not keep equal entries in a fixed order.
QList<CatalogueTable> makeCatalogue()
{
    const QString mapDescription = QStringLiteral("Contains information about Repeaters on Map.");
    return {
        {TableId::RadioId,
         QStringLiteral("radioid"),
         QStringLiteral("radioid"),
         QStringLiteral("RadioID"),
         QStringLiteral("RadioID"),
         5,
         true,
         userColumns(),
         {0, QStringLiteral("RadioID Database"),
          QStringLiteral("Contains information about DMR radio operators worldwide."),
          QStringLiteral("Contains information about radio operators on DMR worldwide.")}},
        {TableId::HamVoip,
         QStringLiteral("hamvoip"),
         QStringLiteral("hamvoip"),
         QStringLiteral("Hamvoip"),
         QStringLiteral("Hamvoip"),
         1,
         true,
         {{"Extension", "TEXT", true},
          {"City", "TEXT"},
          {"Country", "TEXT"},
          {"Callsign", "TEXT"},
          {"Name", "TEXT"},
          {"State", "TEXT"}},
         {1, QStringLiteral("HamVoIP Database"),
          QStringLiteral("Contains information about radio operators on HamVoIP.")}},
        {TableId::Dapnet,
         QStringLiteral("dapnet"),
         QStringLiteral("dapnet"),
         QStringLiteral("Dapnet"),
         QStringLiteral("Dapnet"),
         0,
         true,
         {{"callsign", "TEXT", true},
          {"city", "TEXT"},
          {"country", "TEXT"},
          {"first_name", "TEXT"},
          {"last_name", "TEXT"},
          {"state", "TEXT"}},
         {2, QStringLiteral("DAPNET Database"),
          QStringLiteral("Contains information about radio operators on Dapnet.")}},
        {TableId::Repeaters,
         QStringLiteral("rptrs"),
         QStringLiteral("repeaters"),
         QStringLiteral("Repeaters"),
         QStringLiteral("Repeaters"),
         4,
         true,
         {{"id", "INTEGER", true},
          {"assigned", "TEXT"},
          {"callsign", "TEXT"},
          {"city", "TEXT"},
          {"color_code", "INTEGER"},
          {"country", "TEXT"},
          {"frequency", "TEXT"},
          {"ipsc_network", "TEXT"},
          {"locator", "INTEGER"},
          {"map", "INTEGER"},
          {"map_info", "TEXT"},
          {"offset", "TEXT"},
          {"state", "TEXT"},
          {"trustee", "TEXT"},
          {"ts_linked", "TEXT"}},
         {4, QStringLiteral("Repeaters Database"),
          QStringLiteral("Contains information about DMR radio repeaters worldwide.")}},
        {TableId::Nxdn,
         QStringLiteral("nxdn"),
         QStringLiteral("nxdn"),
         QStringLiteral("NXDN"),
         QStringLiteral("NXDN"),
         3,
         true,
         userColumns(),
         {3, QStringLiteral("NXDN Database"),
          QStringLiteral("Contains information about radio operators on NXDN.")}},
        {TableId::RadioIdMaps,
         QStringLiteral("radioidmaps"),
         QStringLiteral("radioidmaps"),
         QStringLiteral("MAPS"),
         QStringLiteral("Maps"),
         2,
         true,
         {{"locator", "TEXT", true},
          {"assigned", "TEXT"},
          {"callsign", "TEXT"},
          {"city", "TEXT"},
          {"color_code", "INTEGER"},
          {"country", "TEXT"},
          {"frequency", "TEXT"},
          {"ipsc_network", "TEXT"},
          {"map", "INTEGER"},
          {"map_info", "TEXT"},
          {"offset", "TEXT"},
          {"state", "TEXT"},
          {"status", "TEXT"},
          {"trustee", "TEXT"},
          {"ts_linked", "TEXT"},
          {"lat", "REAL"},
          {"lng", "REAL"}},
         {5, QStringLiteral("Maps RadioID"), mapDescription, QString(), CountCardShown::WithMaps}},
        {TableId::Hackerspaces,
         QStringLiteral("hackerspaces"),
         QStringLiteral("hackerspaces"),
         QStringLiteral("Hackerspaces"),
         QStringLiteral("Hackerspaces"),
         6,
         true,
         {{"id", "INTEGER", true},
          {"name", "TEXT"},
          {"url", "TEXT"},
          {"address", "TEXT"},
          {"lat", "REAL"},
          {"lng", "REAL"},
          {"contact_email", "TEXT"},
          {"contact_wiki", "TEXT"},
          {"contact_ml", "TEXT"},
          {"contact_irc", "TEXT"}},
         {7, QStringLiteral("Maps Hackerspaces"),
          QStringLiteral("Contains information about Hackerspaces on Map."), QString(),
          CountCardShown::WithHackerspaces}},
        {TableId::RepeaterbookMaps,
         QStringLiteral("repeaterbookmaps"),
         QStringLiteral("repeaterbookmaps"),
         QString(),
         QString(),
         -1,
         false,
         {},
         {6, QStringLiteral("Maps Repeaterbook"), mapDescription, QString(), CountCardShown::WithMaps}},
    };
}

} // namespace

// Gives the first column marked as primary key, wherever it stands: RADIO_ID is sixth for radioid,
// Extension is first for hamvoip. With an empty column list, as for repeaterbookmaps, the loop
// finds nothing and the result is empty.
QString CatalogueTable::keyColumn() const
{
    for (const TableColumn& column : columns) {
        if (column.primaryKey)
            return QLatin1String(column.name);
    }
    return {};
}

namespace TableCatalogue {

const QList<CatalogueTable>& all()
{
    // Built on the first call and kept until the program ends, so references into the list stay
    // valid for callers that hold on to them.
    static const QList<CatalogueTable> tables = makeCatalogue();
    return tables;
}

const CatalogueTable& table(TableId id)
{
    const QList<CatalogueTable>& tables = all();
    // The iterator is dereferenced directly, so each TableId needs an entry in makeCatalogue; a
    // new id must be added in both places.
    return *std::find_if(tables.begin(), tables.end(),
                         [id](const CatalogueTable& entry) { return entry.id == id; });
}

// Returns copies in catalogue order, leaving out repeaterbookmaps, the one entry that is not
// appOwned.
QList<CatalogueTable> appTables()
{
    QList<CatalogueTable> owned;
    for (const CatalogueTable& entry : all()) {
        if (entry.appOwned)
            owned << entry;
    }
    return owned;
}

QStringList updateAllOrder()
{
    // Starting from the app's own tables keeps out the entry at -1, which would otherwise sort to
    // the front. Positions 0 to 6 then give dapnet, hamvoip, radioidmaps, nxdn, rptrs, radioid,
    // hackerspaces.
    QList<CatalogueTable> updated = appTables();
    std::sort(updated.begin(), updated.end(), [](const CatalogueTable& a, const CatalogueTable& b) {
        return a.updateAllPosition < b.updateAllPosition;
    });
    QStringList names;
    // These are SQL names, not keys; the two differ for the repeaters table, which is listed as
    // rptrs and not as repeaters.
    for (const CatalogueTable& entry : updated)
        names << entry.name;
    return names;
}

QList<CatalogueTable> countCardOrder()
{
    // Sorts a copy, since all returns the shared list. The card order departs from the creation
    // order in two places: NXDN (3) comes before Repeaters (4), and Repeaterbook (6) before
    // Hackerspaces (7).
    QList<CatalogueTable> cards = all();
    std::sort(cards.begin(), cards.end(), [](const CatalogueTable& a, const CatalogueTable& b) {
        return a.card.position < b.card.position;
    });
    return cards;
}

} // namespace TableCatalogue
