#include "channels/nearby_selection.h"

#include "channels/great_circle.h"
#include "channels/repeater_values.h"
#include "maps/map_rows.h"
#include "platform/sql_statement.h"
#include "platform/sqlite_store.h"
#include "radiodb/database_helper.h"
#include "radiodb/table_catalogue.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <SQLiteCpp/Database.h>
#include <algorithm>
#include <array>
#include <climits>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

// The values a row is read from, in the order of the SELECT; the position comes first, as it
// decides whether the rest of the row is read at all (and the positions' own statement reads it
// at the same places).
enum Field {
    Latitude,
    Longitude,
    Callsign,
    Where,
    Output,
    Input,
    Offset,
    AccessTone,
    SquelchTone,
    Status,
    Fm,
    Dmr,
    ColourCode,
    Talkgroups,
    FieldCount
};

// For each field, the columns that may hold it in the table, the first one present taken; none
// present reads as NULL. Published files have carried the place under either name.
using FieldColumns = std::array<QStringList, FieldCount>;

const FieldColumns& fieldColumns(RepeaterSource source)
{
    static const FieldColumns radioId{{{QStringLiteral("lat")},
                                       {QStringLiteral("lng")},
                                       {QStringLiteral("callsign")},
                                       {QStringLiteral("city")},
                                       {QStringLiteral("frequency")},
                                       {},
                                       {QStringLiteral("offset")},
                                       {},
                                       {},
                                       {QStringLiteral("status")},
                                       {},
                                       {},
                                       {QStringLiteral("color_code")},
                                       {QStringLiteral("ts_linked")}}};
    static const FieldColumns repeaterBook{{{QStringLiteral("lat")},
                                            {QStringLiteral("lng")},
                                            {QStringLiteral("callsign")},
                                            {QStringLiteral("nearest_city"), QStringLiteral("city")},
                                            {QStringLiteral("frequency")},
                                            {QStringLiteral("input_freq")},
                                            {QStringLiteral("offset")},
                                            {QStringLiteral("pl")},
                                            {QStringLiteral("tsq")},
                                            {QStringLiteral("operational_status")},
                                            {QStringLiteral("fm_analog")},
                                            {QStringLiteral("dmr")},
                                            {QStringLiteral("dmr_color_code")},
                                            {}}};
    return source == RepeaterSource::RadioId ? radioId : repeaterBook;
}

QString tableName(RepeaterSource source)
{
    return TableCatalogue::table(source == RepeaterSource::RadioId ? TableId::RadioIdMaps
                                                                   : TableId::RepeaterbookMaps)
        .name;
}

QSet<QString> columnsOf(SQLite::Database& db, const QString& table)
{
    QSet<QString> columns;
    SqlStatement info(db.getHandle(), "SELECT name FROM pragma_table_info(?)");
    info.bindText(1, table);
    while (info.step())
        columns.insert(QString::fromUtf8(info.columnText(0)).toLower());
    return columns;
}

// The two statements a table is read with, naming only columns from the fixed lists above: the
// positions of every row, then the fields of a row that may be chosen, by its rowid. A table of
// 100,000 rows is read in one pass of three columns instead of every row whole.
struct TableStatements {
    std::string positions;
    std::string fields;
};

TableStatements tableStatements(SQLite::Database& db, RepeaterSource source)
{
    const QString table = tableName(source);
    const QSet<QString> present = columnsOf(db, table);
    QStringList selected;
    for (const QStringList& candidates : fieldColumns(source)) {
        const auto found = std::find_if(candidates.begin(), candidates.end(),
                                        [&](const QString& name) { return present.contains(name); });
        selected.append(found == candidates.end() ? QStringLiteral("NULL") : quoteIdentifier(*found));
    }
    const QString from = QLatin1String(" FROM ") + quoteIdentifier(table);
    const QString positions = QLatin1String("SELECT ") + selected.at(Latitude) + QLatin1String(", ") +
                              selected.at(Longitude) + QLatin1String(", rowid") + from;
    const QString fields = QLatin1String("SELECT ") + selected.join(QLatin1String(", ")) + from +
                           QLatin1String(" WHERE rowid = ?");
    return {positions.toStdString(), fields.toStdString()};
}

