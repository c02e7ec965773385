#pragma once

#include <QDateTime>
#include <QString>
#include <chrono>

class Preferences;

// The stored time of the last change of the radio database: local time, no zone, milliseconds,
// and three more digits of microseconds only when those are not zero
// (2025-03-01T14:05:09.123 or 2025-03-01T14:05:09.123456).
QString formatLastUpdate(const QDateTime& local, int extraMicroseconds);
QString formatLastUpdate(std::chrono::system_clock::time_point moment);

// Stores the current local time under PreferenceKeys::lastUpdateDateTime().
void recordDatabaseChange(Preferences& preferences);
