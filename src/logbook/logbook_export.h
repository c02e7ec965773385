#pragma once

#include "logbook/logbook_export_format.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

class LogbookData;

// Writes the bytes to the path all at once or not at all: a temporary file in the same folder
// renamed into place, so a failed write leaves any earlier file as it was. Throws on failure.
void writeFileAtomically(const QString& path, const QByteArray& bytes);
// Copies a file in the same all-or-nothing way. Throws on failure.
void copyFileAtomically(const QString& source, const QString& target);

// Reads the whole logbook newest first, writes it in the format to the path, and answers the path.
// The file is written off the store's worker, so other logbook work does not wait for the disk.
QFuture<QString> exportLogbook(LogbookData& store, LogbookExportFormat format, const QString& path);
