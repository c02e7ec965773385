/*
 * Turns calls on the radio database into jobs for the store's worker and hands back futures for
 * their results. Table and column names given by callers are checked against the schema inside the
 * job before they become SQL text, while search patterns are bound as arguments. Typed search
 * terms go through one pattern builder and then run against a single table or a union over the
 * tables of the file. Table updates first stream a download to a work file and then queue its
 * import on the same worker. A shared helper lives in a static and has to be configured before it
 * is asked for; helpers can also be constructed directly.
 */
#include "radiodb/database_helper.h"

#include "platform/app_context.h"
#include "platform/http_client.h"
#include "platform/io/file_replacement.h"
#include "platform/progress_relay.h"
#include "platform/sql_statement.h"
#include "platform/sqlite_store.h"
#include "radiodb/contact_list_reads.h"
#include "radiodb/database_download.h"
#include "radiodb/database_file_check.h"
#include "radiodb/database_setup.h"
#include "radiodb/download_errors.h"
#include "radiodb/export_filter.h"
#include "radiodb/export_selection.h"
#include "radiodb/radio_contact_export.h"
#include "radiodb/radio_schema.h"
#include "radiodb/table_catalogue.h"
#include "radiodb/work_file.h"

#include <QDir>
#include <QFile>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

std::unique_ptr<DatabaseHelper>& sharedInstance()
{
    // Created empty on the first call and shared by configure(), instance() and resetInstance(),
    // which makes null the mark of "not configured".
    static std::unique_ptr<DatabaseHelper> instance;
    return instance;
}

// Guards the statements that are put together from a table name, since SQL cannot bind an
// identifier as an argument. Callers run it inside the worker job, so a refused name reaches them
// through the future and not as a throw from the call itself.
void requireTable(const QString& table, bool writable)
{
    // Reads and writes are checked against separate lists: clearTable and the imports ask for a
    // writable table, getRowCount and queryAllRows for a readable one.
    if (writable ? !RadioSchema::isWritableTable(table) : !RadioSchema::isReadableTable(table))
        throw std::invalid_argument("unknown table: " + table.toStdString());
}

