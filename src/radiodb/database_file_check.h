#pragma once

#include <QString>

// Why a file cannot serve as the radio database (not SQLite, damaged, no radioid table);
// empty when it can. Opens the file read-only and never changes it.
QString checkRadioDatabaseFile(const QString& path);