std::optional<double> degrees(const SqlStatement& row, int column)
{
    switch (sqlite3_column_type(row.handle(), column)) {
    case SQLITE_FLOAT:
    case SQLITE_INTEGER:
        return sqlite3_column_double(row.handle(), column);
    case SQLITE_TEXT:
        return MapRows::parseDegrees(row.columnText(column));
    default:
        return std::nullopt;
    }
}

std::optional<GeoPoint> position(const SqlStatement& row)
{
    const std::optional<double> latitude = degrees(row, Latitude);
    const std::optional<double> longitude = degrees(row, Longitude);
    // Past the poles or round the world more than once is a broken row, not a place.
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180)
        return std::nullopt;
    return GeoPoint{*latitude, *longitude};
}

enum class Reason { NoFrequency, OffAir, OutOfBand, NoMode, OutsideRadioBands, CrossBand };

struct RowReading {
    std::optional<Reason> leftOut;
    NearbyRepeater repeater;
};

QString trimmedColumnText(const SqlStatement& row, int column)
{
    return QString::fromUtf8(row.columnText(column)).trimmed();
}

// The input: the table's input frequency, else the output shifted by the offset.
std::optional<qint64> inputHz(const SqlStatement& row, qint64 outputHz)
{
    if (!row.columnIsNull(Input) && !row.columnText(Input).empty())
        return RepeaterValues::parseMegahertz(row.columnText(Input));
    const std::optional<qint64> offset = RepeaterValues::parseOffsetMegahertz(row.columnText(Offset));
    if (!offset)
        return std::nullopt;
    return outputHz + *offset;
}

RowReading readRow(const SqlStatement& row, RepeaterSource source)
{
    RowReading reading;
    if (RepeaterValues::saysOffAir(row.columnText(Status))) {
        reading.leftOut = Reason::OffAir;
        return reading;
    }
    const std::optional<qint64> output = RepeaterValues::parseMegahertz(row.columnText(Output));
    const std::optional<qint64> input = output ? inputHz(row, *output) : std::nullopt;
    if (!output || !input) {
        reading.leftOut = Reason::NoFrequency;
        return reading;
    }
    if (!RepeaterValues::inAmateurBand(*output) || !RepeaterValues::inAmateurBand(*input)) {
        reading.leftOut = Reason::OutOfBand;
        return reading;
    }
    NearbyRepeater& repeater = reading.repeater;
    repeater.source = source;
    repeater.callsign = trimmedColumnText(row, Callsign);
    repeater.place = trimmedColumnText(row, Where);
    repeater.outputHz = *output;
    repeater.inputHz = *input;
    repeater.accessToneHz = RepeaterValues::parseCtcssTone(row.columnText(AccessTone));
    repeater.squelchToneHz = RepeaterValues::parseCtcssTone(row.columnText(SquelchTone));
    repeater.accessDcs = RepeaterValues::parseDcsCode(row.columnText(AccessTone));
    repeater.squelchDcs = RepeaterValues::parseDcsCode(row.columnText(SquelchTone));
    repeater.colourCode = RepeaterValues::parseColourCode(row.columnText(ColourCode)).value_or(1);
    if (source == RepeaterSource::RadioId) {
        // RadioID lists DMR repeaters only.
        repeater.dmr = true;
        repeater.talkgroups = RepeaterValues::parseLinkedTalkgroups(row.columnText(Talkgroups));
    } else {
        repeater.dmr = RepeaterValues::saysYes(row.columnText(Dmr));
        // RepeaterBook began as a list of FM repeaters: a row that names no mode is one.
        const std::string_view fm = row.columnText(Fm);
        repeater.fm = fm.empty() ? !repeater.dmr : RepeaterValues::saysYes(fm);
    }
    if (!repeater.dmr && !repeater.fm)
        reading.leftOut = Reason::NoMode;
    return reading;
}

