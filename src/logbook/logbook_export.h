#pragma once

#include "logbook/logbook_export_format.h"

#include <QFuture>
#include <QString>

class LogbookData;

// Reads the whole logbook newest first, writes it in the format to the path, and answers the path.
// The file is written off the store's worker, so other logbook work does not wait for the disk.
QFuture<QString> exportLogbook(LogbookData& store, LogbookExportFormat format, const QString& path);
