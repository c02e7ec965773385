/*
 * Supplies radio database suites with files and table data derived from RadioSchema, so they
 * follow the schema when it changes.
 */
#include "support/radio_fixtures.h"

#include "radiodb/radio_schema.h"

#include <QDir>
#include <SQLiteCpp/Database.h>

QStringList downloadFiles(const QString& directory)
{
    // Hidden files are asked for as well, since entryList leaves them out otherwise.
    return QDir(directory).entryList(
        {QStringLiteral("temp_radio_database*"), QStringLiteral("table_download_*")},
        QDir::Files | QDir::Hidden);
}

// Only the first primary key column is filled: a key named "id" gives [{"id":1}]. An unknown
// table, or one without a key, gives a row with no fields.
QByteArray oneRowOf(const QString& table)
{
    for (const RadioSchema::Table& candidate : RadioSchema::tables()) {
        if (candidate.name != table)
            continue;
        for (const RadioSchema::Column& column : candidate.columns) {
            if (column.primaryKey)
                return "[{\"" + QByteArray(column.name) + "\":1}]";
        }
    }
    return "[{}]";
}

QString publishedDatabase(const QString& directory)
{
    const QString path = directory + QStringLiteral("/published.db");
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    RadioSchema::createTables(db);
    db.exec("INSERT OR REPLACE INTO radioid (CALLSIGN, RADIO_ID) VALUES ('PD0NEW', 7)");
    return path;
}