// Why a programmable repeater does not suit the query's radio, if it does not.
std::optional<Reason> unsuitedToRadio(const NearbyQuery& query, const NearbyRepeater& repeater)
{
    if (query.bands) {
        const std::optional<RadioBand> output = radioBandOf(repeater.outputHz);
        const std::optional<RadioBand> input = radioBandOf(repeater.inputHz);
        if (!output || !input || !query.bands->contains(*output) || !query.bands->contains(*input))
            return Reason::OutsideRadioBands;
    }
    if (!query.crossBand && !RepeaterValues::inSameAmateurBand(repeater.outputHz, repeater.inputHz))
        return Reason::CrossBand;
    return std::nullopt;
}

struct Candidate {
    double rank = 0;
    GeoPoint point;
    NearbyRepeater repeater;
};

struct TableScan {
    // The nearest programmable rows, at most the query's count of them.
    std::vector<Candidate> candidates;
    // The rows left out that were read, with their ranks: all lie within the radius and no
    // farther than the candidates.
    std::vector<std::pair<double, Reason>> leftOut;
    int noPosition = 0;
};

// A row within reach: how far (as a rank) and where to read the rest of it.
struct Located {
    double rank = 0;
    qint64 rowid = 0;
};

bool nearerFirst(const Located& a, const Located& b)
{
    return a.rank < b.rank;
}

// The rows within the radius, found by their positions alone; with a limit only the nearest that
// many, kept in a heap with the farthest on top, so memory stays that small over any table.
struct LocatedRows {
    std::vector<Located> rows;
    // Whether rows within the radius were dropped for the limit.
    bool truncated = false;
    int noPosition = 0;
};

LocatedRows locate(SQLite::Database& db, const std::string& sql, const DistancesFrom& distances,
                   double radiusRank, std::optional<std::size_t> limit)
{
    LocatedRows located;
    SqlStatement positions(db.getHandle(), sql);
    while (positions.step()) {
        const std::optional<GeoPoint> point = position(positions);
        if (!point) {
            ++located.noPosition;
            continue;
        }
        const double rank = distances.rank(*point);
        if (rank > radiusRank)
            continue;
        std::vector<Located>& rows = located.rows;
        if (limit && rows.size() >= *limit) {
            located.truncated = true;
            if (*limit == 0 || rank >= rows.front().rank)
                continue;
            std::pop_heap(rows.begin(), rows.end(), nearerFirst);
            rows.pop_back();
        }
        rows.push_back({rank, positions.columnInt64(2)});
        if (limit)
            std::push_heap(rows.begin(), rows.end(), nearerFirst);
    }
    return located;
}

TableScan scanTable(SQLite::Database& db, RepeaterSource source, const NearbyQuery& query)
{
    const DistancesFrom distances(query.place.point);
    const double radiusRank = query.radiusKm ? DistancesFrom::rankOfKm(*query.radiusKm) : 1.0;
    const TableStatements statements = tableStatements(db, source);
    SqlStatement fields(db.getHandle(), statements.fields);
    const auto read = [&](TableScan& scan, const Located& row) {
        fields.reset();
        fields.bindInt64(1, row.rowid);
        if (!fields.step())
            return;
        RowReading reading = readRow(fields, source);
        if (!reading.leftOut && (!query.fmOnly || reading.repeater.fm))
            reading.leftOut = unsuitedToRadio(query, reading.repeater);
        if (reading.leftOut)
            scan.leftOut.emplace_back(row.rank, *reading.leftOut);
        else if (!query.fmOnly || reading.repeater.fm)
            scan.candidates.push_back({row.rank, *position(fields), std::move(reading.repeater)});
    };

    if (!query.maxCount) {
        // Every row within reach is read, in the table's own order: the cheapest walk of its B-tree.
        TableScan scan;
        LocatedRows located = locate(db, statements.positions, distances, radiusRank, std::nullopt);
        scan.noPosition = located.noPosition;
        std::sort(located.rows.begin(), located.rows.end(),
                  [](const Located& a, const Located& b) { return a.rowid < b.rowid; });
        for (const Located& row : located.rows)
            read(scan, row);
        return scan;
    }
    // The nearest rows are read in turn until the count is filled with programmable ones. Some
    // are left out, so more than the count are located: twice as many and then some cover the
    // directories' share of rows off the air or without FM; should they not, the positions are
    // read again for four times as many.
    const auto count = static_cast<std::size_t>(std::max(0, *query.maxCount));
    for (std::size_t reach = count * 2 + 64;; reach *= 4) {
        TableScan scan;
        LocatedRows located = locate(db, statements.positions, distances, radiusRank, reach);
        scan.noPosition = located.noPosition;
        std::sort(located.rows.begin(), located.rows.end(), nearerFirst);
        for (const Located& row : located.rows) {
            if (scan.candidates.size() >= count)
                break;
            read(scan, row);
        }
        if (scan.candidates.size() >= count || !located.truncated)
            return scan;
    }
}