// storedBytes: see RowSet::read; only for reads of one table's stored columns.
RowSet runQuery(SQLite::Database& db, const QString& sql, const QStringList& arguments = {},
                qint64 storedBytes = 0)
{
    SqlStatement statement(db.getHandle(), sql.toStdString());
    // SQLite numbers its parameters from 1 and the list counts from 0, so arguments[0] fills the
    // first "?". The order of the list must therefore follow the order of the markers in the SQL.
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

// Tells searchPattern whether the term has to match the value from end to end or may stand
// anywhere inside it.
enum class PatternScope { WholeValue, WithinValue };

// The LIKE argument that a typed term becomes: the term trimmed, each "*" a "%". Searched for
// within values (over all tables), "%" goes on both sides, around the term in lower case.
QString searchPattern(const QString& term, PatternScope scope)
{
    // For example, " W1* " becomes "W1%" for whole values and "%w1%%" within values. An empty term
    // becomes "", which matches only empty values, or "%%", which matches every value that is not
    // NULL. A "%" or "_" in the term keeps its meaning as a LIKE wildcard.
    QString pattern = term.trimmed();
    pattern.replace(QLatin1Char('*'), QLatin1Char('%'));
    if (scope == PatternScope::WithinValue)
        return QLatin1Char('%') + pattern.toLower() + QLatin1Char('%');
    return pattern;
}

// Copies the bytes into a QString, so the result stays usable after the statement has stepped on.
// The length is passed along because a string_view need not end in a zero byte.
QString textOf(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// Builds one SELECT for each table the file really has, as listed by SQLite itself and not by the
// app's schema, and joins them into a single statement. The column goes into the SQL text as it
// is, so the caller must have checked it; the table names are quoted here because they come from
// the file.
RowSet allTablesSearch(SQLite::Database& db, const QString& column, const QString& pattern)
{
    QStringList tables;
    {
        // The names are collected in a block of their own, so that this statement is gone before
        // the statements for each table are prepared.
        SqlStatement names(db.getHandle(), "SELECT name FROM sqlite_master WHERE type = 'table'");
        while (names.step())
            tables << textOf(names.columnText(0));
    }
    // With no tables there would be no SELECT to join, and the SQL text would be empty.
    if (tables.isEmpty())
        return RowSet();

    QStringList selects;
    QStringList arguments;
    for (const QString& table : tables) {
        // Both flags start afresh for each table, as they decide which form its SELECT takes.
        bool hasCallsign = false;
        bool hasTrustee = false;
        SqlStatement info(db.getHandle(), "SELECT name FROM pragma_table_info(?)");
        info.bindText(1, table);
        while (info.step()) {
            // SQLite column names ignore ASCII case, so a column stored as "Callsign" has to be
            // recognised too.
            const QString name = textOf(info.columnText(0)).toLower();
            hasCallsign |= name == QLatin1String("callsign");
            hasTrustee |= name == QLatin1String("trustee");
        }
        // LIKE already ignores ASCII case, and LOWER() folds nothing else: the same rows, and no
        // function call per row. The aliases give every row the same three column names. Where the table has
        // no such column, the name refers to the NULL result column and the table adds no rows.
        QString select = QLatin1String("SELECT ") + quoteLiteral(table) + QLatin1String(" AS TableName");
        // NULL stands in for a missing column because UNION ALL demands the same number of result
        // columns from each SELECT.
        select +=
            hasCallsign ? QStringLiteral(", callsign AS callsign") : QStringLiteral(", NULL AS callsign");
        if (hasTrustee)
            select += QLatin1String(", trustee AS trustee FROM ") + quoteIdentifier(table) +
                      QLatin1String(" WHERE trustee LIKE ?");
        else
            select += QLatin1String(", NULL AS trustee FROM ") + quoteIdentifier(table) +
                      QLatin1String(" WHERE ") + column + QLatin1String(" LIKE ?");
        // Either form above holds exactly one "?", so adding one pattern per SELECT keeps
        // arguments and markers in step: three tables give three markers and three copies of the
        // pattern.
        selects << select;
        arguments << pattern;
    }
    return runQuery(db, selects.join(QLatin1String(" UNION ALL ")), arguments);
}

} // namespace

// The HTTP client is held by reference and must outlive the helper. The documents directory is
// kept for the downloads that updateDatabase reserves there.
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
    // An empty function tells the store that no file is provided, which leaves it to create the
    // database with the schema's tables.
    if (packagedDatabase.isEmpty())
        return {};
    // The path is captured by value, as the store calls this later, when the constructor's
    // argument may be gone.
    return [packagedDatabase](const QString& target) {
        DatabaseSetup::provideDatabase(packagedDatabase, target);
    };
}

} // namespace

// m_store refers to the object that m_impl owns, so m_impl has to be declared before it in the
// class: members are initialised in the order of their declaration.
DatabaseHelper::DatabaseHelper(const QString& documentsDir, HttpClient& http, const QString& packagedDatabase)
    : m_impl(new Impl{http, documentsDir,
                      std::make_shared<SqliteStore>(QDir(documentsDir).filePath(QLatin1String(kFileName)),
                                                    RadioSchema::kSchemaVersion, &RadioSchema::createTables,
                                                    installing(packagedDatabase))})
    , m_store(*m_impl->store)
{
}

// Defined here, where Impl is a complete type; the unique_ptr in the header could not delete it
// otherwise.
DatabaseHelper::~DatabaseHelper() = default;

QString DatabaseHelper::databasePath() const
{
    return m_store.path();
}

DatabaseHelper& DatabaseHelper::instance()
{
    // The reference handed out lasts only until the next configure() or resetInstance(), so
    // callers should not keep it across either.
    auto& instance = sharedInstance();
    if (!instance)
        throw std::logic_error("DatabaseHelper used before configure()");
    return *instance;
}

