#include "radiodb/database_helper.h"

#include "platform/app_context.h"
#include "platform/http_client.h"
#include "platform/progress_relay.h"
#include "platform/row_sink.h"
#include "platform/sql_statement.h"
#include "platform/sqlite_store.h"
#include "radiodb/country_counts.h"
#include "radiodb/database_download.h"
#include "radiodb/database_file_check.h"
#include "radiodb/database_setup.h"
#include "radiodb/download_errors.h"
#include "radiodb/export_filter_sql.h"
#include "radiodb/radio_schema.h"
#include "radiodb/table_catalogue.h"
#include "radiodb/work_file.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

std::unique_ptr<DatabaseHelper>& sharedInstance()
{
    static std::unique_ptr<DatabaseHelper> instance;
    return instance;
}

void requireTable(const QString& table, bool writable)
{
    if (writable ? !RadioSchema::isWritableTable(table) : !RadioSchema::isReadableTable(table))
        throw std::invalid_argument("unknown table: " + table.toStdString());
}

struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

// The users per stored country where RADIO_ID is the rowid (never NULL, never repeated: one row is
// one user), counted in one pass over the table with a hash of the few distinct spellings instead
// of the sort that GROUP BY runs over every row. The rows come as that statement gives them: NULL
// first, then the texts in BINARY order. Nothing when a country is stored as anything but text or
// NULL (GROUP BY orders those by type); the statement answers then.
std::optional<RowSet> countryCountsInOnePass(SQLite::Database& db)
{
    SqlStatement statement(db.getHandle(), "SELECT COUNTRY FROM radioid");
    sqlite3_stmt* handle = statement.handle();
    std::unordered_map<std::string, qint64, TextHash, std::equal_to<>> counts;
    qint64 nulls = 0;
    while (statement.step()) {
        switch (sqlite3_column_type(handle, 0)) {
        case SQLITE_NULL:
            ++nulls;
            break;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle, 0));
            const std::string_view country(text, size_t(sqlite3_column_bytes(handle, 0)));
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

// The size of the file, an upper bound for the text of any one table: counting the rows would
// read the whole table once more.
qint64 storedBytes(SQLite::Database& db)
{
    return db.execAndGet("PRAGMA page_count").getInt64() * db.execAndGet("PRAGMA page_size").getInt64();
}

// storedBytes: see RowSet::read; only for reads of one table's stored columns.
RowSet runQuery(SQLite::Database& db, const QString& sql, const QStringList& arguments = {},
                qint64 storedBytes = 0)
{
    SqlStatement statement(db.getHandle(), sql.toStdString());
    for (int i = 0; i < arguments.size(); ++i)
        statement.bindText(i + 1, arguments[i]);
    return RowSet::read(statement.handle(), storedBytes);
}

// A file of its own for every table download, so that two updates running at once never write
// into one file; null when the directory cannot take a file. It goes when the import that reads
// it ends, however it ends.
std::shared_ptr<WorkFile> reserveDownload(const QString& documentsDir)
{
    return WorkFile::create(documentsDir, QLatin1String(DatabaseDownload::kTableDownloadPrefix),
                            QStringLiteral(".json"));
}

RowSet allTablesSearch(SQLite::Database& db, const QString& column, const QString& term)
{
    QStringList tables;
    {
        SQLite::Statement names(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
        while (names.executeStep())
            tables << QString::fromStdString(names.getColumn(0).getString());
    }
    if (tables.isEmpty())
        return RowSet();

    const QString pattern = QLatin1Char('%') + term.toLower() + QLatin1Char('%');
    QStringList selects;
    QStringList arguments;
    for (const QString& table : tables) {
        bool hasCallsign = false;
        bool hasTrustee = false;
        SQLite::Statement info(
            db, QString(QLatin1String("PRAGMA table_info(") + quoteIdentifier(table) + QLatin1Char(')'))
                    .toStdString());
        while (info.executeStep()) {
            const QString name = QString::fromStdString(info.getColumn(1).getString()).toLower();
            hasCallsign |= name == QLatin1String("callsign");
            hasTrustee |= name == QLatin1String("trustee");
        }
        // LIKE already ignores ASCII case, and LOWER() folds nothing else: the same rows, and no
        // function call per row. The aliases give every row the same three column names. Where the table has
        // no such column, the name refers to the NULL result column and the table adds no rows.
        QString select = QLatin1String("SELECT ") + quoteLiteral(table) + QLatin1String(" AS TableName");
        select +=
            hasCallsign ? QStringLiteral(", callsign AS callsign") : QStringLiteral(", NULL AS callsign");
        if (hasTrustee)
            select += QLatin1String(", trustee AS trustee FROM ") + quoteIdentifier(table) +
                      QLatin1String(" WHERE trustee LIKE ?");
        else
            select += QLatin1String(", NULL AS trustee FROM ") + quoteIdentifier(table) +
                      QLatin1String(" WHERE ") + column + QLatin1String(" LIKE ?");
        selects << select;
        arguments << pattern;
    }
    return runQuery(db, selects.join(QLatin1String(" UNION ALL ")), arguments);
}

constexpr char kAllSql[] =
    "SELECT RADIO_ID, CALLSIGN, FIRST_NAME, LAST_NAME, CITY, STATE, COUNTRY FROM radioid";
constexpr char kPistarSql[] = "SELECT RADIO_ID, CALLSIGN, FIRST_NAME FROM radioid";
constexpr char kAnytoneSelect[] = "SELECT RADIO_ID, CALLSIGN, FIRST_NAME, CITY, STATE, COUNTRY FROM radioid";
// Numbered while stepping the rows in id order: the same as ROW_NUMBER() OVER (ORDER BY RADIO_ID),
// without the window function's extra sort pass.
constexpr char kAnytoneSql[] =
    "SELECT RADIO_ID, CALLSIGN, FIRST_NAME, CITY, STATE, COUNTRY FROM radioid ORDER BY RADIO_ID";
constexpr int kAnytoneStoredColumns = 6;

QStringList anytoneColumns()
{
    return {QStringLiteral("No."),       QStringLiteral("Radio ID"), QStringLiteral("Callsign"),
            QStringLiteral("Name"),      QStringLiteral("City"),     QStringLiteral("State"),
            QStringLiteral("Country"),   QStringLiteral("Remarks"),  QStringLiteral("Call Type"),
            QStringLiteral("Call Alert")};
}

// The constant columns after the stored ones.
constexpr std::string_view kAnytoneTail[] = {"", "Private Call", "None"};

RowSet anytoneRows(SQLite::Database& db)
{
    SqlStatement statement(db.getHandle(), kAnytoneSql);
    RowSetBuilder rows(anytoneColumns());
    sqlite3_stmt* handle = statement.handle();
    qint64 number = 0;
    while (statement.step()) {
        rows.appendInteger(++number);
        for (int i = 0; i < kAnytoneStoredColumns; ++i)
            rows.appendColumn(handle, i);
        for (const std::string_view text : kAnytoneTail)
            rows.appendText(text);
    }
    return rows.finish();
}

// Whether RADIO_ID is the radioid table's only key column, declared INTEGER: then it is the rowid.
// A downloaded file brings its own schema, so the table is asked rather than assumed.
bool radioIdIsRowid(SQLite::Database& db)
{
    SQLite::Statement info(db, "SELECT name, type, pk FROM pragma_table_info('radioid') WHERE pk > 0");
    int keys = 0;
    bool rowid = false;
    while (info.executeStep()) {
        ++keys;
        rowid =
            QString::fromStdString(info.getColumn(0).getString()).compare(u"RADIO_ID", Qt::CaseInsensitive) ==
                0 &&
            QString::fromStdString(info.getColumn(1).getString()).compare(u"INTEGER", Qt::CaseInsensitive) ==
                0;
    }
    return keys == 1 && rowid;
}

// The stored country spellings with their counts, as getCountryCounts answers them.
RowSet storedCountryCounts(SQLite::Database& db)
{
    if (radioIdIsRowid(db)) {
        if (std::optional<RowSet> counts = countryCountsInOnePass(db))
            return *counts;
    }
    return runQuery(db, QStringLiteral("SELECT COUNTRY, COUNT(DISTINCT RADIO_ID) AS user_count\n"
                                       "FROM radioid\n"
                                       "GROUP BY COUNTRY"));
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

// The rows of an export read as they are stepped: the read unchanged for a filter that selects
// all, else the select narrowed by the filter's clauses with their values bound. Where the id is
// the rowid, the nearness order and the prefixes are read as id ranges, each in id order: sorting
// the whole table by an expression costs several times the export itself, and testing the digits
// of every id costs more than the ranges' few seeks.
class ExportRows {
public:
    // select: one of the export reads' "SELECT columns FROM radioid", without clauses.
    ExportRows(SQLite::Database& db, const char* wholeSql, const char* select, const ExportFilter& filter)
        : m_limit(filter.maxEntries.value_or(-1))
    {
        if (filter.selectsAll()) {
            m_statement = std::make_unique<SqlStatement>(db.getHandle(), wholeSql);
            m_columns = sqlite3_column_count(handle());
            return;
        }
        // The countries are told apart here, row by row, by the names the per-country table
        // gives the stored spellings: in SQL they would need the spellings first, one more pass
        // over the table. So the statement neither tests them nor limits the rows.
        ExportFilter inSql = filter;
        inSql.countries.clear();
        inSql.maxEntries.reset();
        QString columns = QLatin1String(select);
        if (!filter.countries.isEmpty()) {
            m_chosenCountries = QSet<QString>(filter.countries.cbegin(), filter.countries.cend());
            m_nullCountryChosen = m_chosenCountries.contains(mergedCountryName({}, true));
            columns.insert(columns.indexOf(QLatin1String(" FROM ")), QLatin1String(", COUNTRY"));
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
        m_statement = std::make_unique<SqlStatement>(
            db.getHandle(), QString(columns + clauses.where + clauses.orderBy).toStdString());
        bindValues(*m_statement, clauses.values);
        m_columns = sqlite3_column_count(handle()) - (m_chosenCountries.isEmpty() ? 0 : 1);
    }

    sqlite3_stmt* handle() const { return m_statement->handle(); }
    // The columns of the export, without the one read only to tell the countries apart.
    int columnCount() const { return m_columns; }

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
        sqlite3_stmt* row = handle();
        if (sqlite3_column_type(row, m_columns) == SQLITE_NULL)
            return m_nullCountryChosen;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, m_columns));
        const std::string_view stored(text, size_t(sqlite3_column_bytes(row, m_columns)));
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

ExportSelection countSelection(SQLite::Database& db, const ExportFilter& filter)
{
    CountrySpellings spellings;
    if (!filter.countries.isEmpty())
        spellings = matchCountrySpellings(filter.countries, storedCountryCounts(db));
    // The order changes nothing counted, and the limit is applied to the count below.
    ExportFilter matching = filter;
    matching.nearestFirst = false;
    matching.maxEntries.reset();
    const ExportFilterSql clauses = exportFilterSql(matching, spellings);
    // A value cast to a blob measures the bytes of its text form; NULL adds nothing.
    SqlStatement statement(db.getHandle(),
                           QString(QStringLiteral("SELECT COUNT(*), SUM(length(CAST(RADIO_ID AS BLOB))), "
                                                  "SUM(length(CAST(CALLSIGN AS BLOB))), "
                                                  "SUM(length(CAST(FIRST_NAME AS BLOB))), "
                                                  "SUM(length(CAST(LAST_NAME AS BLOB))), "
                                                  "SUM(length(CAST(CITY AS BLOB))), "
                                                  "SUM(length(CAST(STATE AS BLOB))), "
                                                  "SUM(length(CAST(COUNTRY AS BLOB))) FROM radioid") +
                                   clauses.where)
                               .toStdString());
    bindValues(statement, clauses.values);
    ExportSelection selection;
    if (!statement.step())
        return selection;
    sqlite3_stmt* handle = statement.handle();
    qint64* fields[] = {&selection.users,          &selection.idBytes,       &selection.callsignBytes,
                        &selection.firstNameBytes, &selection.lastNameBytes, &selection.cityBytes,
                        &selection.stateBytes,     &selection.countryBytes};
    for (int i = 0; i < int(std::size(fields)); ++i)
        *fields[i] = sqlite3_column_int64(handle, i);
    return capSelection(selection, filter.maxEntries);
}

qsizetype streamRows(SQLite::Database& db, const char* sql, const ExportFilter& filter, RowSink& sink)
{
    ExportRows statement(db, sql, sql, filter);
    sqlite3_stmt* handle = statement.handle();
    const int count = statement.columnCount();
    QStringList columns;
    for (int i = 0; i < count; ++i)
        columns << QString::fromUtf8(sqlite3_column_name(handle, i));
    sink.begin(columns, storedBytes(db));
    qsizetype stepped = 0;
    while (statement.step()) {
        sink.beginRow();
        for (int i = 0; i < count; ++i)
            sendColumn(sink, handle, i);
        ++stepped;
    }
    return stepped;
}

qsizetype streamAnytoneRows(SQLite::Database& db, const ExportFilter& filter, RowSink& sink)
{
    ExportRows statement(db, kAnytoneSql, kAnytoneSelect, filter);
    sink.begin(anytoneColumns(), storedBytes(db));
    sqlite3_stmt* handle = statement.handle();
    qint64 number = 0;
    while (statement.step()) {
        sink.beginRow();
        sink.field(CellText::ofInteger(++number));
        for (int i = 0; i < kAnytoneStoredColumns; ++i)
            sendColumn(sink, handle, i);
        for (const std::string_view text : kAnytoneTail)
            sink.field(text);
    }
    return qsizetype(number);
}

} // namespace

QString searchPattern(const QString& term)
{
    QString pattern = term.trimmed();
    pattern.replace(QLatin1Char('*'), QLatin1Char('%'));
    return pattern;
}

struct DatabaseHelper::Impl {
    HttpClient& http;
    QString documentsDir;
    // Shared only so that a table download finishing after the helper has gone (the instance was
    // reset meanwhile) finds the store gone instead of dangling.
    std::shared_ptr<SqliteStore> store;
};

namespace {

// With a packaged database, a missing file is that database still to be installed, never an
// empty one to be created.
SqliteStore::ProvideFile installing(const QString& packagedDatabase)
{
    if (packagedDatabase.isEmpty())
        return {};
    return [packagedDatabase](const QString& target) {
        DatabaseSetup::provideDatabase(packagedDatabase, target);
    };
}

} // namespace

DatabaseHelper::DatabaseHelper(const QString& documentsDir, HttpClient& http, const QString& packagedDatabase)
    : m_impl(new Impl{http, documentsDir,
                      std::make_shared<SqliteStore>(QDir(documentsDir).filePath(QLatin1String(kFileName)),
                                                    RadioSchema::kSchemaVersion, &RadioSchema::createTables,
                                                    installing(packagedDatabase))})
    , m_store(*m_impl->store)
{
}

DatabaseHelper::~DatabaseHelper() = default;

QString DatabaseHelper::databasePath() const
{
    return m_store.path();
}

DatabaseHelper& DatabaseHelper::instance()
{
    auto& instance = sharedInstance();
    if (!instance)
        throw std::logic_error("DatabaseHelper used before configure()");
    return *instance;
}

void DatabaseHelper::configure(const AppContext& context, const QString& packagedDatabase)
{
    sharedInstance() =
        std::make_unique<DatabaseHelper>(context.documentsDir(), context.http(), packagedDatabase);
}

void DatabaseHelper::resetInstance()
{
    sharedInstance().reset();
}

QFuture<void> DatabaseHelper::closeDB()
{
    return m_store.close();
}

QFuture<void> DatabaseHelper::initDB()
{
    return m_store.openWithoutCreating();
}

QFuture<void> DatabaseHelper::clearTable(const QString& table)
{
    return m_store.run([table](SQLite::Database& db) {
        requireTable(table, true);
        db.exec(QString(QLatin1String("DELETE FROM ") + quoteIdentifier(table)).toStdString());
    });
}

QFuture<void> DatabaseHelper::clearDatabase()
{
    return m_store.run([](SQLite::Database& db) {
        SQLite::Transaction transaction(db);
        for (const QString& table : RadioSchema::tableNames())
            db.exec(QString(QLatin1String("DELETE FROM ") + quoteIdentifier(table)).toStdString());
        transaction.commit();
    });
}

QFuture<ImportSummary> DatabaseHelper::updateDatabase(const QString& table, const QUrl& url,
                                                      ProgressCallback onProgress, QObject* progressContext,
                                                      ImportMode mode)
{
    auto counter = std::make_shared<ProgressCounter>();
    const std::shared_ptr<WorkFile> download = reserveDownload(m_impl->documentsDir);
    if (!download)
        return QtFuture::makeExceptionalFuture<ImportSummary>(
            std::make_exception_ptr(ImportError(cannotCreateIn(m_impl->documentsDir).toStdString())));
    const std::weak_ptr<SqliteStore> weakStore = m_impl->store;
    // The body goes to a file and is decoded and parsed on the worker: a table file of tens of
    // megabytes is never held in memory, and the UI thread only moves bytes.
    QFuture<ImportSummary> job =
        m_impl->http.download(url, download->path())
            .then(QtFuture::Launch::Sync,
                  [weakStore, table, download, counter, mode](const HttpResponse& response) {
                      const std::shared_ptr<SqliteStore> store = weakStore.lock();
                      if (!response.isOk() || !store) {
                          if (!response.answered())
                              throw ImportError(response.transportError.toStdString());
                          if (response.status != 200)
                              throw ImportError("Failed to load data");
                          throw ImportError("the radio database was closed during the download");
                      }
                      return store->run([table, download, counter, mode,
                                         charset = response.charset()](SQLite::Database& db) {
                          requireTable(table, true);
                          return JsonTableImporter::importFile(db, table, download->path(), *counter, mode,
                                                               FileOrigin::App, charset);
                      });
                  })
            .unwrap();
    if (onProgress)
        ProgressRelay::attach(counter, job, progressContext, std::move(onProgress));
    return job;
}

QFuture<ImportSummary> DatabaseHelper::updateDatabaseFromFile(const QString& table, const QString& path,
                                                              ProgressCallback onProgress,
                                                              QObject* progressContext, ImportMode mode)
{
    auto counter = std::make_shared<ProgressCounter>();
    QFuture<ImportSummary> job = m_store.run([table, path, counter, mode](SQLite::Database& db) {
        requireTable(table, true);
        return JsonTableImporter::importFile(db, table, path, *counter, mode);
    });
    if (onProgress)
        ProgressRelay::attach(counter, job, progressContext, std::move(onProgress));
    return job;
}

QFuture<void> DatabaseHelper::installDatabaseFile(const QString& downloadedPath)
{
    const QString livePath = databasePath();
    // Checked on the worker so that a large file's integrity check never holds up the UI, and
    // queued like any operation so that nothing reads the live file halfway through the swap.
    return m_store.replaceFile([downloadedPath, livePath] {
        const QString problem = checkRadioDatabaseFile(downloadedPath);
        if (!problem.isEmpty()) {
            QFile::remove(downloadedPath);
            throw DatabaseRefusedError(problem.toStdString());
        }
        // Journals of the old file would be replayed into the new one on the next open.
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            QFile::remove(livePath + QLatin1String(suffix));
        std::error_code error;
        std::filesystem::rename(downloadedPath.toStdString(), livePath.toStdString(), error);
        if (error) {
            QFile::remove(downloadedPath);
            throw std::runtime_error("cannot move the new database into place: " + error.message());
        }
    });
}

QFuture<qint64> DatabaseHelper::getRowCount(const QString& table)
{
    return m_store.run([table](SQLite::Database& db) -> qint64 {
        requireTable(table, false);
        SQLite::Statement count(
            db, QString(QLatin1String("SELECT COUNT(*) FROM ") + quoteIdentifier(table)).toStdString());
        return count.executeStep() && !count.getColumn(0).isNull() ? count.getColumn(0).getInt64() : 0;
    });
}

QFuture<RowSet> DatabaseHelper::queryAllRows(const QString& table)
{
    return m_store.run([table](SQLite::Database& db) {
        requireTable(table, false);
        return runQuery(db, QLatin1String("SELECT * FROM ") + quoteIdentifier(table));
    });
}

QFuture<RowSet> DatabaseHelper::searchTable(const QString& directory, const QString& column,
                                            const QString& pattern)
{
    return m_store.run([directory, column, pattern](SQLite::Database& db) {
        const RadioSchema::SearchDirectory* found = RadioSchema::findSearchDirectory(directory);
        if (!found || found->table.isEmpty())
            throw std::invalid_argument("unknown search directory: " + directory.toStdString());
        if (!RadioSchema::isSearchColumn(*found, column))
            throw std::invalid_argument("unknown search column: " + column.toStdString());
        return runQuery(db,
                        QLatin1String("SELECT * FROM ") + found->table + QLatin1String(" WHERE ") + column +
                            QLatin1String(" LIKE ?"),
                        {pattern}, storedBytes(db));
    });
}

QFuture<RowSet> DatabaseHelper::searchRadioID(const QString& column, const QString& pattern)
{
    return searchTable(TableCatalogue::table(TableId::RadioId).key, column, pattern);
}

QFuture<RowSet> DatabaseHelper::searchHamVoIP(const QString& column, const QString& pattern)
{
    return searchTable(TableCatalogue::table(TableId::HamVoip).key, column, pattern);
}

QFuture<RowSet> DatabaseHelper::searchDAPNET(const QString& column, const QString& pattern)
{
    return searchTable(TableCatalogue::table(TableId::Dapnet).key, column, pattern);
}

QFuture<RowSet> DatabaseHelper::searchRPTRS(const QString& column, const QString& pattern)
{
    return searchTable(TableCatalogue::table(TableId::Repeaters).key, column, pattern);
}

QFuture<RowSet> DatabaseHelper::searchNXDN(const QString& column, const QString& pattern)
{
    return searchTable(TableCatalogue::table(TableId::Nxdn).key, column, pattern);
}

QFuture<RowSet> DatabaseHelper::searchDirectory(const QString& directory, const QString& column,
                                                const QString& pattern)
{
    if (directory == QLatin1String(RadioSchema::kAllTablesDirectory))
        return searchDatabase(column, pattern);
    return searchTable(directory, column, pattern);
}

QFuture<RowSet> DatabaseHelper::searchDatabase(const QString& column, const QString& term)
{
    return m_store.run([column, term](SQLite::Database& db) {
        const RadioSchema::SearchDirectory* all =
            RadioSchema::findSearchDirectory(QLatin1String(RadioSchema::kAllTablesDirectory));
        if (!RadioSchema::isSearchColumn(*all, column))
            throw std::invalid_argument("unknown search column: " + column.toStdString());
        try {
            return allTablesSearch(db, column, term);
        } catch (const std::exception&) {
            // A file whose tables do not fit the statement simply has no results.
            return RowSet();
        }
    });
}

QFuture<RowSet> DatabaseHelper::query(QString sql)
{
    return m_store.run([sql = std::move(sql)](SQLite::Database& db) { return runQuery(db, sql); });
}

QFuture<RowSet> DatabaseHelper::getCountryCounts()
{
    return m_store.run([](SQLite::Database& db) { return storedCountryCounts(db); });
}

QFuture<RowSet> DatabaseHelper::getRadioIdDataALL()
{
    return query(QLatin1String(kAllSql));
}

QFuture<RowSet> DatabaseHelper::getRadioIdDataPistar()
{
    return query(QLatin1String(kPistarSql));
}

QFuture<RowSet> DatabaseHelper::getRadioIdDataAnytone()
{
    return m_store.run([](SQLite::Database& db) { return anytoneRows(db); });
}

QFuture<qsizetype> DatabaseHelper::streamRadioIdDataALL(std::shared_ptr<RowSink> sink, ExportFilter filter)
{
    return m_store.run([sink = std::move(sink), filter = std::move(filter)](SQLite::Database& db) {
        return streamRows(db, kAllSql, filter, *sink);
    });
}

QFuture<qsizetype> DatabaseHelper::streamRadioIdDataPistar(std::shared_ptr<RowSink> sink, ExportFilter filter)
{
    return m_store.run([sink = std::move(sink), filter = std::move(filter)](SQLite::Database& db) {
        return streamRows(db, kPistarSql, filter, *sink);
    });
}

QFuture<qsizetype> DatabaseHelper::streamRadioIdDataAnytone(std::shared_ptr<RowSink> sink,
                                                            ExportFilter filter)
{
    return m_store.run([sink = std::move(sink), filter = std::move(filter)](SQLite::Database& db) {
        return streamAnytoneRows(db, filter, *sink);
    });
}

QFuture<ExportSelection> DatabaseHelper::countRadioIdSelection(ExportFilter filter)
{
    return m_store.run(
        [filter = std::move(filter)](SQLite::Database& db) { return countSelection(db, filter); });
}
