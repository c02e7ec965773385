#pragma once

#include "random.h"
#include "world.h"

#include <string>

namespace sampledata {

struct Person {
    const Country* country = nullptr;
    const City* city = nullptr;
    std::string callsign;
    std::string firstName;
    std::string lastName;
};

// Invents licensees: callsigns shaped like the country's real ones, names from the country's languages,
// and now and then the awkward spellings real directories contain (commas, quotes, double blanks).
class PersonFactory {
public:
    explicit PersonFactory(Random& random);

    const Country& pickCountry() { return m_userCountries.pick(m_random); }
    const Country& pickRepeaterCountry() { return m_repeaterCountries.pick(m_random); }
    const City& pickCity(const Country& country) { return m_random.pick(country.cities); }

    Person make(const Country& country);
    std::string callsign(const Country& country, const City& city);
    std::string repeaterCallsign(const Country& country, const City& city);
    std::string_view language(const Country& country);

private:
    char areaDigit(const Country& country, const City& city);
    char letter() { return static_cast<char>('A' + m_random.below(26)); }
    std::string suffix(std::size_t prefixLength);
    std::string firstName(const NamePool& names);
    std::string lastName(const NamePool& names);

    std::size_t indexOf(const Country& country) const
    {
        return static_cast<std::size_t>(&country - countries().data());
    }

    Random& m_random;
    WeightedPicker<Country> m_userCountries;
    WeightedPicker<Country> m_repeaterCountries;
    // Per country, indexed like countries(); built once because callsigns are made by the hundred thousand.
    std::vector<WeightedPicker<WeightedText>> m_callPrefixes;
    std::vector<WeightedPicker<WeightedText>> m_languages;
};

// Our own rows (maker, club, tester) end in this suffix; generated callsigns never do.
inline constexpr std::string_view ReservedCallsignSuffix = "VNX";

std::string asciiUpper(std::string_view text);
std::string asciiLower(std::string_view text);
bool isAscii(std::string_view text);

} // namespace sampledata
