/*
 * Builds the table of invented hackerspaces. Every city is combined with every name pattern, the
 * combinations are shuffled, and the first ones become rows with an address, coordinates near the
 * city and a varying set of contacts. The name is reduced to a plain ASCII slug from which the URL
 * and contacts are made. The shuffle, the people factory and the row code draw from one generator,
 * so the order of calls decides the data.
 */
#include "places.h"

#include "people.h"
#include "schema.h"

#include <array>
#include <cmath>
#include <utility>

namespace sampledata {

namespace {

// Points into the data of countries() and Kinds and owns nothing, which makes the swaps of the
// shuffle cheap.
struct Candidate {
    const Country* country;
    const City* city;
    std::string_view kind;
};

// "{}" stands for the city.
constexpr std::array<std::string_view, 7> Kinds{
    "Makerspace {}", "Hackerspace {}",         "FabLab {}", "{} Hacklab", "{} Maker Collective",
    "Radio Lab {}",  "Electronics Workshop {}"};

std::string spaceName(std::string_view kind, std::string_view city)
{
    std::string name(kind);
    const std::size_t at = name.find("{}");
    // Replaces the two characters of the placeholder. A kind without one would make replace throw,
    // so each entry of Kinds needs it.
    return name.replace(at, 2, city);
}

std::vector<Candidate> shuffledCandidates(Random& random)
{
    std::vector<Candidate> candidates;
    for (const Country& country : countries()) {
        for (const City& city : country.cities) {
            for (const std::string_view kind : Kinds) {
                candidates.push_back({&country, &city, kind});
            }
        }
    }
    // Fisher-Yates shuffle from the end: position i - 1 swaps with one of the first i entries,
    // itself included, and is then final.
    for (std::size_t i = candidates.size(); i > 1; --i) {
        std::swap(candidates[i - 1], candidates[random.below(i)]);
    }
    return candidates;
}

std::string address(const Candidate& place, PersonFactory& people, Random& random)
{
    // The street list follows a language drawn for the country, so a country with several
    // languages gets streets from each pool it can draw.
    const NamePool& names = namePool(people.language(*place.country));
    const std::string street(random.pick(names.streets));
    const std::string number = std::to_string(random.between(1, 180));
    // Gives 12 Example Street or Example Street 12, depending on the pool.
    const std::string line = names.houseNumberFirst ? number + ' ' + street : street + ' ' + number;
    return line + ", " + std::string(place.city->name) + ", " + std::string(place.country->name);
}

double jitter(double coordinate, Random& random)
{
    // A draw of 0.75 shifts the coordinate by 0.025 degrees, so 52.5 becomes 52.525. Rounding
    // keeps six decimals.
    return std::round((coordinate + (random.unit() - 0.5) * 0.1) * 1'000'000.0) / 1'000'000.0;
}

void fillSpace(RowBuilder row, const Candidate& place, PersonFactory& people, Random& random)
{
    const std::string name = spaceName(place.kind, place.city->name);
    // Made once and shared by the URL and the contacts, so that they agree within a row.
    const std::string slug = slugify(name);
    row.set("name", name).set("url", (random.chance(0.1) ? "http://" : "https://") + slug + ".example.org");
    // A column that is skipped here is simply not set; no empty text is stored in its place.
    if (!random.chance(0.05)) {
        row.set("address", address(place, people, random));
    }
    row.set("lat", jitter(place.city->lat, random)).set("lng", jitter(place.city->lng, random));
    // Contacts are whatever each space chose to publish, so most of them are sometimes missing.
    if (random.chance(0.85)) {
        row.set("contact_email", slug + "@example.org");
    }
    if (random.chance(0.5)) {
        row.set("contact_wiki", "https://" + slug + ".example.org/wiki");
    }
    if (random.chance(0.35)) {
        row.set("contact_ml", slug + "-discuss@example.org");
    }
    if (random.chance(0.3)) {
        row.set("contact_irc", "ircs://irc.example.org:6697/#" + slug);
    }
}

// Latin letters with diacritics as they appear in our city names, and their plain forms.
constexpr auto Folds = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"à", "a"}, {"á", "a"}, {"â", "a"}, {"ã", "a"}, {"ä", "a"},  {"å", "a"}, {"ą", "a"}, {"æ", "ae"},
    {"ç", "c"}, {"č", "c"}, {"ć", "c"}, {"è", "e"}, {"é", "e"},  {"ê", "e"}, {"ë", "e"}, {"ě", "e"},
    {"ę", "e"}, {"ì", "i"}, {"í", "i"}, {"î", "i"}, {"ï", "i"},  {"ł", "l"}, {"ñ", "n"}, {"ń", "n"},
    {"ň", "n"}, {"ò", "o"}, {"ó", "o"}, {"ô", "o"}, {"õ", "o"},  {"ö", "o"}, {"ø", "o"}, {"ő", "o"},
    {"ō", "o"}, {"ř", "r"}, {"ś", "s"}, {"š", "s"}, {"ß", "ss"}, {"ù", "u"}, {"ú", "u"}, {"û", "u"},
    {"ü", "u"}, {"ů", "u"}, {"ű", "u"}, {"ū", "u"}, {"ý", "y"},  {"ź", "z"}, {"ż", "z"}, {"ž", "z"},
    {"Á", "a"}, {"Å", "a"}, {"Ä", "a"}, {"Č", "c"}, {"É", "e"},  {"Î", "i"}, {"Ł", "l"}, {"Ö", "o"},
    {"Ø", "o"}, {"Ś", "s"}, {"Š", "s"}, {"Ü", "u"}, {"Ż", "z"},  {"Ž", "z"}, {"Í", "i"}, {"Ó", "o"},
});

