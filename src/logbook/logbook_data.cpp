#include "logbook/logbook_data.h"

#include "platform/app_context.h"
#include "platform/io/file_replacement.h"
#include "platform/progress_relay.h"
#include "platform/row_set.h"
#include "platform/sql_statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <SQLiteCpp/Database.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numeric>
#include <sqlite3.h>
#include <stdexcept>

namespace {

std::unique_ptr<LogbookData>& sharedInstance()
{
    static std::unique_ptr<LogbookData> instance;
    return instance;
}

// Column names come from the record's fixed list, never from the caller's text.
void requireColumns(const QVariantMap& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!QSO::keys().contains(it.key()))
            throw std::invalid_argument("table qsos has no column named " + it.key().toStdString());
    }
}

void bindValue(SqlStatement& statement, int index, const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        statement.bindNull(index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        statement.bindInt64(index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        statement.bindDouble(index, value.toDouble());
        break;
    default:
        statement.bindText(index, value.toString());
    }
}

qint64 insertRow(SQLite::Database& db, const QVariantMap& row)
{
    requireColumns(row);
    QStringList columns;
    QStringList marks;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        columns << quoteIdentifier(it.key());
        marks << QStringLiteral("?");
    }
    // An empty map still reaches SQLite, which refuses it for the NOT NULL columns as it would
    // refuse any other incomplete row.
    const QString sql = columns.isEmpty()
                            ? QStringLiteral("INSERT INTO qsos DEFAULT VALUES")
                            : QLatin1String("INSERT INTO qsos (") + columns.join(QLatin1String(", ")) +
                                  QLatin1String(") VALUES (") + marks.join(QLatin1String(", ")) +
                                  QLatin1Char(')');
    SqlStatement statement(db.getHandle(), sql.toStdString());
    int index = 1;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        bindValue(statement, index++, it.value());
    statement.step();
    return sqlite3_last_insert_rowid(db.getHandle());
}

QList<QVariantMap> selectRows(SQLite::Database& db, const char* sql)
{
    SqlStatement statement(db.getHandle(), sql);
    const RowSet rows = RowSet::read(statement.handle());
    QList<QVariantMap> maps;
    maps.reserve(rows.size());
    for (qsizetype row = 0; row < rows.size(); ++row)
        maps << rows.rowMap(row);
    return maps;
}

} // namespace

QList<QSO> sampleQSOs(const QString& makerCallsign)
{
    QSO first;
    first.callsign = makerCallsign;
    first.date = QStringLiteral("2024-12-06");
    first.time = QStringLiteral("14:00");
    first.band = QStringLiteral("20m");
    first.mode = QStringLiteral("SSB");
    first.frequency = QStringLiteral("14.200");
    first.power = QStringLiteral("100W");
    first.operatorName = QStringLiteral("Operator1");
    first.gridSquare = QStringLiteral("JO21");
    first.comment = QStringLiteral("Sample QSO 1");

    QSO second;
    second.callsign = QLatin1String(LogbookData::kSecondSampleCallsign);
    second.date = QStringLiteral("2024-12-06");
    second.time = QStringLiteral("15:00");
    second.band = QStringLiteral("40m");
    second.mode = QStringLiteral("CW");
    second.frequency = QStringLiteral("7.050");
    second.power = QStringLiteral("50W");
    second.operatorName = QStringLiteral("Operator2");
    second.gridSquare = QStringLiteral("JN51");
    second.comment = QStringLiteral("Sample QSO 2");
    return {first, second};
}

LogbookData::LogbookData(const QString& documentsDir, QString makerCallsign)
    : m_makerCallsign(std::move(makerCallsign))
    , m_store(QDir(documentsDir).filePath(QLatin1String(kFileName)), kSchemaVersion, &LogbookData::createDB)
{
}

LogbookData& LogbookData::instance()
{
    auto& instance = sharedInstance();
    if (!instance)
        throw std::logic_error("LogbookData used before configure()");
    return *instance;
}

void LogbookData::configure(const AppContext& context)
{
    sharedInstance() = std::make_unique<LogbookData>(context.documentsDir(), context.config().makerCallsign);
}

void LogbookData::resetInstance()
{
    sharedInstance().reset();
}

