#include "radiodb/json_table_importer.h"

#include "platform/loaded_file.h"
#include "platform/mapped_file.h"
#include "platform/progress_relay.h"
#include "platform/sql_statement.h"
#include "radiodb/database_download.h"
#include "radiodb/work_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Transaction.h>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <simdjson.h>
#include <sqlite3.h>
#include <unordered_map>
#include <vector>

namespace ondemand = simdjson::ondemand;

namespace {

constexpr int kMaxColumns = 64;
// Bulk writes touch pages all over the table when ids arrive out of order; a larger page cache
// keeps them in memory until the commit instead of spilling and re-reading them. Rows in id order
// only ever append to the table's last page, where the default cache does as well without the
// fresh memory a large one costs.
constexpr int kBulkCacheKiB = 65536;
// Published rows are two levels deep (the array, an object of plain values). The reader below
// recurses per level, and simdjson itself stops at 1,024; refusing far deeper files before either
// keeps a hostile file from costing more than an error.
constexpr int kMaxNesting = 256;
const char* const kTooDeep = "The data is not valid JSON: nested deeper than 256 levels";

struct Value {
    enum class Kind : std::uint8_t { Null, Integer, Real, Text } kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string_view text;
};

// Why a member's value cannot be stored as it is.
enum class ValueProblem : std::uint8_t { None, Nested, NumberOutOfRange };

// What became of one row's insert.
enum class Insert : std::uint8_t { Written, Refused };

std::string asciiLower(std::string_view text)
{
    std::string lowered(text);
    for (char& ch : lowered) {
        if (ch >= 'A' && ch <= 'Z')
            ch = char(ch - 'A' + 'a');
    }
    return lowered;
}

class TableWriter {
public:
    TableWriter(SQLite::Database& db, const QString& table)
        : m_db(db)
        , m_table(table)
    {
        SqlStatement info(db.getHandle(), "SELECT name, pk FROM pragma_table_info(?)");
        info.bindText(1, table);
        while (info.step()) {
            if (info.columnInt64(1) == 1)
                m_keyColumn = int(m_columns.size());
            m_columns.emplace_back(info.columnText(0));
        }
        if (m_columns.empty())
            throw ImportError("no such table: " + table.toStdString());
        if (m_columns.size() > kMaxColumns)
            throw ImportError("table has too many columns: " + table.toStdString());
        for (const std::string& column : m_columns)
            m_lowered.push_back(asciiLower(column));
    }

    // Column index of a member name, ignoring ASCII case; -1 when the table has no such column.
    int columnOf(std::string_view name) const
    {
        for (size_t i = 0; i < m_lowered.size(); ++i) {
            const std::string& candidate = m_lowered[i];
            if (candidate.size() != name.size())
                continue;
            bool same = true;
            for (size_t k = 0; k < name.size() && same; ++k) {
                char ch = name[k];
                if (ch >= 'A' && ch <= 'Z')
                    ch = char(ch - 'A' + 'a');
                same = ch == candidate[k];
            }
            if (same)
                return int(i);
        }
        return -1;
    }

    // The column of the table's key; -1 for a table without one.
    int keyColumn() const { return m_keyColumn; }

    // Inserts one row made of the values whose bits are set. A row the table's constraints refuse
    // is only that row's problem; any other failure (a full disk, an I/O error, a lock held past
    // the timeout, a transaction SQLite has rolled back) ends the import, as every later insert
    // would otherwise commit on its own beside the old rows.
    Insert insert(std::uint64_t mask, const std::array<Value, kMaxColumns>& values)
    {
        SqlStatement& statement = statementFor(mask);
        int parameter = 1;
        for (std::uint64_t bits = mask; bits; bits &= bits - 1) {
            const Value& value = values[size_t(std::countr_zero(bits))];
            switch (value.kind) {
            case Value::Kind::Null:
                statement.bindNull(parameter);
                break;
            case Value::Kind::Integer:
                statement.bindInt64(parameter, value.integer);
                break;
            case Value::Kind::Real:
                statement.bindDouble(parameter, value.real);
                break;
            case Value::Kind::Text:
                statement.bindText(parameter, value.text);
                break;
            }
            ++parameter;
        }
        const int result = statement.tryStep();
        statement.reset();
        switch (result & 0xff) {
        case SQLITE_DONE:
            return Insert::Written;
        case SQLITE_CONSTRAINT:
        case SQLITE_MISMATCH:
        case SQLITE_TOOBIG:
            return Insert::Refused;
        default:
            throw SQLite::Exception(m_db.getHandle(), result);
        }
    }

private:
    // One prepared statement per distinct set of members, kept for the whole import.
    SqlStatement& statementFor(std::uint64_t mask)
    {
        auto found = m_statements.find(mask);
        if (found != m_statements.end())
            return found->second;
        QStringList names;
        QStringList parameters;
        for (std::uint64_t bits = mask; bits; bits &= bits - 1) {
            names << quoteIdentifier(QString::fromStdString(m_columns[size_t(std::countr_zero(bits))]));
            parameters << QStringLiteral("?");
        }
        const QString sql = QLatin1String("INSERT OR REPLACE INTO ") + quoteIdentifier(m_table) +
                            QLatin1String(" (") + names.join(QLatin1Char(',')) + QLatin1String(") VALUES (") +
                            parameters.join(QLatin1Char(',')) + QLatin1Char(')');
        return m_statements.try_emplace(mask, m_db.getHandle(), sql.toStdString()).first->second;
    }

