#pragma once

#include <QString>
#include <QStringList>

// The files of an SQLite store: the database and the journals SQLite keeps beside it. A rollback
// journal or WAL file that another file lands on is replayed into the database at its next open,
// so writing over one of these damages the store as surely as writing over the database.
QStringList storeFiles(const QString& databasePath);

// Whether writing to candidate would land on one of the given files: the same path, a symbolic
// link (dangling or not) that leads to one, or a hard link to one.
bool landsOnAny(const QString& candidate, const QStringList& files);
