#pragma once

#include <QString>
#include <array>

class Preferences;

// The optional features the user turns on in the user settings. Their numbers are part of the
// stored keys ("feature1Enabled" … "feature6Enabled"), so they never change.
enum class Feature {
    // The two repeater maps and their count cards.
    RepeaterMaps = 1,
    // The hackerspaces map and its count card.
    HackerspacesMap,
    // The contact-list exports.
    ExportDatabases,
    // The users per country.
    UsersPerCountry,
    // The link to the BrandMeister Hoseline.
    HoselineLink,
    // The logbook.
    Logbook,
};

// The switches of the optional features; a switch never stored is off.
class FeatureSwitches {
public:
    static constexpr int kCount = 6;
    // Every feature in the order of its number, the order the keys are written in.
    static constexpr std::array<Feature, kCount> kFeatures = {
        Feature::RepeaterMaps,    Feature::HackerspacesMap, Feature::ExportDatabases,
        Feature::UsersPerCountry, Feature::HoselineLink,    Feature::Logbook,
    };

    static QString key(Feature feature);
    static FeatureSwitches load(const Preferences& preferences);
    // Writes every key, whatever changed: readers always see one consistent set.
    void save(Preferences& preferences) const;

    bool isOn(Feature feature) const { return m_on.at(indexOf(feature)); }
    void set(Feature feature, bool on) { m_on.at(indexOf(feature)) = on; }
    bool anyOn() const;

    bool operator==(const FeatureSwitches&) const = default;

private:
    static constexpr size_t indexOf(Feature feature) { return size_t(int(feature) - 1); }

    std::array<bool, kCount> m_on{};
};