    SQLite::Database& m_db;
    QString m_table;
    std::vector<std::string> m_columns;
    std::vector<std::string> m_lowered;
    int m_keyColumn = -1;
    std::unordered_map<std::uint64_t, SqlStatement> m_statements;
};

[[noreturn]] void failParse(simdjson::error_code error)
{
    throw ImportError(std::string("The data is not valid JSON: ") + simdjson::error_message(error));
}

// A string as a view into the document itself when it holds no escape (stage one has already
// checked its UTF-8 and its control characters); only an escaped string is unescaped, into the
// parser's buffer. Both stay valid until the document is done, longer than the row's insert, and
// the parser's string buffer is touched only for the rare escaped value.
std::string_view stringOf(ondemand::value value)
{
    std::string_view token = value.raw_json_token();
    while (token.size() > 1 && token.back() != '"')
        token.remove_suffix(1); // blanks before the next comma or bracket
    if (token.size() >= 2) {
        const std::string_view body = token.substr(1, token.size() - 2);
        if (body.find('\\') == std::string_view::npos)
            return body;
    }
    std::string_view text;
    if (auto error = value.get_string().get(text))
        failParse(error);
    return text;
}

// A stored text without the NUL characters an escape ("\u0000") may put into it: exports write
// text as it is stored, and a NUL inside a contact list's line ends it early on a radio. The text
// without them goes to scratch, which lives as long as the row.
std::string_view withoutNul(std::string_view text, std::string& scratch, bool& dropped)
{
    if (text.find('\0') == std::string_view::npos)
        return text;
    scratch.clear();
    for (const char ch : text) {
        if (ch != '\0')
            scratch.push_back(ch);
    }
    dropped = true;
    return scratch;
}

// A member name, as a view into the document unless it holds an escape.
std::string_view keyOf(ondemand::field& field)
{
    const char* start = field.key().raw();
    for (const char* at = start;; ++at) {
        if (*at == '"')
            return std::string_view(start, size_t(at - start));
        if (*at == '\\')
            break;
    }
    std::string_view key;
    if (auto error = field.unescaped_key().get(key))
        failParse(error);
    return key;
}

// Whether a number's text follows JSON's grammar; simdjson also fails on numbers that do (1e999,
// integers past 64 bits), and those are values out of range, not a broken file.
bool isJsonNumber(std::string_view text)
{
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    size_t at = 0;
    const auto digits = [&] {
        const size_t from = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return at - from;
    };
    if (at < text.size() && text[at] == '-')
        ++at;
    if (at < text.size() && text[at] == '0')
        ++at;
    else if (digits() == 0)
        return false;
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (digits() == 0)
            return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (digits() == 0)
            return false;
    }
    return at == text.size();
}

// Reads a number; false when it is valid JSON but fits neither a 64-bit integer nor a double.
bool readNumber(ondemand::value value, Value& out)
{
    ondemand::number number;
    if (auto error = value.get_number().get(number)) {
        if (error == simdjson::NUMBER_ERROR && isJsonNumber(value.raw_json_token()))
            return false;
        failParse(error);
    }
    if (number.is_int64()) {
        out.kind = Value::Kind::Integer;
        out.integer = number.get_int64();
        return true;
    }
    if (number.is_uint64())
        return false; // SQLite's integers end at 2^63 - 1: as a real it would lose its digits
    out.kind = Value::Kind::Real;
    out.real = number.as_double();
    return std::isfinite(out.real);
}

