#pragma once

#include "radiodb/table_catalogue.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace SQLite {
class Database;
}

// The tables of radio_database.db, as the catalogue lists them, and the search form's fixed lists.
// Table and column names in SQL come only from here (or from the file's own schema, quoted), never
// from input.
namespace RadioSchema {

using Column = TableColumn;

struct Table {
    QString name;
    QList<Column> columns;
    QString createStatement() const;
};

// The seven tables the app creates, clears and updates, in creation order.
const QList<Table>& tables();
// Their names in that order: radioid, hamvoip, dapnet, rptrs, nxdn, radioidmaps, hackerspaces.
QStringList tableNames();
// The seven plus repeaterbookmaps, which only a published file brings but which the app reads.
bool isReadableTable(const QString& name);
bool isWritableTable(const QString& name);

void createTables(SQLite::Database& db);

constexpr int kSchemaVersion = 1;

// The directories of the search form: their labels, values, tables and the columns offered.
struct SearchType {
    QString label;
    QString column;
};

struct SearchDirectory {
    QString label;
    QString value;
    QString table; // empty for the search over all tables
    QList<SearchType> types;
};

const QList<SearchDirectory>& searchDirectories();
const SearchDirectory* findSearchDirectory(const QString& value);
bool isSearchColumn(const SearchDirectory& directory, const QString& column);

// The value of the search over every table of the file.
inline constexpr char kAllTablesDirectory[] = "lazy";

} // namespace RadioSchema
