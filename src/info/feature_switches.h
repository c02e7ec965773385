#pragma once

#include <QString>
#include <array>

class Preferences;

// The six optional features the user turns on in the user settings ("feature1Enabled" …
// "feature6Enabled"); a switch never stored is off.
class FeatureSwitches {
public:
    static constexpr int kCount = 6;

    // The preference key of a feature, numbered 1 to 6.
    static QString key(int feature);
    static FeatureSwitches load(const Preferences& preferences);
    // Writes all six keys, 1 to 6, whatever changed: readers always see one consistent set.
    void save(Preferences& preferences) const;

    bool isOn(int feature) const { return m_on.at(feature - 1); }
    void set(int feature, bool on) { m_on.at(feature - 1) = on; }
    bool anyOn() const;

    bool operator==(const FeatureSwitches&) const = default;

private:
    std::array<bool, kCount> m_on{};
};