// Reads a value that no row keeps, only to be sure it is valid JSON: on-demand parsing checks
// only what it reads, and a file that is broken anywhere must not replace a table. depth is the
// value's level in the document (the array's elements are at 1).
void validate(ondemand::value value, int depth)
{
    ondemand::json_type type;
    if (auto error = value.type().get(type))
        failParse(error);
    switch (type) {
    case ondemand::json_type::string:
        stringOf(value);
        return;
    case ondemand::json_type::number: {
        Value ignored;
        readNumber(value, ignored);
        return;
    }
    case ondemand::json_type::boolean: {
        bool flag = false;
        if (auto error = value.get_bool().get(flag))
            failParse(error);
        return;
    }
    case ondemand::json_type::null: {
        bool isNull = false;
        if (auto error = value.is_null().get(isNull); error || !isNull)
            failParse(error ? error : simdjson::INCORRECT_TYPE);
        return;
    }
    case ondemand::json_type::object: {
        if (depth >= kMaxNesting)
            throw ImportError(kTooDeep);
        ondemand::object object;
        if (auto error = value.get_object().get(object))
            failParse(error);
        for (auto field : object) {
            std::string_view key;
            if (auto error = field.unescaped_key().get(key))
                failParse(error);
            validate(field.value(), depth + 1);
        }
        return;
    }
    case ondemand::json_type::array: {
        if (depth >= kMaxNesting)
            throw ImportError(kTooDeep);
        ondemand::array array;
        if (auto error = value.get_array().get(array))
            failParse(error);
        for (auto element : array) {
            ondemand::value item;
            if (auto error = element.get(item))
                failParse(error);
            validate(item, depth + 1);
        }
        return;
    }
    }
}

// Reads one member value (at depth 2: a member of an element) into out, or says why it cannot
// be stored; an object or an array is still read through so that the whole file is checked.
ValueProblem readValue(ondemand::value value, Value& out, std::string& scratch, bool& droppedNul)
{
    ondemand::json_type type;
    if (auto error = value.type().get(type))
        failParse(error);
    switch (type) {
    case ondemand::json_type::string:
        out.kind = Value::Kind::Text;
        out.text = withoutNul(stringOf(value), scratch, droppedNul);
        return ValueProblem::None;
    case ondemand::json_type::number:
        return readNumber(value, out) ? ValueProblem::None : ValueProblem::NumberOutOfRange;
    case ondemand::json_type::boolean: {
        bool flag = false;
        if (auto error = value.get_bool().get(flag))
            failParse(error);
        out.kind = Value::Kind::Integer;
        out.integer = flag ? 1 : 0;
        return ValueProblem::None;
    }
    case ondemand::json_type::null:
        out.kind = Value::Kind::Null;
        return ValueProblem::None;
    case ondemand::json_type::object:
    case ondemand::json_type::array:
        validate(value, 2);
        return ValueProblem::Nested;
    }
    return ValueProblem::Nested;
}

// Raises the connection's page cache once the rows turn out not to come in rowid order, and
// restores it when the import ends, however it ends.
class BulkCache {
public:
    explicit BulkCache(SQLite::Database& db)
        : m_db(db)
        , m_previous(db.execAndGet("PRAGMA cache_size").getInt())
    {
    }
    ~BulkCache()
    {
        if (m_raised)
            m_db.exec("PRAGMA cache_size = " + std::to_string(m_previous));
    }
    BulkCache(const BulkCache&) = delete;
    BulkCache& operator=(const BulkCache&) = delete;

    // Called after each row written.
    void rowWritten()
    {
        const sqlite3_int64 rowid = sqlite3_last_insert_rowid(m_db.getHandle());
        if (rowid < m_lastRowid && !m_raised) {
            m_db.exec("PRAGMA cache_size = -" + std::to_string(kBulkCacheKiB));
            m_raised = true;
        }
        m_lastRowid = rowid;
    }

private:
    SQLite::Database& m_db;
    int m_previous;
    sqlite3_int64 m_lastRowid = 0;
    bool m_raised = false;
};