// Expects index at a non-ASCII byte and moves it past at least one byte on both paths, which is
// what lets the loop in slugify end. The result is empty for a letter not in the table.
std::string_view foldAt(std::string_view text, std::size_t& index)
{
    for (const auto& [accented, plain] : Folds) {
        if (text.substr(index).starts_with(accented)) {
            index += accented.size();
            return plain;
        }
    }
    // Unknown non-ASCII letter: skip its whole UTF-8 sequence.
    ++index;
    // Continuation bytes have the bit pattern 10xxxxxx, so this stops at the start of the next
    // character.
    while (index < text.size() && (static_cast<unsigned char>(text[index]) & 0xC0) == 0x80) {
        ++index;
    }
    return {};
}

} // namespace

// Keeps a to z and 0 to 9, lowers capitals, folds known accented letters and turns each run of
// other ASCII characters into one dash. FabLab São Paulo becomes fablab-sao-paulo. Text with
// nothing to keep gives an empty slug.
std::string slugify(std::string_view text)
{
    std::string slug;
    std::size_t index = 0;
    while (index < text.size()) {
        const char c = text[index];
        std::string_view piece;
        if (static_cast<unsigned char>(c) >= 0x80) {
            piece = foldAt(text, index);
        } else {
            ++index;
            // Views the local c, which lives until the end of this pass, long enough for the loop
            // below.
            piece = std::string_view(&c, 1);
        }
        for (const char p : piece) {
            const char lower = (p >= 'A' && p <= 'Z') ? static_cast<char>(p - 'A' + 'a') : p;
            const bool keep = (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9');
            if (keep) {
                // The test on slug.back() merges neighbouring separators, and the one on empty()
                // prevents a leading dash.
                slug += lower;
            } else if (!slug.empty() && slug.back() != '-') {
                slug += '-';
            }
        }
    }
    while (!slug.empty() && slug.back() == '-') {
        slug.pop_back();
    }
    return slug;
}

Table makeHackerspacesTable(std::uint64_t seed, std::size_t spaces)
{
    // A stream named for this table, separate from the generators of other code.
    Random random = Random::forStream(seed, "hackerspaces");
    PersonFactory people(random);
    const std::vector<Candidate> candidates = shuffledCandidates(random);
    Table table(schema::hackerspaces());
    std::int64_t id = 0;
    // Stops at the number of combinations when more spaces are asked for, so no city and kind pair
    // is used twice.
    for (std::size_t i = 0; i < spaces && i < candidates.size(); ++i) {
        // Steps of 1 to 4 keep the ids unique and ascending, with gaps.
        id += random.between(1, 4);
        RowBuilder row = table.appendRow();
        row.set("id", id);
        fillSpace(row, candidates[i], people, random);
    }
    return table;
}

} // namespace sampledata
