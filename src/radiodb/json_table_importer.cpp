#include "radiodb/json_table_importer.h"

#include "platform/mapped_file.h"
#include "platform/progress_relay.h"
#include "platform/sql_statement.h"

#include <QFile>
#include <QStringDecoder>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <array>
#include <bit>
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

struct Value {
    enum class Kind : std::uint8_t { Null, Integer, Real, Text } kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string_view text;
};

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
        SQLite::Statement info(
            db, QString(QLatin1String("PRAGMA table_info(") + quoteIdentifier(table) + QLatin1Char(')'))
                    .toStdString());
        while (info.executeStep())
            m_columns.push_back(info.getColumn(1).getString());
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

    // Inserts one row made of the values whose bits are set; false when SQLite refuses it.
    bool insert(std::uint64_t mask, const std::array<Value, kMaxColumns>& values)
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
        const bool ok = statement.tryStep() == SQLITE_DONE;
        statement.reset();
        return ok;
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

// Reads a value that no row keeps, only to be sure it is valid JSON: on-demand parsing checks
// only what it reads, and a file that is broken anywhere must not replace a table.
void validate(ondemand::value value)
{
    ondemand::json_type type;
    if (auto error = value.type().get(type))
        failParse(error);
    switch (type) {
    case ondemand::json_type::string:
        stringOf(value);
        return;
    case ondemand::json_type::number: {
        ondemand::number number;
        if (auto error = value.get_number().get(number))
            failParse(error);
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
        ondemand::object object;
        if (auto error = value.get_object().get(object))
            failParse(error);
        for (auto field : object) {
            std::string_view key;
            if (auto error = field.unescaped_key().get(key))
                failParse(error);
            validate(field.value());
        }
        return;
    }
    case ondemand::json_type::array: {
        ondemand::array array;
        if (auto error = value.get_array().get(array))
            failParse(error);
        for (auto element : array) {
            ondemand::value item;
            if (auto error = element.get(item))
                failParse(error);
            validate(item);
        }
        return;
    }
    }
}

// Reads one member value; false when SQLite could not store it (an object or an array, which is
// still read through so that the whole file is checked).
bool readValue(ondemand::value value, Value& out)
{
    ondemand::json_type type;
    if (auto error = value.type().get(type))
        failParse(error);
    switch (type) {
    case ondemand::json_type::string:
        out.kind = Value::Kind::Text;
        out.text = stringOf(value);
        return true;
    case ondemand::json_type::number: {
        ondemand::number number;
        if (auto error = value.get_number().get(number))
            failParse(error);
        if (number.is_int64()) {
            out.kind = Value::Kind::Integer;
            out.integer = number.get_int64();
        } else {
            out.kind = Value::Kind::Real;
            out.real = number.as_double();
        }
        return true;
    }
    case ondemand::json_type::boolean: {
        bool flag = false;
        if (auto error = value.get_bool().get(flag))
            failParse(error);
        out.kind = Value::Kind::Integer;
        out.integer = flag ? 1 : 0;
        return true;
    }
    case ondemand::json_type::null:
        out.kind = Value::Kind::Null;
        return true;
    case ondemand::json_type::object:
    case ondemand::json_type::array:
        validate(value);
        return false;
    }
    return false;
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
    for (auto element : array) {
        ondemand::value item;
        if (auto error = element.get(item))
            failParse(error);
        ondemand::json_type type;
        if (auto error = item.type().get(type))
            failParse(error);
        if (type != ondemand::json_type::object) {
            validate(item);
            continue;
        }
        ondemand::object object;
        if (auto error = item.get_object().get(object))
            failParse(error);

        // Every member is read, also after one that spoils the row, so the whole file is checked.
        std::uint64_t mask = 0;
        bool storable = true;
        for (auto member : object) {
            ondemand::field field;
            if (auto error = std::move(member).get(field))
                failParse(error);
            const std::string_view key = keyOf(field);
            const int column = storable ? writer.columnOf(key) : -1;
            if (column < 0) {
                // A member naming no column would make SQLite refuse the row.
                storable = false;
                validate(field.value());
                continue;
            }
            // A member given twice is read as JSON readers read it: the last value wins.
            mask |= std::uint64_t(1) << column;
            storable = readValue(field.value(), values[size_t(column)]);
        }
        if (!storable || mask == 0 || !writer.insert(mask, values))
            continue;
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

} // namespace

namespace JsonTableImporter {

ImportSummary importJson(SQLite::Database& db, const QString& table, QByteArray& json,
                         ProgressCounter& progress, ImportMode mode)
{
    const qsizetype length = json.size();
    json.reserve(length + qsizetype(simdjson::SIMDJSON_PADDING));
    return importArray(
        db, table, simdjson::padded_string_view(json.constData(), size_t(length), size_t(json.capacity())),
        progress, mode);
}

ImportSummary importFile(SQLite::Database& db, const QString& table, const QString& path,
                         ProgressCounter& progress, ImportMode mode, const QByteArray& charset)
{
    if (!isUtf8Compatible(charset)) {
        // Published files are UTF-8; a file in another charset is rare and small enough to be
        // converted in memory.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw ImportError("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
        QByteArray json = toUtf8(file.readAll(), charset);
        file.close();
        return importJson(db, table, json, progress, mode);
    }
    if (!MappedFile::canMap(path)) {
        // A pipe or a device has no length to map; its bytes are read into the one padded buffer.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw ImportError("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
        QByteArray json = file.readAll();
        return importJson(db, table, json, progress, mode);
    }
    // The parser works on the page cache's pages: no copy of a file of tens of megabytes.
    std::unique_ptr<MappedFile> json;
    try {
        json = std::make_unique<MappedFile>(path, simdjson::SIMDJSON_PADDING);
    } catch (const std::runtime_error& error) {
        throw ImportError(error.what());
    }
    return importArray(db, table, simdjson::padded_string_view(json->data(), json->size(), json->capacity()),
                       progress, mode);
}

} // namespace JsonTableImporter
