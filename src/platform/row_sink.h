#pragma once

#include <QStringList>
#include <string_view>

struct sqlite3_stmt;

// Takes rows as a statement steps them, so that a bulk reader (an export of 300,000 users) formats
// each row into its own output and no RowSet of every row is built on the way. Cells arrive in
// their text form, exactly as RowSet::utf8 gives them: a sink fed this way writes what it would
// write from the RowSet.
class RowSink {
public:
    virtual ~RowSink() = default;

    // Once, before any row: the result's column names, and the bytes of the stored data the rows
    // come from (0 when unknown), which a sink may size its output by.
    virtual void begin(const QStringList& columns, qint64 storedBytes) = 0;
    // Starts a row; field() then comes once per column.
    virtual void beginRow() = 0;
    // The text is valid only during the call.
    virtual void field(std::string_view text) = 0;
};

// Hands the statement's current value of the column to the sink in its text form.
void sendColumn(RowSink& sink, sqlite3_stmt* stmt, int column);
