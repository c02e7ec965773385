// A table file from the network replaces a table only when it is sound: whatever the bytes, the
// import either writes rows or fails and leaves the table's old rows in place.
#include "platform/progress_relay.h"
#include "radiodb/json_table_importer.h"
#include "radiodb/radio_schema.h"

#include <SQLiteCpp/Database.h>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    RadioSchema::createTables(db);
    db.exec("INSERT INTO radioid (RADIO_ID, CALLSIGN) VALUES (1, 'OLD')");

    QByteArray json(reinterpret_cast<const char*>(data), qsizetype(size));
    ProgressCounter progress;
    bool imported = false;
    try {
        const ImportSummary summary = JsonTableImporter::importJson(db, QStringLiteral("radioid"), json,
                                                                    progress, ImportMode::ReplaceTable);
        imported = summary.written > 0;
        if (!imported)
            std::abort(); // a replacement that wrote nothing must have failed
    } catch (const ImportError&) {
    } catch (const SQLite::Exception&) {
    }
    const int rows = db.execAndGet("SELECT COUNT(*) FROM radioid").getInt();
    if (!imported && (rows != 1 || db.execAndGet("SELECT CALLSIGN FROM radioid").getString() != "OLD"))
        std::abort(); // a failed import changed the table
    if (imported && rows == 0)
        std::abort();
    return 0;
}