void LogbookData::createDB(SQLite::Database& db)
{
    db.exec("CREATE TABLE qsos ("
            "id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "callsign TEXT NOT NULL, "
            "date TEXT NOT NULL, "
            "time TEXT NOT NULL, "
            "band TEXT NOT NULL, "
            "mode TEXT NOT NULL, "
            "frequency TEXT, "
            "power TEXT, "
            "operator TEXT, "
            "gridSquare TEXT, "
            "comment TEXT)");
}

QFuture<qint64> LogbookData::insertQSO(const QVariantMap& row)
{
    return m_store.run([row](SQLite::Database& db) { return insertRow(db, row); });
}

QFuture<QList<QVariantMap>> LogbookData::getAllQSO()
{
    return m_store.run([](SQLite::Database& db) {
        return selectRows(db, "SELECT * FROM qsos ORDER BY date DESC, time DESC");
    });
}

QFuture<QList<QSO>> LogbookData::getAllQSOs()
{
    return m_store.run([](SQLite::Database& db) {
        QList<QSO> records;
        for (const QVariantMap& row : selectRows(db, "SELECT * FROM qsos"))
            records << QSO::fromMap(row);
        return records;
    });
}

namespace {

// The columns by name in the record's order, so a reader of the rows needs no lookups.
const std::string& qsoColumns()
{
    static const std::string columns = [] {
        QStringList quoted;
        for (const QString& key : QSO::keys())
            quoted << quoteIdentifier(key);
        return quoted.join(QLatin1String(", ")).toStdString();
    }();
    return columns;
}

// A row's place in the newest-first order: the date and time texts, then the id.
struct NewestKey {
    std::string_view date;
    std::string_view time;
    qint64 id;
    qint32 row;

    // True when a comes before b in the list.
    static bool before(const NewestKey& a, const NewestKey& b)
    {
        if (a.date != b.date)
            return a.date > b.date;
        if (a.time != b.time)
            return a.time > b.time;
        return a.id > b.id;
    }
};

std::string_view columnText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string_view(text, size_t(sqlite3_column_bytes(stmt, column))) : std::string_view();
}

// The columns of the rows read for the lists, in the order of QSO::keys().
enum QsoColumn { Id, Callsign, Date, Time, Band, Mode, Frequency, Power, Operator, GridSquare, Comment };

// The ids of the newest count rows, newest first: one pass over the dates and times that keeps the
// best count of them, instead of SQLite sorting the whole logbook to hand out its head.
// The newest rows of those a statement steps through, at most count of them, the worst on top.
class NewestRows {
public:
    explicit NewestRows(int count)
        : m_count(size_t(std::max(count, 0)))
    {
        m_heap.reserve(m_count + 1);
    }

    // Steps the statement (columns id, date, time) to its end.
    void take(SqlStatement& statement)
    {
        while (m_count > 0 && statement.step()) {
            sqlite3_stmt* row = statement.handle();
            const NewestKey key{columnText(row, 1), columnText(row, 2), sqlite3_column_int64(row, 0), 0};
            if (isFull() && !NewestKey::before(key, worst()))
                continue;
            // The texts of a stepped row are gone at the next step: the kept ones are copied.
            m_heap.push_back({std::string(key.date), std::string(key.time), key.id});
            std::push_heap(m_heap.begin(), m_heap.end(), &NewestRows::before);
            if (m_heap.size() > m_count) {
                std::pop_heap(m_heap.begin(), m_heap.end(), &NewestRows::before);
                m_heap.pop_back();
            }
        }
    }

    bool isFull() const { return m_count > 0 && m_heap.size() == m_count; }
    NewestKey worst() const { return key(m_heap.front()); }

    // The ids kept, newest first.
    std::vector<qint64> ids()
    {
        std::sort_heap(m_heap.begin(), m_heap.end(), &NewestRows::before);
        std::vector<qint64> ids;
        ids.reserve(m_heap.size());
        for (const Kept& kept : m_heap)
            ids.push_back(kept.id);
        return ids;
    }

private:
    struct Kept {
        std::string date;
        std::string time;
        qint64 id;
    };
    static NewestKey key(const Kept& kept) { return {kept.date, kept.time, kept.id, 0}; }
    static bool before(const Kept& a, const Kept& b) { return NewestKey::before(key(a), key(b)); }

