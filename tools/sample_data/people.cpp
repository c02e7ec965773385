/*
 * Invents people and callsigns by drawing from weighted lists per country. All draws come from the
 * one Random passed in, so the same sequence of calls on the same generator state repeats the same
 * people, and an added, dropped or reordered draw changes all that follows. Countries must be
 * references to elements of countries(), because the pickers are found by the position of the
 * element.
 */
#include "people.h"

#include <algorithm>
#include <array>

namespace sampledata {

PersonFactory::PersonFactory(Random& random)
    : m_random(random)
    , m_userCountries(countries(), [](const Country& c) { return c.userWeight; })
    , m_repeaterCountries(countries(), [](const Country& c) { return c.repeaterWeight; })
{
    const auto weightOf = [](const WeightedText& text) { return text.weight; };
    // One entry per country in the order of countries(), which is what indexOf relies on.
    for (const Country& country : countries()) {
        m_callPrefixes.emplace_back(country.callPrefixes, weightOf);
        m_languages.emplace_back(country.languages, weightOf);
    }
}

Person PersonFactory::make(const Country& country)
{
    // The language is drawn once, so first and last name come from the same pool.
    const NamePool& names = namePool(language(country));
    Person person;
    person.country = &country;
    person.city = &pickCity(country);
    // Needs the city picked above, whose call digit may go into the callsign.
    person.callsign = callsign(country, *person.city);
    person.firstName = firstName(names);
    person.lastName = lastName(names);
    // Some registrations are typed in capitals; only plain-ASCII names, as a real form would upper-case.
    if (m_random.chance(0.01) && isAscii(person.firstName) && isAscii(person.lastName)) {
        person.firstName = asciiUpper(person.firstName);
        person.lastName = asciiUpper(person.lastName);
    }
    return person;
}

std::string PersonFactory::callsign(const Country& country, const City& city)
{
    // A callsign with the reserved suffix is thrown away and drawn again from the prefix on.
    for (;;) {
        std::string call(m_callPrefixes[indexOf(country)].pick(m_random).text);
        const std::size_t prefixLength = call.size();
        // A prefix that ends in a digit already has its number. DL gets one and may become DL1ABC,
        // while E7 goes straight to the letters.
        if (call.empty() || call.back() < '0' || call.back() > '9') {
            call += areaDigit(country, city);
        }
        // The length was taken before the digit was added, so DL counts as 2 here, not 3.
        call += suffix(prefixLength);
        if (!call.ends_with(ReservedCallsignSuffix)) {
            return call;
        }
    }
}

std::string PersonFactory::repeaterCallsign(const Country& country, const City& city)
{
    if (country.repeaterPattern.empty()) {
        return callsign(country, city);
    }
    std::string call;
    // # stands for an area digit, L for a letter and ? for a letter that is left out half of the
    // time; other symbols are copied. A pattern X#L? can give X3K or X3KB.
    for (const char symbol : country.repeaterPattern) {
        if (symbol == '#') {
            call += areaDigit(country, city);
        } else if (symbol == 'L') {
            call += letter();
        } else if (symbol == '?') {
            if (m_random.chance(0.5)) {
                call += letter();
            }
        } else {
            call += symbol;
        }
    }
    return call;
}

std::string_view PersonFactory::language(const Country& country)
{
    return m_languages[indexOf(country)].pick(m_random).text;
}

char PersonFactory::areaDigit(const Country& country, const City& city)
{
    // Most licensees keep the call area they were licensed in; some have moved since.
    if (city.callDigit != 0 && (country.callDigits.empty() || m_random.chance(0.8))) {
        // Zero means the city has no digit of its own. A city digit is certain if the country
        // lists none, otherwise it is used with a chance of 0.8, and the draw below may still hit
        // the same digit.
        return city.callDigit;
    }
    if (country.callDigits.empty()) {
        return '1';
    }
    return m_random.pick(country.callDigits);
}

std::string PersonFactory::suffix(std::size_t prefixLength)
{
    std::size_t length = 3;
    // A one-character prefix gets two letters in 40 of 100 cases, else three. For the others,
    // rolls 0 and 1 give one letter, 2 to 31 two, and 32 to 99 three.
    if (prefixLength == 1) {
        length = m_random.chance(0.4) ? 2 : 3;
    } else {
        const std::uint64_t roll = m_random.below(100);
        length = roll < 2 ? 1 : roll < 32 ? 2 : 3;
    }
    std::string letters;
    for (std::size_t i = 0; i < length; ++i) {
        letters += letter();
    }
    return letters;
}

std::string PersonFactory::firstName(const NamePool& names)
{
    std::string name(m_random.pick(names.firstNames));
    const std::uint64_t roll = m_random.below(10000);
    // The limits are cumulative parts of 10000: 40 rolls add Jr. or Sr., the next 30 a second
    // given name and the next 5 a nickname in quotes. The other 9925 leave the name plain.
    if (roll < 40) {
        name += m_random.chance(0.7) ? ", Jr." : ", Sr.";
    } else if (roll < 70) {
        // Two given names typed with a double blank between them.
        name += "  ";
        name += m_random.pick(names.firstNames);
    } else if (roll < 75) {
        static constexpr std::array<std::string_view, 5> nicknames{"Bob", "Bill", "Sam", "Max", "Lou"};
        name += " \"";
        name += m_random.pick(nicknames);
        name += '"';
    }
    return name;
}

std::string PersonFactory::lastName(const NamePool& names)
{
    if (m_random.chance(0.004)) {
        return {}; // left empty on registration
    }
    return std::string(m_random.pick(names.lastNames));
}

std::string asciiUpper(std::string_view text)
{
    std::string result(text);
    // Only a to z change, whatever the locale, so the bytes of UTF-8 letters stay intact.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return result;
}

std::string asciiLower(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return result;
}

bool isAscii(std::string_view text)
{
    // Without the cast a signed char would make non-ASCII bytes negative and let them pass.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace sampledata
