#include "shell/settings_menu.h"

#include "info/feature_switches.h"

QList<SettingsEntry> settingsEntries(const FeatureSwitches& switches)
{
    QList<SettingsEntry> entries = {SettingsEntry::UserSettings, SettingsEntry::DatabasePage,
                                    SettingsEntry::AppInfo};
    if (switches.isOn(3))
        entries << SettingsEntry::ExportDatabases;
    if (switches.isOn(4))
        entries << SettingsEntry::UsersPerCountry;
    if (switches.isOn(1))
        entries << SettingsEntry::RepeaterMapRadioId << SettingsEntry::RepeaterMapRepeaterBook;
    if (switches.isOn(2))
        entries << SettingsEntry::HackerspacesMap;
    if (switches.isOn(5))
        entries << SettingsEntry::ListenToDmr;
    if (switches.isOn(6))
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
    default:
        return true;
    }
}

QString settingsTitle(const FeatureSwitches& switches)
{
    return switches.anyOn() ? QStringLiteral("Settings - Extra") : QStringLiteral("Settings");
}
