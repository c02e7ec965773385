#pragma once

#include "platform/row_set.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringView>

class DatabaseHelper;
struct ExportFilter;

// How a contact list lays out the rows of the DMR user directory.
enum class ContactListLayout {
    // RFC 4180: a header of the column names, fields quoted only when they must be, CR LF between
    // lines and none after the last.
    CsvWithHeader,
    // The hotspot's id list: id, callsign and first name separated by one tab, LF between lines,
    // none after the last, no header.
    TabLines,
    // Values joined by "," without quoting, LF between lines, none after the last, no header.
    CommaLines,
};

// Which read of the radio database store feeds an export.
enum class ContactListSource { All, Pistar, Anytone };

// One export of the directory: its name (the key and the word in its messages), the file it
// writes into the documents directory, the rows it reads and their layout, and how its card words
// it: "Export <contents> to "<fileName>".", followed by " Not Yet" for an export offered before
// its device's format is finished.
struct ContactExport {
    QString name;
    QString fileName;
    ContactListSource source;
    ContactListLayout layout;
    QString contents;
    bool notYet;
};

// The six exports in the order the app offers them: All, Anytone, Pi-Star, MD380, Ailunce HD1,
// Tytera MD2017.
const QList<ContactExport>& contactExports();
// The export of that name (compared without regard to case); nullptr when there is none.
const ContactExport* findContactExport(QStringView name);

// The whole file text of the rows in the layout. An absent (NULL) value is an empty field.
// In the line layouts a value cannot break its line: a line end inside it becomes a blank, and in
// the tab layout so do a tab and a comma, which the hotspot also splits at.
QByteArray formatContactList(const RowSet& rows, ContactListLayout layout);

struct ContactExportResult {
    QString path;
    qsizetype rows = 0; // 0: the table had no rows and no file was written
};

// Reads the export's rows from the store, then builds the text and writes it to path on a pool
// thread, so neither the caller's thread nor the store's worker waits for the file. The future
// fails with the store's or the file's error. The filter narrows the users (see export_filter.h);
// without one the file holds every user.
QFuture<ContactExportResult> exportContactList(DatabaseHelper& store, const ContactExport& contactExport,
                                               const QString& path, const ExportFilter& filter);
QFuture<ContactExportResult> exportContactList(DatabaseHelper& store, const ContactExport& contactExport,
                                               const QString& path);
