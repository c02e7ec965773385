#pragma once

#include <QList>
#include <QString>

class FeatureSwitches;

// The entries of the Settings tab.
enum class SettingsEntry {
    UserSettings,
    DatabasePage,
    AppInfo,
    ExportDatabases,
    UsersPerCountry,
    RepeaterMapRadioId,
    RepeaterMapRepeaterBook,
    HackerspacesMap,
    ListenToDmr,
    Logbook,
};

// The fixed entries, then those of the switched-on features in the menu's own order (which is
// not the order of the switches).
QList<SettingsEntry> settingsEntries(const FeatureSwitches& switches);
// Whether the entry belongs under the "Extra Features:" heading.
bool isExtraFeature(SettingsEntry entry);
// "Settings - Extra" as soon as one feature is on.
QString settingsTitle(const FeatureSwitches& switches);
