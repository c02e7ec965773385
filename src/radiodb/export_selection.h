#pragma once

#include "radiodb/radio_contact_export.h"

#include <QStringList>
#include <QtGlobal>
#include <optional>

// How many users a filter selects and the bytes of their stored values, column by column (text
// form, NULL as nothing): enough to tell the size of each layout's file before writing it.
struct ExportSelection {
    qint64 users = 0;
    qint64 idBytes = 0;
    qint64 callsignBytes = 0;
    qint64 firstNameBytes = 0;
    qint64 lastNameBytes = 0;
    qint64 cityBytes = 0;
    qint64 stateBytes = 0;
    qint64 countryBytes = 0;

    bool operator==(const ExportSelection&) const = default;
};

// The selection of at most max users: the bytes in proportion, as the users left out are
// supposed to be like those kept.
ExportSelection capSelection(const ExportSelection& selection, std::optional<qint64> max);

// The size of the export's file for the selection, leaving out only the quotes a few values need.
// 0 when no user is selected (no file is written then).
qint64 approximateExportBytes(const ExportSelection& selection, const ContactExport& contactExport);

// "1 user selected", "12345 users selected".
QString selectedUsersText(qint64 users);

// One line per export with the size its file would have: "Anytone (userat.csv): 1.2 MB".
QStringList exportSizeLines(const ExportSelection& selection);

// A size as the dialog shows it: "830 bytes", "12.4 KB", "3.1 MB".
QString fileSizeText(qint64 bytes);
