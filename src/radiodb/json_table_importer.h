#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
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
    // Rows left out, each for its reason, and rows stored with text cleaned; elements that are no
    // object of the table's columns are not counted on their own.
    qint64 withoutKey = 0; // no key, or a null one
    qint64 outOfRange = 0; // a number that fits neither a 64-bit integer nor a double
    qint64 refused = 0;    // refused by the table's constraints (a real where the key is an integer)
    qint64 nulRemoved = 0; // stored with the NUL characters of a text removed

    // "2 rows without a key skipped, NUL characters removed from 1 row"; empty when nothing was.
    QString skippedText() const;
};

// A table file that cannot be imported as a whole (not JSON, not an array, cut off).
class ImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the objects of a JSON array into a table, in one transaction, streaming the array.
// Member names are matched against the table's own columns, ignoring case as SQLite does, and
// written as quoted identifiers: no text of the file ever becomes SQL. An element that is not an
// object, names a column the table lacks, holds a nested value, has no key, holds a number out of
// range or breaks a constraint of the table is skipped; rows with an existing key replace the
// stored row. Any other failure of the database (a full disk, an I/O error) ends the import with
// the table as it was, as does a file that is not JSON throughout.
// Merge adds and replaces rows; ReplaceTable empties the table in the same transaction first,
// so a file that fails leaves the old rows in place.
enum class ImportMode { Merge, ReplaceTable };

// Who wrote the file: the app's own download of it is mapped, while any other file is read into
// memory, so that a program truncating it meanwhile cannot crash the app. Input of no known size
// (a device, a FIFO, a pipe) is first copied within the limit into a work file beside the
// database, and that copy is mapped.
enum class FileOrigin { App, Outside };

namespace JsonTableImporter {

// The most a table file may hold, from any source: the same bound as a download of one.
constexpr std::size_t kMaxFileBytes = std::size_t(512) * 1024 * 1024;

// json is padded in place (simdjson reads a few bytes past the end).
ImportSummary importJson(SQLite::Database& db, const QString& table, QByteArray& json,
                         ProgressCounter& progress, ImportMode mode = ImportMode::Merge);
// charset is the one the file was served in (lower case); a file in another charset than UTF-8
// is converted first, as the JSON reader takes UTF-8 only.
ImportSummary importFile(SQLite::Database& db, const QString& table, const QString& path,
                         ProgressCounter& progress, ImportMode mode = ImportMode::Merge,
                         FileOrigin origin = FileOrigin::Outside, const QByteArray& charset = {});

} // namespace JsonTableImporter
