#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <stdexcept>

namespace SQLite {
class Database;
}
// platform/progress_relay.h; only referred to here, so that the store's callers need not see the relay.
struct ProgressCounter;
// The same alias as in platform/progress_relay.h (a redeclaration that must name the same type).
using ProgressCallback = std::function<void(qint64 done, qint64 total)>;

struct ImportSummary {
    qint64 written = 0; // rows stored
    qint64 total = 0;   // elements of the array
};

// A table file that cannot be imported as a whole (not JSON, not an array, cut off).
class ImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the objects of a JSON array into a table, in one transaction, streaming the array.
// Member names are matched against the table's own columns, ignoring case as SQLite does, and
// written as quoted identifiers: no text of the file ever becomes SQL. An element that is not an
// object, names a column the table lacks, holds a nested value, or fails its insert is skipped;
// rows with an existing key replace the stored row.
// Merge adds and replaces rows; ReplaceTable empties the table in the same transaction first,
// so a file that fails leaves the old rows in place.
enum class ImportMode { Merge, ReplaceTable };

namespace JsonTableImporter {

// json is padded in place (simdjson reads a few bytes past the end).
ImportSummary importJson(SQLite::Database& db, const QString& table, QByteArray& json,
                         ProgressCounter& progress, ImportMode mode = ImportMode::Merge);
// charset is the one the file was served in (lower case); a file in another charset than UTF-8
// is converted first, as the JSON reader takes UTF-8 only.
ImportSummary importFile(SQLite::Database& db, const QString& table, const QString& path,
                         ProgressCounter& progress, ImportMode mode = ImportMode::Merge,
                         const QByteArray& charset = {});

} // namespace JsonTableImporter
