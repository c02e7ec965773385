#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

// What the details dialog of a directory entry shows: its title and one line per known field.
namespace EntryDetails {

// The row's callsign in text form, or "No Callsign" when it has none. Column names are compared
// without regard to case.
QString title(const QVariantMap& row);

// One line per field of the dialog's list that the row has with a value whose text is not empty,
// in the list's order; other columns are left out.
QStringList lines(const QVariantMap& row);

} // namespace EntryDetails
