#include "radiodb/radio_schema.h"

#include "platform/sql_statement.h"

#include <SQLiteCpp/Database.h>

namespace RadioSchema {

namespace {

QList<Column> userColumns()
{
    return {{"CALLSIGN", "TEXT"},   {"CITY", "TEXT"},      {"COUNTRY", "TEXT"},
            {"FIRST_NAME", "TEXT"}, {"LAST_NAME", "TEXT"}, {"RADIO_ID", "INTEGER", true},
            {"STATE", "TEXT"}};
}

QList<Table> makeTables()
{
    return {
        {QStringLiteral("radioid"), userColumns()},
        {QStringLiteral("hamvoip"),
         {{"Extension", "TEXT", true},
          {"City", "TEXT"},
          {"Country", "TEXT"},
          {"Callsign", "TEXT"},
          {"Name", "TEXT"},
          {"State", "TEXT"}}},
        {QStringLiteral("dapnet"),
         {{"callsign", "TEXT", true},
          {"city", "TEXT"},
          {"country", "TEXT"},
          {"first_name", "TEXT"},
          {"last_name", "TEXT"},
          {"state", "TEXT"}}},
        {QStringLiteral("rptrs"),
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
          {"ts_linked", "TEXT"}}},
        {QStringLiteral("nxdn"), userColumns()},
        {QStringLiteral("radioidmaps"),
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
          {"lng", "REAL"}}},
        {QStringLiteral("hackerspaces"),
         {{"id", "INTEGER", true},
          {"name", "TEXT"},
          {"url", "TEXT"},
          {"address", "TEXT"},
          {"lat", "REAL"},
          {"lng", "REAL"},
          {"contact_email", "TEXT"},
          {"contact_wiki", "TEXT"},
          {"contact_ml", "TEXT"},
          {"contact_irc", "TEXT"}}},
    };
}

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
    return {
        {QStringLiteral("Search RadioID Database"), QStringLiteral("radioid"), QStringLiteral("radioid"),
         userSearchTypes(QStringLiteral("DMR ID"))},
        {QStringLiteral("Search HamVoip Database"),
         QStringLiteral("hamvoip"),
         QStringLiteral("hamvoip"),
         {{QStringLiteral("Callsign"), QStringLiteral("callsign")},
          {QStringLiteral("Extension"), QStringLiteral("extension")},
          {QStringLiteral("Name"), QStringLiteral("name")},
          {QStringLiteral("City"), QStringLiteral("city")},
          {QStringLiteral("State"), QStringLiteral("state")},
          {QStringLiteral("Country"), QStringLiteral("country")}}},
        {QStringLiteral("Search Dapnet Database"), QStringLiteral("dapnet"), QStringLiteral("dapnet"),
         placeSearchTypes()},
        {QStringLiteral("Search NXDN Database"), QStringLiteral("nxdn"), QStringLiteral("nxdn"),
         userSearchTypes(QStringLiteral("NXDN ID"))},
        {QStringLiteral("Search Repeaters Database"), QStringLiteral("repeaters"), QStringLiteral("rptrs"),
         placeSearchTypes()},
        {QStringLiteral("Search all Databases"),
         QLatin1String(kAllTablesDirectory),
         QString(),
         {{QStringLiteral("Callsign"), QStringLiteral("callsign")}}},
    };
}

} // namespace

QString Table::createStatement() const
{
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
    return tableNames().contains(name);
}

bool isReadableTable(const QString& name)
{
    return isWritableTable(name) || name == QLatin1String("repeaterbookmaps");
}

void createTables(SQLite::Database& db)
{
    for (const Table& table : tables())
        db.exec(table.createStatement().toStdString());
}

const QList<SearchDirectory>& searchDirectories()
{
    static const QList<SearchDirectory> all = makeSearchDirectories();
    return all;
}

const SearchDirectory* findSearchDirectory(const QString& value)
{
    for (const SearchDirectory& directory : searchDirectories()) {
        if (directory.value == value)
            return &directory;
    }
    return nullptr;
}

bool isSearchColumn(const SearchDirectory& directory, const QString& column)
{
    for (const SearchType& type : directory.types) {
        if (type.column == column)
            return true;
    }
    return false;
}

} // namespace RadioSchema
