/*
 * Builds radio database files for tests. RepeaterDatabase opens or creates the file, makes sure
 * the tables exist and stamps the schema version; each add() then inserts one row struct through a
 * prepared statement. The structs default to a repeater on the air in Utrecht, so a test sets just
 * the columns it cares about. They are aggregates that tests fill by position, so the order of
 * their fields matters.
 */
#pragma once

#include "radiodb/radio_schema.h"

#include <QString>
#include <QVariant>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

// A row of radioidmaps as RadioID publishes it. A null QVariant is an SQL NULL.
struct RadioIdMapRow {
    QString callsign;
    // A QVariant rather than a double, so that a row can go without a position or carry text
    // there; bindVariant() tells the cases apart.
    QVariant lat;
    QVariant lng;
    QString frequency;
    QString offset;
    QString status = QStringLiteral("Active");
    int colorCode = 1;
    QString tsLinked;
    QString city = QStringLiteral("Utrecht");
};

// A row of repeaterbookmaps, with the columns of RepeaterBook's export that channels are made from.
struct RepeaterBookMapRow {
    QString callsign;
    QVariant lat;
    QVariant lng;
    QString frequency;
    QString inputFreq;
    QString offset;
    QString pl;
    QString tsq;
    QString fmAnalog = QStringLiteral("Yes");
    QString dmr = QStringLiteral("No");
    QString operationalStatus = QStringLiteral("Yes");
    QString nearestCity = QStringLiteral("Utrecht");
    QString dmrColorCode;
};

// A radio database file with the app's tables and repeaterbookmaps, written behind the store's
// back as a published file would be.
class RepeaterDatabase {
public:
    // Creates a missing file but not a missing folder, so the directory of the path must exist
    // already.
    explicit RepeaterDatabase(const QString& path)
        : m_db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
    {
        RadioSchema::createTables(m_db);
        m_db.exec(
            "CREATE TABLE IF NOT EXISTS repeaterbookmaps (callsign TEXT, frequency TEXT, input_freq TEXT,"
            " offset TEXT, pl TEXT, tsq TEXT, nearest_city TEXT, lat REAL, lng REAL,"
            " operational_status TEXT, fm_analog TEXT, dmr TEXT, dmr_color_code TEXT)");
        m_db.exec("PRAGMA user_version = " + std::to_string(RadioSchema::kSchemaVersion));
        // Rows added to a file that already has some take the next keys.
        m_locator =
            m_db.execAndGet("SELECT COALESCE(MAX(CAST(locator AS INTEGER)), 0) FROM radioidmaps").getInt();
    }

    void add(const RadioIdMapRow& row)
    {
        SQLite::Statement insert(m_db,
                                 "INSERT INTO radioidmaps (locator, callsign, city, color_code, frequency,"
                                 " offset, status, ts_linked, lat, lng) VALUES (?,?,?,?,?,?,?,?,?,?)");
        insert.bind(1, std::to_string(++m_locator));
        insert.bind(2, row.callsign.toStdString());
        insert.bind(3, row.city.toStdString());
        insert.bind(4, row.colorCode);
        insert.bind(5, row.frequency.toStdString());
        insert.bind(6, row.offset.toStdString());
        insert.bind(7, row.status.toStdString());
        insert.bind(8, row.tsLinked.toStdString());
        bindVariant(insert, 9, row.lat);
        bindVariant(insert, 10, row.lng);
        insert.exec();
    }

    void add(const RepeaterBookMapRow& row)
    {
        SQLite::Statement insert(m_db,
                                 "INSERT INTO repeaterbookmaps (callsign, frequency, input_freq, offset, pl,"
                                 " tsq, nearest_city, lat, lng, operational_status, fm_analog, dmr,"
                                 " dmr_color_code) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
        // Raised before each use, because SQLite counts parameters from 1: the first seven texts
        // take 1 to 7, the position 8 and 9, and the last four texts 10 to 13. Both lists must
        // stay in the order of the columns named in the statement.
        int column = 0;
        for (const QString& text :
             {row.callsign, row.frequency, row.inputFreq, row.offset, row.pl, row.tsq, row.nearestCity})
            insert.bind(++column, text.toStdString());
        bindVariant(insert, ++column, row.lat);
        bindVariant(insert, ++column, row.lng);
        for (const QString& text : {row.operationalStatus, row.fmAnalog, row.dmr, row.dmrColorCode})
            insert.bind(++column, text.toStdString());
        insert.exec();
    }

    SQLite::Database& db() { return m_db; }

private:
    // A null variant becomes SQL NULL, a string is bound as text just as it stands, and anything
    // else goes in as a double.
    static void bindVariant(SQLite::Statement& statement, int index, const QVariant& value)
    {
        if (value.isNull())
            statement.bind(index);
        else if (value.typeId() == QMetaType::QString)
            statement.bind(index, value.toString().toStdString());
        else
            statement.bind(index, value.toDouble());
    }

    SQLite::Database m_db;
    // The last key handed out, raised before each insert, so an empty table starts at "1". Keys
    // are bound as text, hence the CAST where the constructor reads the highest one: compared as
    // text, "9" would come after "10".
    int m_locator = 0;
};
