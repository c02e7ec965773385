#include "radiodb/contact_list_reads.h"

#include "platform/row_sink.h"
#include "platform/sql_statement.h"
#include "radiodb/country_counts.h"
#include "radiodb/export_filter.h"
#include "radiodb/export_filter_sql.h"
#include "radiodb/export_selection.h"
#include "radiodb/radio_contact_export.h"
#include "radiodb/table_catalogue.h"

#include <QSet>
#include <SQLiteCpp/Database.h>
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The directory's table as the statements name it: a name of the catalogue needs no quotes.
QString usersTable()
{
    return TableCatalogue::table(TableId::RadioId).name;
}

struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

// Whether RADIO_ID is the directory table's only key column, declared INTEGER: then it is the
// rowid. A downloaded file brings its own schema, so the table is asked rather than assumed.
bool radioIdIsRowid(SQLite::Database& db)
{
    SqlStatement info(db.getHandle(), "SELECT name, type, pk FROM pragma_table_info(?) WHERE pk > 0");
    const QString table = usersTable();
    info.bindText(1, table);
    int keys = 0;
    bool rowid = false;
    const auto named = [&info](int column, QLatin1String name) {
        const std::string_view text = info.columnText(column);
        return QString::fromUtf8(text.data(), qsizetype(text.size())).compare(name, Qt::CaseInsensitive) == 0;
    };
    while (info.step()) {
        ++keys;
        rowid = named(0, QLatin1String("RADIO_ID")) && named(1, QLatin1String("INTEGER"));
    }
    return keys == 1 && rowid;
}

// The users per stored country where RADIO_ID is the rowid (never NULL, never repeated: one row is
// one user), counted in one pass over the table with a hash of the few distinct spellings instead
// of the sort that GROUP BY runs over every row. The rows come as that statement gives them: NULL
// first, then the texts in BINARY order. Nothing when a country is stored as anything but text or
// NULL (GROUP BY orders those by type); the statement answers then.
std::optional<RowSet> countryCountsInOnePass(SQLite::Database& db)
{
    SqlStatement statement(db.getHandle(),
                           QString(QLatin1String("SELECT COUNTRY FROM ") + usersTable()).toStdString());
    sqlite3_stmt* handle = statement.handle();
    std::unordered_map<std::string, qint64, TextHash, std::equal_to<>> counts;
    qint64 nulls = 0;
    while (statement.step()) {
        switch (sqlite3_column_type(handle, 0)) {
        case SQLITE_NULL:
            ++nulls;
            break;
        case SQLITE_TEXT: {
            const std::string_view country = statement.columnText(0);
            const auto found = counts.find(country);
            if (found != counts.end())
                ++found->second;
            else
                counts.emplace(std::string(country), 1);
            break;
        }
        default:
            return std::nullopt;
        }
    }
    std::vector<std::pair<std::string_view, qint64>> sorted(counts.cbegin(), counts.cend());
    // std::string_view compares bytes as unsigned, shorter first on a tie: SQLite's BINARY order.
    std::sort(sorted.begin(), sorted.end());
    RowSetBuilder rows({QStringLiteral("COUNTRY"), QStringLiteral("user_count")});
    if (nulls > 0) {
        rows.appendNull();
        rows.appendInteger(nulls);
    }
    for (const auto& [country, users] : sorted) {
        rows.appendText(country);
        rows.appendInteger(users);
    }
    return rows.finish();
}

void bindValues(SqlStatement& statement, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i) {
        if (values[i].typeId() == QMetaType::LongLong)
            statement.bindInt64(i + 1, values[i].toLongLong());
        else
            statement.bindText(i + 1, values[i].toString());
    }
}

// What a contact list reads: the stored columns it selects and, for the Anytone list, the number
// before them and the constant columns after them, under the list's own headers.
struct ListRead {
    QString columns;
    bool numbered = false;
    // Empty: the stored columns' names.
    QStringList headers = {};
    std::vector<std::string_view> tail = {};

    QString select() const
    {
        return QLatin1String("SELECT ") + columns + QLatin1String(" FROM ") + usersTable();
    }
    // The read of the whole directory. The Anytone list is numbered while stepping the users in id
    // order: the same as ROW_NUMBER() OVER (ORDER BY RADIO_ID), without the window function's
    // extra sort pass.
    QString wholeSelect() const
    {
        return numbered ? QString(select() + QLatin1String(" ORDER BY RADIO_ID")) : select();
    }
};

ListRead listRead(ContactListSource source)
{
    switch (source) {
    case ContactListSource::All:
        return {QStringLiteral("RADIO_ID, CALLSIGN, FIRST_NAME, LAST_NAME, CITY, STATE, COUNTRY")};
    case ContactListSource::Anytone:
        return {QStringLiteral("RADIO_ID, CALLSIGN, FIRST_NAME, CITY, STATE, COUNTRY"),
                true,
                {QStringLiteral("No."), QStringLiteral("Radio ID"), QStringLiteral("Callsign"),
                 QStringLiteral("Name"), QStringLiteral("City"), QStringLiteral("State"),
                 QStringLiteral("Country"), QStringLiteral("Remarks"), QStringLiteral("Call Type"),
                 QStringLiteral("Call Alert")},
                {"", "Private Call", "None"}};
    case ContactListSource::Pistar:
        break;
    }
    return {QStringLiteral("RADIO_ID, CALLSIGN, FIRST_NAME")};
}