struct Listed {
    Candidate candidate;
    bool inBothTables = false;
};

QString duplicateKey(const NearbyRepeater& repeater)
{
    return repeater.callsign.toUpper() + QLatin1Char('@') + QString::number(repeater.outputHz);
}

// The same repeater in both tables is listed once, from RadioID, which knows its colour code and
// talkgroups; RepeaterBook adds what RadioID does not list: FM on the same site, and its tones.
// It stands at the nearer of the two positions, so that neither table's nearest count can push
// it out of the list.
void mergeInto(Listed& radioId, const Candidate& repeaterBook)
{
    NearbyRepeater& kept = radioId.candidate.repeater;
    const NearbyRepeater& other = repeaterBook.repeater;
    kept.fm = kept.fm || other.fm;
    if (!kept.accessToneHz)
        kept.accessToneHz = other.accessToneHz;
    if (!kept.squelchToneHz)
        kept.squelchToneHz = other.squelchToneHz;
    if (!kept.accessDcs)
        kept.accessDcs = other.accessDcs;
    if (!kept.squelchDcs)
        kept.squelchDcs = other.squelchDcs;
    if (kept.place.isEmpty())
        kept.place = other.place;
    if (repeaterBook.rank < radioId.candidate.rank) {
        radioId.candidate.rank = repeaterBook.rank;
        radioId.candidate.point = repeaterBook.point;
    }
    radioId.inBothTables = true;
}

void countLeftOut(SkippedRepeaters& skipped, const TableScan& scan, double farthestRank)
{
    skipped.noPosition += scan.noPosition;
    for (const auto& [rank, reason] : scan.leftOut) {
        if (rank > farthestRank)
            continue;
        switch (reason) {
        case Reason::NoFrequency:
            ++skipped.noFrequency;
            break;
        case Reason::OffAir:
            ++skipped.offAir;
            break;
        case Reason::OutOfBand:
            ++skipped.outOfBand;
            break;
        case Reason::NoMode:
            ++skipped.noMode;
            break;
        case Reason::OutsideRadioBands:
            ++skipped.outsideRadioBands;
            break;
        case Reason::CrossBand:
            ++skipped.crossBand;
            break;
        }
    }
}

