#pragma once

#include <string_view>
#include <vector>

namespace sampledata {

struct City {
    std::string_view name;
    std::string_view state;
    double lat;
    double lng;
    // The call-area digit most licensees here get; 0 where the country has no call areas.
    char callDigit = 0;
    // Only the North American repeater listings carry these.
    std::string_view county = {};
    std::string_view stateId = {};
    std::string_view region = {};
};

struct WeightedText {
    std::string_view text;
    int weight;
};

// Decides which frequencies and shifts the country's repeaters use.
enum class BandPlan { Europe, UnitedKingdom, NorthAmerica, Oceania, Japan, SouthAmerica };

struct Country {
    std::string_view name;
    std::vector<WeightedText> callPrefixes; // a prefix ending in a digit takes no call-area digit
    std::string_view callDigits;            // call-area digits for cities that do not pin one
    std::vector<int> idBlocks;              // leading three digits of the country's 7-digit DMR ids
    int userWeight;
    int repeaterWeight;
    // '#' call-area digit, 'L' letter, '?' optional letter; empty means repeaters use personal calls.
    std::string_view repeaterPattern;
    BandPlan bandPlan;
    std::vector<WeightedText> languages;
    std::vector<City> cities;
};

struct NamePool {
    std::string_view language;
    std::vector<std::string_view> firstNames;
    std::vector<std::string_view> lastNames;
    std::vector<std::string_view> streets;
    bool houseNumberFirst; // "12 High Street" rather than "Hauptstraße 12"
};

const std::vector<Country>& countries();
const Country& countryNamed(std::string_view name);
const NamePool& namePool(std::string_view language);

} // namespace sampledata