void DatabaseHelper::configure(const AppContext& context, const QString& packagedDatabase)
{
    // The new helper is fully built before the assignment destroys a previous one.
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
        // Leaving the scope without reaching commit(), as when one DELETE throws, rolls back the
        // tables already emptied.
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
    // Shared between the import on the worker, which counts into it, and the relay that reports
    // from it, so it lives as long as either needs it.
    auto counter = std::make_shared<ProgressCounter>();
    const std::shared_ptr<WorkFile> download = reserveDownload(m_impl->documentsDir);
    if (!download)
        return QtFuture::makeExceptionalFuture<ImportSummary>(
            std::make_exception_ptr(ImportError(cannotCreateIn(m_impl->documentsDir).toStdString())));
    // A weak pointer, so that a download under way does not keep the store alive after the helper
    // has gone.
    const std::weak_ptr<SqliteStore> weakStore = m_impl->store;
    // The body goes to a file and is decoded and parsed on the worker: a table file of tens of
    // megabytes is never held in memory, and the UI thread only moves bytes.
    QFuture<ImportSummary> job =
        m_impl->http.download(url, download->path())
            .then(QtFuture::Launch::Sync,
                  [weakStore, table, download, counter, mode](const HttpResponse& response) {
                      // Locked once and kept in a local, so the store cannot vanish between the
                      // test and the call to run() below.
                      const std::shared_ptr<SqliteStore> store = weakStore.lock();
                      if (!response.isOk() || !store) {
                          // The causes are told apart from the earliest on: no answer at all, then
                          // a wrong status, and last a good answer that found no store to import
                          // into.
                          if (!response.answered())
                              throw ImportError(response.transportError.toStdString());
                          if (response.status != 200)
                              throw ImportError("Failed to load data");
                          throw ImportError("the radio database was closed during the download");
                      }
                      // Captures the work file, so that it exists until the import has read it.
                      // The charset is taken out now because the response is only a reference
                      // given to this continuation.
                      return store->run([table, download, counter, mode,
                                         charset = response.charset()](SQLite::Database& db) {
                          requireTable(table, true);
                          return JsonTableImporter::importFile(db, table, download->path(), *counter, mode,
                                                               FileOrigin::App, charset);
                      });
                  })
            .unwrap();
    // Attached to the whole job, download and import together. Without a callback nothing reads
    // the counter, and the import runs just the same.
    if (onProgress)
        ProgressRelay::attach(counter, job, progressContext, std::move(onProgress));
    return job;
}

QFuture<ImportSummary> DatabaseHelper::updateDatabaseFromFile(const QString& table, const QString& path,
                                                              ProgressCallback onProgress,
                                                              QObject* progressContext, ImportMode mode)
{
    auto counter = std::make_shared<ProgressCounter>();
    // The counter is captured by its shared pointer, since this method returns before the import
    // has run. The file belongs to the caller and is left in place.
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
    // Worked out before queueing, so that the job holds plain copies of both paths and needs
    // nothing from this object.
    const QString livePath = databasePath();
    // Checked on the worker so that a large file's integrity check never holds up the UI, and
    // queued like any operation so that nothing reads the live file halfway through the swap.
    return m_store.replaceFile([downloadedPath, livePath] {
        // The check comes before anything of the live database is touched; a refused file costs
        // only the download.
        const QString problem = checkRadioDatabaseFile(downloadedPath);
        if (!problem.isEmpty()) {
            QFile::remove(downloadedPath);
            throw DatabaseRefusedError(problem.toStdString());
        }
        // Journals of the old file would be replayed into the new one on the next open.
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            QFile::remove(livePath + QLatin1String(suffix));
        // An empty answer means the move succeeded; otherwise it holds the reason, which goes into
        // the exception.
        if (const std::string why = moveFileOver(downloadedPath, livePath); !why.empty()) {
            QFile::remove(downloadedPath);
            throw std::runtime_error("cannot move the new database into place: " + why);
        }
    });
}

