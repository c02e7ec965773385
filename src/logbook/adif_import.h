#pragma once

#include "logbook/adif_qso_reader.h"

#include <QList>
#include <QString>

namespace SQLite {
class Database;
}
struct ProgressCounter;

struct AdifImportOptions {
    // Imports the readable records of a file that has damaged ones, instead of nothing.
    bool skipDamaged = false;
    // Does everything but keep the result: the logbook is left as it was.
    bool dryRun = false;
};

// What an import did, or would have done.
struct AdifImportSummary {
    // How many damaged records and field names without a place are named; the rest are counted.
    static constexpr qsizetype kNamed = 10;

    AdifImportOptions options;
    // The records of the file, damaged ones and duplicates included.
    qint64 records = 0;
    // The QSOs added (none stay when the import was undone: see changedLogbook()).
    qint64 imported = 0;
    // Records already in the logbook or earlier in the file.
    qint64 duplicates = 0;
    // The damaged records: how many, and the first of them in the file.
    qint64 damagedCount = 0;
    QList<AdifDamagedRecord> damaged;
    // The names of fields without a place: how many, and the first of them by name.
    qint64 unplacedCount = 0;
    QList<AdifUnplacedField> unplaced;
    // Values that were not UTF-8, read as Latin-1.
    qint64 latin1Values = 0;

    void addDamaged(const AdifDamagedRecord& record);
    // False when damaged records stopped the import, or the file held no record at all.
    bool succeeded() const { return records > 0 && (damagedCount == 0 || options.skipDamaged); }
    bool changedLogbook() const { return succeeded() && !options.dryRun && imported > 0; }
};

// The summary in the app's words: "Imported 1,204 QSOs; 3 duplicates skipped; 1 damaged record
// skipped: record 7 (byte 812): CALL is missing; 2 values read as Latin-1; fields without a place:
// RST_RCVD (1,204)"; "No QSO records found" for a file without any.
QString adifImportSummaryText(const AdifImportSummary& summary);
// One damaged record as the summary names it: "record 1,204 (byte 88,310): QSO_DATE '2024130' is
// not a date". The byte is the number of bytes before the field or record at fault.
QString adifDamageText(const AdifDamagedRecord& damaged);

// The readable QSOs of a file with damaged records, as an offer to import them names them: "the
// other QSO", "the other 1,204 QSOs".
QString otherQsosText(qint64 count);

// Adds the QSOs of an ADI file to the logbook's table in one transaction, skipping duplicates: a
// QSO whose callsign (in any case), date, band, mode and minute are those of a QSO already in
// the logbook or earlier in the file. A file with a damaged record adds nothing unless the options
// skip damaged records; a dry run adds nothing either. Progress counts the file's bytes.
AdifImportSummary importAdif(SQLite::Database& db, AdifQsoReader& reader, const AdifImportOptions& options,
                             ProgressCounter* progress = nullptr);
