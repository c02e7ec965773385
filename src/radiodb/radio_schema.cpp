/*
 * Derives the app's table definitions and the search form's fixed lists from the table catalogue.
 * The table list and the directory list are each built on first use and then kept until the
 * program ends, so references and pointers into them stay valid. The name checks walk these lists
 * and compare exactly, case included, and createTables turns the table list into SQL.
 */
#include "radiodb/radio_schema.h"

#include "platform/sql_statement.h"

#include <SQLiteCpp/Database.h>

namespace RadioSchema {

namespace {

QList<Table> makeTables()
{
    QList<Table> created;
    for (const CatalogueTable& entry : TableCatalogue::appTables())
        created.append({entry.name, entry.columns});
    return created;
}

// A directory of the search form for the table: its value is the table's key.
SearchDirectory directoryOf(TableId id, const QString& label, const QList<SearchType>& types)
{
    const CatalogueTable& entry = TableCatalogue::table(id);
    return {label, entry.key, entry.name, types};
}

// The user directories differ only in how the id is labelled: RadioId passes "DMR ID" and Nxdn
// "NXDN ID", while both search the column radio_id.
QList<SearchType> userSearchTypes(const QString& idLabel)
{
    return {{QStringLiteral("Callsign"), QStringLiteral("callsign")},
            {idLabel, QStringLiteral("radio_id")},
            {QStringLiteral("First Name"), QStringLiteral("first_name")},
            {QStringLiteral("City"), QStringLiteral("city")},
            {QStringLiteral("State"), QStringLiteral("state")},
            {QStringLiteral("Country"), QStringLiteral("country")}};
}

QList<SearchType> placeSearchTypes()
{
    return {{QStringLiteral("Callsign"), QStringLiteral("callsign")},
            {QStringLiteral("City"), QStringLiteral("city")},
            {QStringLiteral("State"), QStringLiteral("state")},
            {QStringLiteral("Country"), QStringLiteral("country")}};
}

QList<SearchDirectory> makeSearchDirectories()
{
    // The last entry is written out by hand because it belongs to no single catalogue table: its
    // value is kAllTablesDirectory, its table is empty and callsign is the one column offered.
    return {
        directoryOf(TableId::RadioId, QStringLiteral("Search RadioID Database"),
                    userSearchTypes(QStringLiteral("DMR ID"))),
        directoryOf(TableId::HamVoip, QStringLiteral("Search HamVoip Database"),
                    {{QStringLiteral("Callsign"), QStringLiteral("callsign")},
                     {QStringLiteral("Extension"), QStringLiteral("extension")},
                     {QStringLiteral("Name"), QStringLiteral("name")},
                     {QStringLiteral("City"), QStringLiteral("city")},
                     {QStringLiteral("State"), QStringLiteral("state")},
                     {QStringLiteral("Country"), QStringLiteral("country")}}),
        directoryOf(TableId::Dapnet, QStringLiteral("Search Dapnet Database"), placeSearchTypes()),
        directoryOf(TableId::Nxdn, QStringLiteral("Search NXDN Database"),
                    userSearchTypes(QStringLiteral("NXDN ID"))),
        directoryOf(TableId::Repeaters, QStringLiteral("Search Repeaters Database"), placeSearchTypes()),
        {QStringLiteral("Search all Databases"),
         QLatin1String(kAllTablesDirectory),
         QString(),
         {{QStringLiteral("Callsign"), QStringLiteral("callsign")}}},
    };
}

} // namespace

QString Table::createStatement() const
{
    // A key column a of type TEXT and a column b of type INTEGER give "(a TEXT PRIMARY KEY, b
    // INTEGER)". At most one column may be marked as primary key, since SQLite refuses a second
    // such clause. Names go in unquoted, so they must be names that SQL accepts bare.
    QStringList definitions;
    for (const Column& column : columns) {
        QString definition = QLatin1String(column.name) + QLatin1Char(' ') + QLatin1String(column.type);
        if (column.primaryKey)
            definition += QLatin1String(" PRIMARY KEY");
        definitions << definition;
    }
    return QLatin1String("CREATE TABLE IF NOT EXISTS ") + name + QLatin1String(" (") +
           definitions.join(QLatin1String(", ")) + QLatin1Char(')');
}

const QList<Table>& tables()
{
    static const QList<Table> all = makeTables();
    return all;
}

QStringList tableNames()
{
    QStringList names;
    for (const Table& table : tables())
        names << table.name;
    return names;
}

bool isWritableTable(const QString& name)
{
    // Looks only at the tables the app creates itself, while isReadableTable goes through the
    // whole catalogue, so a table can be readable without being writable.
    return tableNames().contains(name);
}

bool isReadableTable(const QString& name)
{
    for (const CatalogueTable& entry : TableCatalogue::all()) {
        if (entry.name == name)
            return true;
    }
    return false;
}

void createTables(SQLite::Database& db)
{
    // IF NOT EXISTS lets this run again on a filled database, but a table that already exists with
    // other columns stays as it is. No transaction is opened here: when exec throws, the tables
    // made before it remain unless the caller rolls them back.
    for (const Table& table : tables())
        db.exec(table.createStatement().toStdString());
}

const QList<SearchDirectory>& searchDirectories()
{
    static const QList<SearchDirectory> all = makeSearchDirectories();
    return all;
}

// The result points into the static list, so the caller must not delete it, and it is null for an
// unknown value.
const SearchDirectory* findSearchDirectory(const QString& value)
{
    for (const SearchDirectory& directory : searchDirectories()) {
        if (directory.value == value)
            return &directory;
    }
    return nullptr;
}

// Matches the column, not the label: for the RadioId directory "first_name" passes and "First
// Name" does not. The answer depends on the directory, as "extension" is accepted for HamVoip
// alone.
bool isSearchColumn(const SearchDirectory& directory, const QString& column)
{
    for (const SearchType& type : directory.types) {
        if (type.column == column)
            return true;
    }
    return false;
}

} // namespace RadioSchema
