#pragma once

#include "platform/row_set.h"

#include <QtGlobal>

namespace SQLite {
class Database;
}
class RowSink;
enum class ContactListSource;
struct ExportFilter;
struct ExportSelection;

// The reads of the DMR user directory that contact lists are made of, run with the radio
// database's connection on its store's worker: each list's users in its columns (the Anytone list
// numbered and completed by its constant columns), the users a filter selects, and the users per
// stored country that the country choice is made from.
namespace ContactListReads {

// Every user in the list's columns, each value typed as stored: the reads of the whole directory.
RowSet readAll(SQLite::Database& db, ContactListSource source);

// The users the filter selects, stepped straight into sink, each cell in the text form
// RowSet::utf8 gives it: a list of 300,000 users is written without a RowSet of them on the way.
// A filter that selects all reads as readAll does; any other narrows and orders the users (the
// Anytone numbers still count 1, 2, … in the order written). Answers the rows stepped.
qsizetype stream(SQLite::Database& db, ContactListSource source, const ExportFilter& filter, RowSink& sink);

// The users the filter selects, counted by the same clauses as stream, with the bytes of their
// values.
ExportSelection countSelection(SQLite::Database& db, const ExportFilter& filter);

// COUNTRY and user_count for each stored country: the users per spelling as stored.
RowSet countryCounts(SQLite::Database& db);

} // namespace ContactListReads