    size_t m_count;
    std::vector<Kept> m_heap;
};

// The ids of the newest count rows, newest first, without SQLite sorting the whole logbook to hand
// out its head. Newest last is how a logbook grows, so the newest among its last rows bound the
// search: no row older than the worst of them can be among the newest, and SQLite passes over
// those rows itself instead of handing each of them out.
std::vector<qint64> newestIds(SQLite::Database& db, int count)
{
    NewestRows recent(count);
    {
        SqlStatement last(db.getHandle(), "SELECT id, date, time FROM qsos ORDER BY id DESC LIMIT ?");
        last.bindInt64(1, qint64(count) * 4);
        recent.take(last);
    }
    if (!recent.isFull()) {
        // A logbook this short was read whole already.
        return recent.ids();
    }
    const NewestKey bound = recent.worst();
    const std::string date(bound.date);
    const std::string time(bound.time);
    SqlStatement statement(db.getHandle(),
                           "SELECT id, date, time FROM qsos WHERE date > ?1 OR (date = ?1 AND time >= ?2)");
    statement.bindText(1, std::string_view(date));
    statement.bindText(2, std::string_view(time));
    NewestRows newest(count);
    newest.take(statement);
    return newest.ids();
}

// The list order of every row of the set: as read (id order), or newest first.
std::vector<qint32> listOrder(const RowSet& rows, LogbookData::Order order)
{
    std::vector<qint32> indexes(size_t(rows.size()));
    std::iota(indexes.begin(), indexes.end(), qint32(0));
    if (order == LogbookData::Order::Stored)
        return indexes;
    std::vector<NewestKey> keys;
    keys.reserve(indexes.size());
    for (const qint32 row : indexes)
        keys.push_back(
            {rows.utf8(row, Date).view(), rows.utf8(row, Time).view(), rows.integer(row, Id), row});
    std::sort(keys.begin(), keys.end(), &NewestKey::before);
    for (size_t i = 0; i < keys.size(); ++i)
        indexes[i] = keys[i].row;
    return indexes;
}

} // namespace

QFuture<QsoRows> LogbookData::firstRows(Order order, int count)
{
    return m_store.run([order, count](SQLite::Database& db) {
        const std::string select = "SELECT " + qsoColumns() + " FROM qsos";
        if (order == Order::Stored) {
            SqlStatement statement(db.getHandle(), select + " ORDER BY id LIMIT ?");
            statement.bindInt64(1, count);
            QsoRows first{RowSet::read(statement.handle()), {}};
            first.order = listOrder(first.rows, order);
            return first;
        }
        SqlStatement statement(db.getHandle(), select + " WHERE id = ?");
        RowSetBuilder builder(QSO::keys());
        for (const qint64 id : newestIds(db, count)) {
            statement.bindInt64(1, id);
            if (statement.step()) {
                for (int column = 0; column < int(QSO::keys().size()); ++column)
                    builder.appendColumn(statement.handle(), column);
            }
            statement.reset();
        }
        QsoRows first{builder.finish(), {}};
        // The rows were fetched in list order.
        first.order.resize(size_t(first.rows.size()));
        std::iota(first.order.begin(), first.order.end(), qint32(0));
        return first;
    });
}

QFuture<QsoRows> LogbookData::rows(Order order, int skip)
{
    return m_store.run([order, skip](SQLite::Database& db) {
        SqlStatement statement(db.getHandle(), "SELECT " + qsoColumns() + " FROM qsos ORDER BY id");
        QsoRows all{RowSet::read(statement.handle()), {}};
        all.order = listOrder(all.rows, order);
        all.order.erase(all.order.begin(),
                        all.order.begin() + std::min<qsizetype>(skip, qsizetype(all.order.size())));
        return all;
    });
}