NearbySelection combine(const NearbyQuery& query, std::vector<TableScan> scans)
{
    std::vector<Listed> listed;
    QHash<QString, std::size_t> radioIdRows;
    for (std::size_t table = 0; table < scans.size(); ++table) {
        for (Candidate& candidate : scans[table].candidates) {
            const bool fromRadioId = candidate.repeater.source == RepeaterSource::RadioId;
            const QString key = duplicateKey(candidate.repeater);
            if (!fromRadioId) {
                const auto twin = radioIdRows.constFind(key);
                if (twin != radioIdRows.constEnd()) {
                    mergeInto(listed[*twin], candidate);
                    continue;
                }
            } else if (!radioIdRows.contains(key)) {
                radioIdRows.insert(key, listed.size());
            }
            listed.push_back({std::move(candidate), false});
        }
    }
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Listed& a, const Listed& b) { return a.candidate.rank < b.candidate.rank; });
    const auto count = static_cast<std::size_t>(std::max(0, query.maxCount.value_or(INT_MAX)));
    const bool limitedByCount = listed.size() >= count;
    if (listed.size() > count)
        listed.resize(count);

    NearbySelection selection;
    // Past the farthest chosen, a row would not have been chosen even if it could be programmed.
    const double farthestRank = limitedByCount ? (listed.empty() ? -1.0 : listed.back().candidate.rank) : 1.0;
    for (const TableScan& scan : scans)
        countLeftOut(selection.skipped, scan, farthestRank);
    selection.repeaters.reserve(static_cast<qsizetype>(listed.size()));
    for (Listed& entry : listed) {
        NearbyRepeater repeater = std::move(entry.candidate.repeater);
        repeater.distanceKm = DistancesFrom::kmOfRank(entry.candidate.rank);
        repeater.bearingDegrees = initialBearingDegrees(query.place.point, entry.candidate.point);
        if (entry.inBothTables)
            ++selection.skipped.duplicate;
        selection.repeaters.append(std::move(repeater));
    }
    return selection;
}

NearbySelection selectOnConnection(SQLite::Database& db, const NearbyQuery& query)
{
    std::vector<TableScan> scans;
    QStringList missing;
    // RadioID first: its rows are the ones kept when a repeater is in both tables.
    for (const RepeaterSource source : {RepeaterSource::RadioId, RepeaterSource::RepeaterBook}) {
        if (!query.sources.contains(source))
            continue;
        // RadioID lists no FM: for an FM list, a repeater in both tables comes from RepeaterBook.
        if (query.fmOnly && source == RepeaterSource::RadioId)
            continue;
        // A database that lacks one of the tables (an older file, a table never downloaded) still
        // lists the other's repeaters.
        if (columnsOf(db, tableName(source)).isEmpty()) {
            missing.append(tableName(source));
            continue;
        }
        scans.push_back(scanTable(db, source, query));
    }
    if (scans.empty() && !missing.isEmpty())
        throw std::runtime_error("the database has no " + missing.join(QLatin1String(" or ")).toStdString() +
                                 " table");
    return combine(query, std::move(scans));
}

QString repeatersWord(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 repeater") : QString::number(count) + QLatin1String(" repeaters");
}

} // namespace

QString nearbySelectionSummary(const NearbyQuery& query, const NearbySelection& selection)
{
    const qsizetype count = selection.repeaters.size();
    const QString repeaters = count == 0 ? QStringLiteral("No repeaters") : repeatersWord(count);
    QString summary;
    if (query.radiusKm)
        summary = repeaters + QLatin1String(" within ") + QString::number(*query.radiusKm) +
                  QLatin1String(" km of ") + query.place.label;
    else
        summary = repeaters + QLatin1String(" nearest to ") + query.place.label;

    const SkippedRepeaters& skipped = selection.skipped;
    QStringList reasons;
    const auto add = [&reasons](int number, const char* words) {
        if (number > 0)
            reasons.append(QString::number(number) + QLatin1Char(' ') + QLatin1String(words));
    };
    add(skipped.offAir, "off the air");
    add(skipped.outOfBand, "outside the amateur bands");
    add(skipped.outsideRadioBands, "outside the radio's bands");
    add(skipped.crossBand, "cross-band");
    add(skipped.noFrequency, "without a usable frequency");
    add(skipped.noPosition, "without a position");
    add(skipped.noMode, "in modes a channel list cannot hold");
    add(skipped.duplicate, "listed in both tables");
    if (!reasons.isEmpty())
        summary += QLatin1String("; left out: ") + reasons.join(QLatin1String(", "));
    return summary;
}

QFuture<NearbySelection> selectNearbyRepeaters(DatabaseHelper& store, const NearbyQuery& query)
{
    return store.sqliteStore().run([query](SQLite::Database& db) { return selectOnConnection(db, query); });
}