// The users of a list read as they are stepped: the whole read for a filter that selects all,
// else the select narrowed by the filter's clauses with their values bound. Where the id is the
// rowid, the nearness order and the prefixes are read as id ranges, each in id order: sorting the
// whole table by an expression costs several times the export itself, and testing the digits of
// every id costs more than the ranges' few seeks.
class ExportRows {
public:
    ExportRows(SQLite::Database& db, const ListRead& read, const ExportFilter& filter)
        : m_limit(filter.maxEntries.value_or(-1))
    {
        if (filter.selectsAll()) {
            m_statement = std::make_unique<SqlStatement>(db.getHandle(), read.wholeSelect().toStdString());
            m_columns = sqlite3_column_count(handle());
            return;
        }
        // The countries are told apart here, row by row, by the names the per-country table
        // gives the stored spellings: in SQL they would need the spellings first, one more pass
        // over the table. So the statement neither tests them nor limits the rows.
        ExportFilter inSql = filter;
        inSql.countries.clear();
        inSql.maxEntries.reset();
        QString columns = read.columns;
        if (!filter.countries.isEmpty()) {
            m_chosenCountries = chosenCountryNames(filter.countries);
            m_nullCountryChosen = m_chosenCountries.contains(mergedCountryName({}, true));
            columns += QLatin1String(", COUNTRY");
        }
        ExportFilterSql clauses;
        if ((filter.nearestFirst || !filter.prefixes.isEmpty()) && radioIdIsRowid(db)) {
            const RangedExportFilterSql ranged = exportFilterSqlByRange(inSql, {});
            clauses = ranged.sql;
            m_rangeIndex = ranged.rangeIndex;
            m_ranges = filter.nearestFirst ? nearnessRanges(filter.nearId)
                                           : QList<IdRange>{{std::numeric_limits<qint64>::min(),
                                                             std::numeric_limits<qint64>::max()}};
            if (!filter.prefixes.isEmpty())
                m_ranges = intersectRanges(m_ranges, prefixRanges(filter.prefixes));
        } else {
            clauses = exportFilterSql(inSql, {});
        }
        const QString sql = QLatin1String("SELECT ") + columns + QLatin1String(" FROM ") + usersTable() +
                            clauses.where + clauses.orderBy;
        m_statement = std::make_unique<SqlStatement>(db.getHandle(), sql.toStdString());
        bindValues(*m_statement, clauses.values);
        m_columns = sqlite3_column_count(handle()) - (m_chosenCountries.isEmpty() ? 0 : 1);
    }

    sqlite3_stmt* handle() const { return m_statement->handle(); }
    // The columns of the list, without the one read only to tell the countries apart.
    int columnCount() const { return m_columns; }
    QStringList columnNames() const
    {
        QStringList names;
        for (int i = 0; i < m_columns; ++i)
            names << QString::fromUtf8(sqlite3_column_name(handle(), i));
        return names;
    }

    bool step()
    {
        if (m_limit >= 0 && m_stepped >= m_limit)
            return false;
        while (stepStatement()) {
            if (!m_chosenCountries.isEmpty() && !countryChosen())
                continue;
            ++m_stepped;
            return true;
        }
        return false;
    }

private:
    bool stepStatement()
    {
        if (m_rangeIndex == 0)
            return m_statement->step();
        while (true) {
            if (m_nextRange > 0 && m_statement->step())
                return true;
            if (m_nextRange >= m_ranges.size())
                return false;
            m_statement->reset();
            const IdRange& range = m_ranges[m_nextRange++];
            m_statement->bindInt64(m_rangeIndex, range.first);
            m_statement->bindInt64(m_rangeIndex + 1, range.last);
        }
    }

    // Each stored spelling is named once; the few spellings of a table make that a hash lookup.
    bool countryChosen()
    {
        if (m_statement->columnIsNull(m_columns))
            return m_nullCountryChosen;
        const std::string_view stored = m_statement->columnText(m_columns);
        const auto known = m_verdicts.find(stored);
        if (known != m_verdicts.end())
            return known->second;
        const bool chosen = m_chosenCountries.contains(
            mergedCountryName(QString::fromUtf8(stored.data(), qsizetype(stored.size())), false));
        m_verdicts.emplace(std::string(stored), chosen);
        return chosen;
    }

    std::unique_ptr<SqlStatement> m_statement;
    int m_columns = 0;
    qint64 m_limit;
    qint64 m_stepped = 0;
    // 0 when the statement is read once; else the placeholder of the range's first id.
    int m_rangeIndex = 0;
    QList<IdRange> m_ranges;
    qsizetype m_nextRange = 0;
    QSet<QString> m_chosenCountries;
    bool m_nullCountryChosen = false;
    std::unordered_map<std::string, bool, TextHash, std::equal_to<>> m_verdicts;
};