ImportSummary importArray(SQLite::Database& db, const QString& table, simdjson::padded_string_view json,
                          ProgressCounter& progress, ImportMode mode)
{
    TableWriter writer(db, table);

    ondemand::parser parser;
    ondemand::document document;
    if (auto error = parser.iterate(json).get(document))
        failParse(error);
    ondemand::array array;
    if (document.get_array().get(array))
        throw ImportError("The data is not a JSON array");
    size_t total = 0;
    if (auto error = array.count_elements().get(total))
        failParse(error);

    ImportSummary summary;
    summary.total = qint64(total);
    progress.total.store(summary.total, std::memory_order_relaxed);

    BulkCache cache(db);
    SQLite::Transaction transaction(db);
    if (mode == ImportMode::ReplaceTable)
        db.exec(QString(QLatin1String("DELETE FROM ") + quoteIdentifier(table)).toStdString());
    std::array<Value, kMaxColumns> values;
    std::array<std::string, kMaxColumns> cleanedTexts;
    const std::uint64_t keyBit = writer.keyColumn() >= 0 ? std::uint64_t(1) << writer.keyColumn() : 0;
    for (auto element : array) {
        ondemand::value item;
        if (auto error = element.get(item))
            failParse(error);
        ondemand::json_type type;
        if (auto error = item.type().get(type))
            failParse(error);
        if (type != ondemand::json_type::object) {
            validate(item, 1);
            continue;
        }
        ondemand::object object;
        if (auto error = item.get_object().get(object))
            failParse(error);

        // Every member is read, also after one that spoils the row, so the whole file is checked.
        std::uint64_t mask = 0;
        bool storable = true;
        bool outOfRange = false;
        bool droppedNul = false;
        for (auto member : object) {
            ondemand::field field;
            if (auto error = std::move(member).get(field))
                failParse(error);
            const std::string_view key = keyOf(field);
            const int column = storable ? writer.columnOf(key) : -1;
            if (column < 0) {
                // A member naming no column would make SQLite refuse the row.
                storable = false;
                validate(field.value(), 2);
                continue;
            }
            // A member given twice is read as JSON readers read it: the last value wins.
            mask |= std::uint64_t(1) << column;
            switch (
                readValue(field.value(), values[size_t(column)], cleanedTexts[size_t(column)], droppedNul)) {
            case ValueProblem::None:
                break;
            case ValueProblem::Nested:
                storable = false;
                break;
            case ValueProblem::NumberOutOfRange:
                outOfRange = true;
                break;
            }
        }
        if (!storable || mask == 0)
            continue;
        if (outOfRange) {
            ++summary.outOfRange;
            continue;
        }
        // SQLite would invent a key for the row (the next rowid), or keep a row no update could
        // ever replace; an invented DMR ID must never reach a radio's contact list.
        if (keyBit && (!(mask & keyBit) || values[size_t(writer.keyColumn())].kind == Value::Kind::Null)) {
            ++summary.withoutKey;
            continue;
        }
        if (writer.insert(mask, values) == Insert::Refused) {
            ++summary.refused;
            continue;
        }
        if (droppedNul)
            ++summary.nulRemoved;
        cache.rowWritten();
        ++summary.written;
        progress.done.store(summary.written, std::memory_order_relaxed);
    }
    // Anything after the array (a second document, stray text) makes the file no JSON either.
    const char* trailing = nullptr;
    if (document.current_location().get(trailing) == simdjson::SUCCESS)
        throw ImportError("The data is not valid JSON: text follows the array");
    // A file of nothing but unusable rows would only empty the table; the clear commands are the
    // way to do that on purpose.
    if (mode == ImportMode::ReplaceTable && summary.written == 0)
        throw ImportError("The data holds no rows the table can take (" + std::to_string(summary.total) +
                          " elements); the table is kept as it was");
    transaction.commit();
    return summary;
}

bool isUtf8Compatible(const QByteArray& charset)
{
    return charset.isEmpty() || charset == "utf-8" || charset == "utf8" || charset == "us-ascii";
}

// An unknown charset is read as UTF-8, as HttpResponse::text() does.
QByteArray toUtf8(const QByteArray& bytes, const QByteArray& charset)
{
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid())
        return bytes;
    const QString text = decoder.decode(bytes);
    return text.toUtf8();
}

// Runs an import, with SQLite's failures worded as the file they are about: "database or disk is
// full" alone does not say which disk.
template <typename Import> ImportSummary writingTo(SQLite::Database& db, Import import)
{
    try {
        return import();
    } catch (const SQLite::Exception& error) {
        // After an I/O failure (a full disk) SQLite leaves the journal for the next reader to
        // roll back; reading now rolls it back at once, so the file is whole again before anyone
        // else (another process, a read-only look) opens it.
        try {
            db.exec("SELECT 1 FROM sqlite_master LIMIT 1");
        } catch (const SQLite::Exception&) {
            // Still there for the next opener to roll back.
        }
        throw ImportError("cannot write " + db.getFilename() + ": " + error.what());
    }
}

