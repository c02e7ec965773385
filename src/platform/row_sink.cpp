/*
 * Turns one column of the statement's current row into text, chosen by its storage class, and
 * passes it to the sink in a single field() call.
 */
#include "platform/row_sink.h"

#include "platform/row_set.h"

#include <sqlite3.h>

void sendColumn(RowSink& sink, sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        sink.field({});
        return;
    case SQLITE_INTEGER:
        sink.field(CellText::ofInteger(sqlite3_column_int64(stmt, column)));
        return;
    case SQLITE_FLOAT:
        sink.field(CellText::ofReal(sqlite3_column_double(stmt, column)));
        return;
    default: {
        // Fetched before its length: the fetch may convert the value, and the length then counts
        // the converted bytes.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        sink.field(text ? std::string_view(text, size_t(sqlite3_column_bytes(stmt, column)))
                        : std::string_view());
    }
    }
}