// The users kept whole, each value typed as stored.
class RowSetOutput {
public:
    explicit RowSetOutput(QStringList columns)
        : m_rows(std::move(columns))
    {
    }
    void beginRow() {}
    void number(qint64 value) { m_rows.appendInteger(value); }
    void column(sqlite3_stmt* stmt, int column) { m_rows.appendColumn(stmt, column); }
    void text(std::string_view text) { m_rows.appendText(text); }
    RowSet finish() { return m_rows.finish(); }

private:
    RowSetBuilder m_rows;
};

// The users handed to a sink as they are stepped, each value in its text form.
class SinkOutput {
public:
    explicit SinkOutput(RowSink& sink)
        : m_sink(sink)
    {
    }
    void beginRow() { m_sink.beginRow(); }
    void number(qint64 value) { m_sink.field(CellText::ofInteger(value)); }
    void column(sqlite3_stmt* stmt, int column) { sendColumn(m_sink, stmt, column); }
    void text(std::string_view text) { m_sink.field(text); }

private:
    RowSink& m_sink;
};

// The one layout of a list's rows, written to either output; answers the rows written.
template <typename Output> qsizetype writeRows(ExportRows& rows, const ListRead& read, Output& out)
{
    sqlite3_stmt* handle = rows.handle();
    const int columns = rows.columnCount();
    qint64 written = 0;
    while (rows.step()) {
        out.beginRow();
        ++written;
        if (read.numbered)
            out.number(written);
        for (int i = 0; i < columns; ++i)
            out.column(handle, i);
        for (const std::string_view text : read.tail)
            out.text(text);
    }
    return qsizetype(written);
}

QStringList headers(const ListRead& read, const ExportRows& rows)
{
    return read.headers.isEmpty() ? rows.columnNames() : read.headers;
}

} // namespace

namespace ContactListReads {

RowSet readAll(SQLite::Database& db, ContactListSource source)
{
    const ListRead read = listRead(source);
    ExportRows rows(db, read, ExportFilter());
    RowSetOutput out(headers(read, rows));
    writeRows(rows, read, out);
    return out.finish();
}

qsizetype stream(SQLite::Database& db, ContactListSource source, const ExportFilter& filter, RowSink& sink)
{
    const ListRead read = listRead(source);
    ExportRows rows(db, read, filter);
    sink.begin(headers(read, rows), storedBytes(db.getHandle()));
    SinkOutput out(sink);
    return writeRows(rows, read, out);
}

ExportSelection countSelection(SQLite::Database& db, const ExportFilter& filter)
{
    CountrySpellings spellings;
    if (!filter.countries.isEmpty())
        spellings = matchCountrySpellings(filter.countries, countryCounts(db));
    // The order changes nothing counted, and the limit is applied to the count below.
    ExportFilter matching = filter;
    matching.nearestFirst = false;
    matching.maxEntries.reset();
    const ExportFilterSql clauses = exportFilterSql(matching, spellings);
    // A value cast to a blob measures the bytes of its text form; NULL adds nothing.
    const QString sql = QStringLiteral("SELECT COUNT(*), SUM(length(CAST(RADIO_ID AS BLOB))), "
                                       "SUM(length(CAST(CALLSIGN AS BLOB))), "
                                       "SUM(length(CAST(FIRST_NAME AS BLOB))), "
                                       "SUM(length(CAST(LAST_NAME AS BLOB))), "
                                       "SUM(length(CAST(CITY AS BLOB))), "
                                       "SUM(length(CAST(STATE AS BLOB))), "
                                       "SUM(length(CAST(COUNTRY AS BLOB))) FROM ") +
                        usersTable() + clauses.where;
    SqlStatement statement(db.getHandle(), sql.toStdString());
    bindValues(statement, clauses.values);
    ExportSelection selection;
    if (!statement.step())
        return selection;
    qint64* fields[] = {&selection.users,          &selection.idBytes,       &selection.callsignBytes,
                        &selection.firstNameBytes, &selection.lastNameBytes, &selection.cityBytes,
                        &selection.stateBytes,     &selection.countryBytes};
    for (int i = 0; i < int(std::size(fields)); ++i)
        *fields[i] = statement.columnInt64(i);
    return capSelection(selection, filter.maxEntries);
}

RowSet countryCounts(SQLite::Database& db)
{
    if (radioIdIsRowid(db)) {
        if (std::optional<RowSet> counts = countryCountsInOnePass(db))
            return *counts;
    }
    const QString sql = QLatin1String("SELECT COUNTRY, COUNT(DISTINCT RADIO_ID) AS user_count\nFROM ") +
                        usersTable() + QLatin1String("\nGROUP BY COUNTRY");
    SqlStatement statement(db.getHandle(), sql.toStdString());
    return RowSet::read(statement.handle());
}

} // namespace ContactListReads
