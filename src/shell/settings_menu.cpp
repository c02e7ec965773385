/*
 * Turns the feature switches into the Settings tab's entries, their grouping and the title. The
 * functions keep no state, so a caller has to ask again after a switch has changed.
 */
#include "shell/settings_menu.h"

#include "info/feature_switches.h"

QList<SettingsEntry> settingsEntries(const FeatureSwitches& switches)
{
    QList<SettingsEntry> entries = {SettingsEntry::UserSettings, SettingsEntry::DatabasePage,
                                    SettingsEntry::AppInfo};
    if (switches.isOn(Feature::ExportDatabases))
        entries << SettingsEntry::ExportDatabases;
    if (switches.isOn(Feature::UsersPerCountry))
        entries << SettingsEntry::UsersPerCountry;
    // One switch brings two entries: with all six on, the list has 3 + 5 + 2 = 10.
    if (switches.isOn(Feature::RepeaterMaps))
        entries << SettingsEntry::RepeaterMapRadioId << SettingsEntry::RepeaterMapRepeaterBook;
    if (switches.isOn(Feature::HackerspacesMap))
        entries << SettingsEntry::HackerspacesMap;
    if (switches.isOn(Feature::HoselineLink))
        entries << SettingsEntry::ListenToDmr;
    if (switches.isOn(Feature::Logbook))
        entries << SettingsEntry::Logbook;
    return entries;
}

bool isExtraFeature(SettingsEntry entry)
{
    switch (entry) {
    case SettingsEntry::UserSettings:
    case SettingsEntry::DatabasePage:
    case SettingsEntry::AppInfo:
        return false;
    // A new entry counts as extra unless it is listed above, so a new fixed entry needs its own
    // case here.
    default:
        return true;
    }
}

QString settingsTitle(const FeatureSwitches& switches)
{
    return switches.anyOn() ? QStringLiteral("Settings - Extra") : QStringLiteral("Settings");
}
