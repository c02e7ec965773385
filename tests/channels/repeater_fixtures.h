/*
 * Builds SQLite files of repeaters for tests, from single hand-written rows up to a generated set
 * around five places. A row struct carries the column values with usable defaults, and
 * RepeaterDatabase creates the tables and writes each struct to the table of its kind. The
 * generator feeds its rows through the same add() overloads inside one transaction, so a change to
 * a struct or an insert reaches both uses.
 */
#pragma once

#include "radiodb/radio_schema.h"

#include <QString>
#include <QVariant>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

// A row of radioidmaps as RadioID publishes it. A null QVariant is an SQL NULL.
struct RadioIdMapRow {
    // The generator fills this struct by position, so swapping two QString fields would still
    // compile and put values into the wrong columns. Text left unset is stored as an empty string,
    // not as NULL.
    QString callsign;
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
    // The generator names these fields in its initialisers, which must follow the order of
    // declaration; moving a field here means moving it there.
    QString callsign;
    QVariant lat;
    QVariant lng;
    QString frequency;
    QString inputFreq;
    QString offset;
    QString pl;
    QString tsq;
    // With this and the next default a row is FM only; setting dmr to "Yes" alone makes it both FM
    // and DMR.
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
    explicit RepeaterDatabase(const QString& path)
        : m_db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
    {
        // The tables must exist before the highest locator is read from radioidmaps below.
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
        // Counts up before use: an empty table gives 0 and the first row gets "1". The key is
        // bound as text, which is why the constructor casts it to a number before taking the
        // maximum; compared as text, "9" would beat "10".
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
        // SQLite numbers parameters from 1, so the counter goes up before each bind: seven texts
        // take 1 to 7, the coordinates 8 and 9, the last four texts 10 to 13. Both lists must keep
        // the order of the columns in the statement.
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

    // A radioidmaps row inserted directly through this does not move m_locator on, so a later
    // add() may reuse its locator.
    SQLite::Database& db() { return m_db; }

    // All rows added inside one transaction: thousands of rows in well under a second.
    template <typename Rows> void addInOneGo(const Rows& addRows)
    {
        // Rolls back on destruction if commit() was not reached, so an exception from addRows
        // leaves none of its rows. SQLite does not nest transactions, so addRows must not call
        // addInOneGo() itself.
        SQLite::Transaction transaction(m_db);
        addRows(*this);
        transaction.commit();
    }

private:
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
    int m_locator = 0;
};

// A place a world fixture is laid around, and the shift its region's repeaters use on 70 cm.
struct WorldPlace {
    // A Maidenhead grid square, with its centre in lat and lng: JO22 spans 52 to 53 north and 4 to
    // 6 east, so 52.5 and 5.0. It is unrelated to the locator column of radioidmaps.
    const char* locator;
    double lat;
    double lng;
    const char* uhfShift;
};

inline const QList<WorldPlace>& worldPlaces()
{
    static const QList<WorldPlace> places{{"JO22", 52.5, 5.0, "-7.600"},
                                          {"FN31", 41.5, -73.0, "+5.000"},
                                          {"CM87", 37.5, -123.0, "+5.000"},
                                          {"QF56", -33.5, 151.0, "-5.000"},
                                          {"EN90", 40.5, -81.0, "+5.000"}};
    return places;
}

// Around each place, rows of both tables on every band a directory lists repeaters on (10 m to
// 23 cm), in every form of tone and shift, and DMR repeaters with a talkgroup each of a hundred:
// more than any radio's group lists hold. A grid of 0.01 degree steps, nearest first in no order.
inline void addWorldRepeaters(RepeaterDatabase& file, int perPlace)
{
    file.addInOneGo([perPlace](RepeaterDatabase& rows) {
        // Runs on across the places, so no callsign repeats within one call; a second call on the
        // same file starts at W1X again.
        int serial = 0;
        for (const WorldPlace& place : worldPlaces()) {
            for (int i = 0; i < perPlace; ++i) {
                // Fills 41 steps northward, then moves one step east: i = 100 gives 18 steps north
                // and 2 east, so 52.68, 5.02 for JO22.
                const double lat = place.lat + (i % 41) * 0.01;
                const double lng = place.lng + (i / 41) * 0.01;
                const QString callsign = QStringLiteral("W%1X").arg(++serial);
                // Ten successive rows, one of each kind, share a channel, and channels repeat
                // after 400 rows. Row 437 is kind 7 on channel 3: 439.0125 + 3 * 0.0125 =
                // 439.05000.
                const int channel = (i / 10) % 40;
                const auto mhz = [channel](double base, double step) {
                    return QString::number(base + channel * step, 'f', 5);
                };
                // Fewer than ten rows per place leave the later kinds out.
                switch (i % 10) {
                case 0:
                    // Row 430 gets colour code 430 % 16 = 14 and talkgroup 3043. All hundred
                    // talkgroups appear only from 991 rows per place, as the last one, 3099, comes
                    // with row 990.
                    rows.add(RadioIdMapRow{callsign, lat, lng, mhz(439.0, 0.0125),
                                           QLatin1String(place.uhfShift), QStringLiteral("Active"), i % 16,
                                           QStringLiteral("TS1 TG%1 TS2 TG9").arg(3000 + (i / 10) % 100)});
                    break;
                case 1:
                    rows.add(RadioIdMapRow{callsign, lat, lng, mhz(145.6, 0.0125), QStringLiteral("-0.600"),
                                           QStringLiteral("Active"), 1, QStringLiteral("TS1 TG91 TS2 TG9")});
                    break;
                case 2:
                    // DMR on 1.25 m, as some North American repeaters are.
                    rows.add(RadioIdMapRow{callsign, lat, lng, mhz(223.5, 0.02), QStringLiteral("-1.600")});
                    break;
                case 3:
                    // Only pl is set, so tsq is stored empty: a tone in one column alone.
                    rows.add(RepeaterBookMapRow{.callsign = callsign,
                                                .lat = lat,
                                                .lng = lng,
                                                .frequency = mhz(51.5, 0.02),
                                                .offset = "-0.500",
                                                .pl = "100.0"});
                    break;
                case 4:
                    rows.add(RepeaterBookMapRow{.callsign = callsign,
                                                .lat = lat,
                                                .lng = lng,
                                                .frequency = mhz(224.1, 0.02),
                                                .offset = "-1.600",
                                                .pl = "88.5"});
                    break;
                case 5:
                    // Carries no tone at all.
                    rows.add(RepeaterBookMapRow{.callsign = callsign,
                                                .lat = lat,
                                                .lng = lng,
                                                .frequency = mhz(1297.0, 0.025),
                                                .offset = "-28.0"});
                    break;
                case 6:
                    // Different tones up and down.
                    rows.add(RepeaterBookMapRow{.callsign = callsign,
                                                .lat = lat,
                                                .lng = lng,
                                                .frequency = mhz(145.6125, 0.0125),
                                                .offset = "-0.600",
                                                .pl = "88.5",
                                                .tsq = "123.0"});
                    break;
                case 7:
                    rows.add(RepeaterBookMapRow{.callsign = callsign,
                                                .lat = lat,
                                                .lng = lng,
                                                .frequency = mhz(439.0125, 0.0125),
                                                .offset = QLatin1String(place.uhfShift),
                                                .pl = "D023N"});
                    break;
                // The one kind that gives an input frequency, and it leaves the offset empty:
                // channel 3 pairs 145.33750 with 433.33750.
                case 8:
                    // A cross-band repeater, and FM with DMR on one site.
                    rows.add(RepeaterBookMapRow{.callsign = callsign,
                                                .lat = lat,
                                                .lng = lng,
                                                .frequency = mhz(145.3, 0.0125),
                                                .inputFreq = mhz(433.3, 0.0125),
                                                .pl = "77.0",
                                                .tsq = "77.0"});
                    break;
                default:
                    // fmAnalog keeps its default "Yes", which makes this the row with both modes.
                    rows.add(RepeaterBookMapRow{.callsign = callsign,
                                                .lat = lat,
                                                .lng = lng,
                                                .frequency = mhz(438.5, 0.0125),
                                                .offset = QLatin1String(place.uhfShift),
                                                .pl = "D754I",
                                                .dmr = "Yes",
                                                .dmrColorCode = "3"});
                    break;
                }
            }
        }
    });
}
