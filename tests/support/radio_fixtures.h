#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Shared by the suites that update and download the radio database.

// The temporary files of downloads and table updates in a documents directory (a run that ended
// leaves none).
QStringList downloadFiles(const QString& directory);

// A table file of one row: just the table's key. An empty file would be refused, as it would
// leave the table empty.
QByteArray oneRowOf(const QString& table);

// A radio database file as the data repository publishes it, made in the directory: every table,
// and one DMR user, PD0NEW. Answers the file's path.
QString publishedDatabase(const QString& directory);