// Editors on some systems start UTF-8 files with a byte-order mark, which JSON does not allow
// but means nothing here.
simdjson::padded_string_view withoutByteOrderMark(const char* data, size_t length, size_t capacity)
{
    if (length >= 3 && std::string_view(data, 3) == "\xEF\xBB\xBF")
        return simdjson::padded_string_view(data + 3, length - 3, capacity - 3);
    return simdjson::padded_string_view(data, length, capacity);
}

// A copy of the stream at path within the table file's limit, beside the database it goes into,
// where the start-up clean-up finds it should the run be killed.
std::unique_ptr<WorkFile> streamCopy(SQLite::Database& db, const QString& path)
{
    const QString dir = QFileInfo(QString::fromStdString(db.getFilename())).absolutePath();
    std::unique_ptr<WorkFile> copy =
        WorkFile::create(dir, QLatin1String(DatabaseDownload::kTableDownloadPrefix), QStringLiteral(".json"));
    if (!copy)
        throw ImportError(cannotCreateIn(dir).toStdString());
    try {
        copy->copyFrom(path, JsonTableImporter::kMaxFileBytes);
    } catch (const std::runtime_error& error) {
        throw ImportError(error.what());
    }
    return copy;
}

} // namespace

QString ImportSummary::skippedText() const
{
    QStringList parts;
    const auto rows = [](qint64 count) {
        return count == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(count);
    };
    if (withoutKey > 0)
        parts << QStringLiteral("%1 without a key skipped").arg(rows(withoutKey));
    if (outOfRange > 0)
        parts << QStringLiteral("%1 with a number out of range skipped").arg(rows(outOfRange));
    if (refused > 0)
        parts << QStringLiteral("%1 refused by the table").arg(rows(refused));
    if (nulRemoved > 0)
        parts << QStringLiteral("NUL characters removed from %1").arg(rows(nulRemoved));
    return parts.join(QStringLiteral(", "));
}

namespace JsonTableImporter {

ImportSummary importJson(SQLite::Database& db, const QString& table, QByteArray& json,
                         ProgressCounter& progress, ImportMode mode)
{
    const qsizetype length = json.size();
    json.reserve(length + qsizetype(simdjson::SIMDJSON_PADDING));
    return writingTo(db, [&] {
        return importArray(db, table,
                           withoutByteOrderMark(json.constData(), size_t(length), size_t(json.capacity())),
                           progress, mode);
    });
}

ImportSummary importFile(SQLite::Database& db, const QString& table, const QString& path,
                         ProgressCounter& progress, ImportMode mode, FileOrigin origin,
                         const QByteArray& charset)
{
    if (origin == FileOrigin::Outside && WorkFile::isStream(path)) {
        // Input without a size (a device, a FIFO) read into memory would take twice the limit
        // while the buffer grows; copied to the disk, it is then mapped as a download is.
        const std::unique_ptr<WorkFile> copy = streamCopy(db, path);
        return importFile(db, table, copy->path(), progress, mode, FileOrigin::App, charset);
    }
    if (!isUtf8Compatible(charset)) {
        // Published files are UTF-8; a file in another charset is rare and small enough to be
        // converted in memory.
        QByteArray json;
        try {
            const LoadedFile file(path, 0, kMaxFileBytes);
            json = toUtf8(QByteArray::fromRawData(file.data(), qsizetype(file.size())), charset);
        } catch (const std::runtime_error& error) {
            throw ImportError(error.what());
        }
        return importJson(db, table, json, progress, mode);
    }
    if (origin == FileOrigin::App && MappedFile::canMap(path)) {
        // The parser works on the page cache's pages: no copy of a file of tens of megabytes.
        std::unique_ptr<MappedFile> json;
        try {
            json = std::make_unique<MappedFile>(path, simdjson::SIMDJSON_PADDING);
        } catch (const std::runtime_error& error) {
            throw ImportError(error.what());
        }
        return writingTo(db, [&] {
            return importArray(db, table, withoutByteOrderMark(json->data(), json->size(), json->capacity()),
                               progress, mode);
        });
    }
    std::unique_ptr<LoadedFile> json;
    try {
        json = std::make_unique<LoadedFile>(path, simdjson::SIMDJSON_PADDING, kMaxFileBytes);
    } catch (const std::runtime_error& error) {
        throw ImportError(error.what());
    }
    return writingTo(db, [&] {
        return importArray(db, table, withoutByteOrderMark(json->data(), json->size(), json->capacity()),
                           progress, mode);
    });
}

} // namespace JsonTableImporter