QFuture<qint64> DatabaseHelper::getRowCount(const QString& table)
{
    return m_store.run([table](SQLite::Database& db) -> qint64 {
        requireTable(table, false);
        SqlStatement count(
            db.getHandle(),
            QString(QLatin1String("SELECT COUNT(*) FROM ") + quoteIdentifier(table)).toStdString());
        // Falls back to 0 if the statement yields no row or a NULL.
        return count.step() && !count.columnIsNull(0) ? count.columnInt64(0) : 0;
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
        // A directory is refused both when it is unknown and when its entry names no table of its
        // own.
        const RadioSchema::SearchDirectory* found = RadioSchema::findSearchDirectory(directory);
        if (!found || found->table.isEmpty())
            throw std::invalid_argument("unknown search directory: " + directory.toStdString());
        if (!RadioSchema::isSearchColumn(*found, column))
            throw std::invalid_argument("unknown search column: " + column.toStdString());
        // Table and column stand unquoted in the SQL, which holds only because both have just been
        // matched against the schema. A new caller has to keep to this path and not build the
        // statement from its own names.
        return runQuery(db,
                        QLatin1String("SELECT * FROM ") + found->table + QLatin1String(" WHERE ") + column +
                            QLatin1String(" LIKE ?"),
                        {pattern}, storedBytes(db.getHandle()));
    });
}

QFuture<RowSet> DatabaseHelper::searchRadioID(const QString& column, const QString& pattern)
{
    // The catalogue key serves as the directory name. The pattern is passed on untouched, so a
    // caller of this and its sibling searches writes "%" itself; a "*" would be taken literally.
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
                                                const QString& term)
{
    // The term goes on as typed, because searchDatabase forms its own pattern, one that matches
    // within values.
    if (directory == QLatin1String(RadioSchema::kAllTablesDirectory))
        return searchDatabase(column, term);
    return searchTable(directory, column, searchPattern(term, PatternScope::WholeValue));
}

QFuture<RowSet> DatabaseHelper::searchDatabase(const QString& column, const QString& term)
{
    return m_store.run(
        [column, pattern = searchPattern(term, PatternScope::WithinValue)](SQLite::Database& db) {
            const RadioSchema::SearchDirectory* all =
                RadioSchema::findSearchDirectory(QLatin1String(RadioSchema::kAllTablesDirectory));
            // Tested outside the try block, so a wrong column still fails the future, while an
            // error from the search itself gives an empty result.
            if (!RadioSchema::isSearchColumn(*all, column))
                throw std::invalid_argument("unknown search column: " + column.toStdString());
            try {
                return allTablesSearch(db, column, pattern);
            } catch (const std::exception&) {
                // A file whose tables do not fit the statement simply has no results.
                return RowSet();
            }
        });
}

QFuture<RowSet> DatabaseHelper::getCountryCounts()
{
    return m_store.run(&ContactListReads::countryCounts);
}

QFuture<RowSet> DatabaseHelper::getRadioIdDataALL()
{
    return m_store.run(
        [](SQLite::Database& db) { return ContactListReads::readAll(db, ContactListSource::All); });
}

QFuture<RowSet> DatabaseHelper::getRadioIdDataPistar()
{
    return m_store.run(
        [](SQLite::Database& db) { return ContactListReads::readAll(db, ContactListSource::Pistar); });
}

QFuture<RowSet> DatabaseHelper::getRadioIdDataAnytone()
{
    return m_store.run(
        [](SQLite::Database& db) { return ContactListReads::readAll(db, ContactListSource::Anytone); });
}

QFuture<qsizetype> DatabaseHelper::streamContactList(ContactListSource source, std::shared_ptr<RowSink> sink,
                                                     ExportFilter filter)
{
    // The job shares ownership of the sink, so the sink outlasts a caller that lets go of it while
    // the job is still queued.
    return m_store.run([source, sink = std::move(sink), filter = std::move(filter)](SQLite::Database& db) {
        return ContactListReads::stream(db, source, filter, *sink);
    });
}

QFuture<ExportSelection> DatabaseHelper::countRadioIdSelection(ExportFilter filter)
{
    // The filter moves into the job, which reads it on the worker after this call has returned.
    return m_store.run([filter = std::move(filter)](SQLite::Database& db) {
        return ContactListReads::countSelection(db, filter);
    });
}