QSO qsoFromRow(const RowSet& rows, qsizetype row)
{
    const auto text = [&](int column) {
        const std::string_view utf8 = rows.utf8(row, column);
        return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    };
    const auto optional = [&](int column) -> std::optional<QString> {
        if (rows.isNull(row, column))
            return std::nullopt;
        return text(column);
    };
    QSO qso;
    if (rows.type(row, Id) == RowSet::Type::Integer)
        qso.id = rows.integer(row, Id);
    qso.callsign = text(Callsign);
    qso.date = text(Date);
    qso.time = text(Time);
    qso.band = text(Band);
    qso.mode = text(Mode);
    qso.frequency = optional(Frequency);
    qso.power = optional(Power);
    qso.operatorName = optional(Operator);
    qso.gridSquare = optional(GridSquare);
    qso.comment = optional(Comment);
    return qso;
}

QFuture<int> LogbookData::updateQSO(qint64 id, const QVariantMap& values)
{
    return m_store.run([id, values](SQLite::Database& db) {
        requireColumns(values);
        if (values.isEmpty())
            throw std::invalid_argument("no values to update");
        QStringList assignments;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            assignments << quoteIdentifier(it.key()) + QLatin1String(" = ?");
        const QString sql = QLatin1String("UPDATE qsos SET ") + assignments.join(QLatin1String(", ")) +
                            QLatin1String(" WHERE id = ?");
        SqlStatement statement(db.getHandle(), sql.toStdString());
        int index = 1;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            bindValue(statement, index++, it.value());
        statement.bindInt64(index, id);
        statement.step();
        return sqlite3_changes(db.getHandle());
    });
}

QFuture<int> LogbookData::deleteQSO(qint64 id)
{
    return m_store.run([id](SQLite::Database& db) {
        SqlStatement statement(db.getHandle(), "DELETE FROM qsos WHERE id = ?");
        statement.bindInt64(1, id);
        statement.step();
        return sqlite3_changes(db.getHandle());
    });
}

QFuture<void> LogbookData::clearDatabase()
{
    return m_store.run([](SQLite::Database& db) { db.exec("DELETE FROM qsos"); });
}

QFuture<AdifImportSummary> LogbookData::importAdifFile(const QString& path, const AdifImportOptions& options,
                                                       std::shared_ptr<ProgressCounter> progress)
{
    return m_store.run([path, options, progress](SQLite::Database& db) {
        // Refused before the first byte is read: a file that large is no log.
        if (std::size_t(QFileInfo(path).size()) > kLargestAdifFile)
            throw std::runtime_error("cannot read " + path.toStdString() + ": the file is larger than " +
                                     std::to_string(kLargestAdifFile >> 20) + " MB");
        // A device or a pipe has no size beforehand: its bytes are counted against the same limit.
        AdifQsoReader reader(path, qint64(kLargestAdifFile));
        AdifImportSummary summary = importAdif(db, reader, options, progress.get());
        // Nothing to import is no success, whatever else the file holds.
        if (summary.records == 0)
            throw std::runtime_error("no QSO records found in " + path.toStdString());
        return summary;
    });
}

QFuture<QString> LogbookData::writeCopy(const QString& path)
{
    return m_store.run([path](SQLite::Database& db) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // VACUUM INTO refuses a file that is there already, so the copy is made under a name of
        // its own beside the earlier one and renamed over it only once complete: a copy that
        // fails (a full disk) leaves the earlier copy as it was.
        const QString partial =
            path + QStringLiteral(".part-%1").arg(QRandomGenerator::global()->generate64(), 0, 36);
        SqlStatement statement(db.getHandle(), "VACUUM INTO ?");
        statement.bindText(1, partial);
        try {
            statement.step();
        } catch (...) {
            QFile::remove(partial);
            throw;
        }
        if (const std::string problem = moveFileOver(partial, path); !problem.empty()) {
            QFile::remove(partial);
            throw std::runtime_error(QStringLiteral("cannot write %1: %2")
                                         .arg(path, QString::fromStdString(problem))
                                         .toStdString());
        }
        return path;
    });
}

QList<QSO> LogbookData::sampleQSOs() const
{
    return ::sampleQSOs(m_makerCallsign);
}

QFuture<QList<qint64>> LogbookData::insertSampleData()
{
    return m_store.run([samples = sampleQSOs()](SQLite::Database& db) {
        QList<qint64> ids;
        for (const QSO& sample : samples)
            ids << insertRow(db, sample.toMap());
        return ids;
    });
}
