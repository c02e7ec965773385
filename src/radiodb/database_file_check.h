#pragma once

#include <QString>

// Why a file cannot serve as the radio database (not SQLite, damaged, a table of the app or its
// key column missing);
// empty when it can. Opens the file read-only and never changes it.
QString checkRadioDatabaseFile(const QString& path);
