/*
 * Generates the four user tables: radioid, nxdn, dapnet and hamvoip. Each generator makes its own
 * Random from the seed and its table name, draws people and unique keys from it, and leaves the
 * rows sorted by key. Because draws are consumed in sequence, adding, removing or reordering one
 * changes the later values of that table for the same seed. Uniqueness is enforced by redrawing on
 * a collision, so each key range must be larger than the number of rows requested.
 */
#include "users.h"

#include "people.h"
#include "schema.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace sampledata {

namespace {

// Hands out unique 7-digit DMR ids inside the country's three-digit blocks.
class DmrIdAllocator {
public:
    // One flag per number below ten million, so an id serves directly as its own index.
    DmrIdAllocator()
        : m_taken(10'000'000, false)
    {
    }

    // Call it once per id: the flag would not change the second time, but the block count would
    // rise again. The block is the id without its last four digits, so 2049001 counts towards
    // block 204.
    void reserve(std::int64_t id)
    {
        m_taken[static_cast<std::size_t>(id)] = true;
        ++m_perBlock[id / BlockSize];
    }

    bool hasRoom(const Country& country) const
    {
        return std::any_of(country.idBlocks.begin(), country.idBlocks.end(),
                           [&](int block) { return blockHasRoom(block); });
    }

    // Loops until it finds a free id, so the country must pass hasRoom first; with every block
    // full it would never return. Block 204, for example, yields ids from 2040000 to 2049999.
    std::int64_t allocate(const Country& country, Random& random)
    {
        for (;;) {
            const int block = random.pick(country.idBlocks);
            if (!blockHasRoom(block)) {
                continue;
            }
            const std::int64_t id = std::int64_t{block} * BlockSize + random.between(0, BlockSize - 1);
            if (!m_taken[static_cast<std::size_t>(id)]) {
                reserve(id);
                return id;
            }
        }
    }

private:
    static constexpr std::int64_t BlockSize = 10'000;
    // Leave blocks partly free: random probing into a nearly full block gets slow.
    static constexpr int BlockFill = 9'000;

    bool blockHasRoom(int block) const
    {
        // A block with no ids yet has no map entry and counts as empty. Below the limit at least
        // 1,001 of its 10,000 ids are free, so evenly spread probes need about ten tries at worst
        // on average.
        const auto found = m_perBlock.find(block);
        return found == m_perBlock.end() || found->second < BlockFill;
    }

    std::vector<bool> m_taken;
    std::unordered_map<std::int64_t, int> m_perBlock;
};

struct UserRow {
    Person person;
    std::int64_t id = 0;
};

std::string countrySpelling(const Country& country, Random& random)
{
    // Some sources upper-case the country, so per-country counts have to merge both spellings.
    return random.chance(0.1) ? asciiUpper(country.name) : std::string(country.name);
}

// Sets all seven columns, so the special users never have gaps.
void fillCompleteUserRow(RowBuilder row, const Person& person, std::int64_t id)
{
    row.set("CALLSIGN", person.callsign).set("RADIO_ID", id);
    row.set("FIRST_NAME", person.firstName).set("LAST_NAME", person.lastName);
    row.set("COUNTRY", person.country->name).set("CITY", person.city->name).set("STATE", person.city->state);
}

void fillUserRow(RowBuilder row, const Person& person, std::int64_t id, Random& random)
{
    // Starts from the complete row, then overwrites the country and sometimes blanks the city or
    // state.
    fillCompleteUserRow(row, person, id);
    row.set("COUNTRY", countrySpelling(*person.country, random));
    const std::uint64_t cityRoll = random.below(100);
    // Rolls 0 to 2 give NULL and roll 3 an empty string, so consumers meet both forms of a missing
    // city. The state works alike, with rolls 3 and 4 giving the empty string.
    if (cityRoll < 3) {
        row.setNull("CITY");
    } else if (cityRoll == 3) {
        row.set("CITY", "");
    }
    const std::uint64_t stateRoll = random.below(100);
    if (stateRoll < 3) {
        row.setNull("STATE");
    } else if (stateRoll < 5) {
        row.set("STATE", "");
    }
}

Person specialPerson(std::string_view callsign, std::string_view country, std::string_view city,
                     std::string_view firstName, std::string_view lastName)
{
    const Country& home = countryNamed(country);
    const auto found =
        std::find_if(home.cities.begin(), home.cities.end(), [&](const City& c) { return c.name == city; });
    // The city must appear in the country's list under exactly this spelling, because the search
    // result is dereferenced directly. Person keeps pointers to the country and city, not copies.
    return {&home, &*found, std::string(callsign), std::string(firstName), std::string(lastName)};
}

std::vector<UserRow> specialUsers()
{
    return {
        {specialPerson("abc1", "Netherlands", "Utrecht", "Anouk", "Bakker"), 9990001},
        {specialPerson("abc2", "Germany", "Bremen", "Bernd", "Vogel"), 9990002},
        {specialPerson("abc3", "Belgium", "Gent", "Carla", "Peeters"), 9990003},
        {specialPerson("PD9VNX", "Netherlands", "Utrecht", "Vornalix", "Maker"), 2049001},
        {specialPerson("PI4VNX", "Netherlands", "Amsterdam", "Vornalix", "Club"), 2049002},
        {specialPerson("DO7VNX", "Germany", "Hamburg", "Vornalix", "Tester"), 2629003},
    };
}

// Redraws until a country has a block below the fill limit, so at least one must remain. This is
// what lets the caller use allocate without checking.
const Country& countryWithRoom(PersonFactory& people, const DmrIdAllocator& ids)
{
    for (;;) {
        const Country& country = people.pickCountry();
        if (ids.hasRoom(country)) {
            return country;
        }
    }
}

} // namespace

Table makeRadioidTable(std::uint64_t seed, std::size_t users)
{
    if (users > MaximumUsers) {
        throw std::invalid_argument("at most " + std::to_string(MaximumUsers) + " users are supported");
    }
    Random random = Random::forStream(seed, "radioid");
    PersonFactory people(random);
    DmrIdAllocator ids;
    Table table(schema::radioid());
    table.reserve(users);

    std::vector<UserRow> specials = specialUsers();
    // Special users count towards the total: with users = 2 only abc1 and abc2 remain, and the
    // random loop below does not run.
    specials.resize(std::min(users, specials.size()));
    for (const UserRow& special : specials) {
        // Reserved before any random id is drawn, since some of these ids may lie in blocks that
        // allocate also uses.
        ids.reserve(special.id);
        fillCompleteUserRow(table.appendRow(), special.person, special.id);
    }

    // The last licensee seen per country, so some people get a second radio id under the same call.
    std::unordered_map<const Country*, Person> lastPerson;
    for (std::size_t i = specials.size(); i < users; ++i) {
        const Country& country = countryWithRoom(people, ids);
        const auto previous = lastPerson.find(&country);
        // A repeated licensee keeps call, name and city and gets only a new id. The first person
        // drawn for a country is always new, and one person can be repeated several times in a
        // row.
        Person person =
            previous != lastPerson.end() && random.chance(0.04) ? previous->second : people.make(country);
        const std::int64_t id = ids.allocate(country, random);
        fillUserRow(table.appendRow(), person, id, random);
        // Moved only after the row is written, because fillUserRow still reads the person.
        lastPerson[&country] = std::move(person);
    }
    table.sortByIntegerColumn("RADIO_ID");
    return table;
}

Table makeNxdnTable(std::uint64_t seed, std::size_t users)
{
    Random random = Random::forStream(seed, "nxdn");
    PersonFactory people(random);
    std::unordered_set<std::int64_t> taken;
    Table table(schema::nxdn());
    // Counts distinct ids, so a collision costs another draw but no row. The range holds 990,000
    // ids, and a larger request would never finish.
    while (taken.size() < users) {
        // NXDN ids are 16-bit-ish numbers; the registry hands out five and six digit ones.
        const std::int64_t id = random.between(10'000, 999'999);
        if (!taken.insert(id).second) {
            continue;
        }
        fillUserRow(table.appendRow(), people.make(people.pickCountry()), id, random);
    }
    table.sortByIntegerColumn("RADIO_ID");
    return table;
}

Table makeDapnetTable(std::uint64_t seed, std::size_t users)
{
    Random random = Random::forStream(seed, "dapnet");
    PersonFactory people(random);
    std::unordered_set<std::string> takenUpper;
    std::vector<Person> persons;
    while (persons.size() < users) {
        Person person = people.make(people.pickCountry());
        // Pager users type their own calls; a good share of them are lower case.
        if (random.chance(0.25)) {
            person.callsign = asciiLower(person.callsign);
        }
        // Compares in upper case, so a lower-case call cannot join a table that already has its
        // upper-case form. The stored spelling stays as typed.
        if (takenUpper.insert(asciiUpper(person.callsign)).second) {
            persons.push_back(std::move(person));
        }
    }
    // Sorted before the rows are built, since Table can only sort by an integer column. The
    // comparison is by character code, so calls starting with an upper-case letter come before
    // those starting with a lower-case one.
    std::sort(persons.begin(), persons.end(),
              [](const Person& a, const Person& b) { return a.callsign < b.callsign; });

    Table table(schema::dapnet());
    for (const Person& person : persons) {
        RowBuilder row = table.appendRow();
        row.set("callsign", person.callsign).set("country", person.country->name);
        row.set("first_name", person.firstName).set("last_name", person.lastName);
        // A skipped set leaves the NULL from appendRow: about 5% of rows lack a city and,
        // independently, about 10% lack a state.
        if (!random.chance(0.05)) {
            row.set("city", person.city->name);
        }
        if (!random.chance(0.1)) {
            row.set("state", person.city->state);
        }
    }
    return table;
}

Table makeHamvoipTable(std::uint64_t seed, std::size_t extensions)
{
    Random random = Random::forStream(seed, "hamvoip");
    PersonFactory people(random);
    std::vector<std::pair<std::string, Person>> entries;
    std::unordered_set<std::string> taken;
    while (entries.size() < extensions) {
        // Picking the length first gives four, five and six digits similar shares. A single draw
        // from 1000 to 999999 would make about 90% of the extensions six digits long.
        const int digits = static_cast<int>(random.between(4, 6));
        std::string extension = std::to_string(random.between(digits == 4   ? 1000
                                                              : digits == 5 ? 10000
                                                                            : 100000,
                                                              digits == 4   ? 9999
                                                              : digits == 5 ? 99999
                                                                            : 999999));
        if (!taken.insert(extension).second) {
            continue;
        }
        // The phone network is mostly North American.
        const Country& country = random.chance(0.7)    ? countryNamed("United States")
                                 : random.chance(0.35) ? countryNamed("Canada")
                                                       : people.pickCountry();
        // The second chance applies only to the 30% left by the first, so Canada gets about 10.5%
        // directly and roughly 19.5% goes to pickCountry.
        entries.emplace_back(std::move(extension), people.make(country));
    }
    // Orders extensions as text, not as numbers: "1000", "10000", "1001".
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    Table table(schema::hamvoip());
    for (const auto& [extension, person] : entries) {
        RowBuilder row = table.appendRow();
        row.set("Extension", extension).set("Callsign", person.callsign).set("Country", person.country->name);
        // Without a last name the first name stands alone, which avoids a trailing space.
        row.set("Name",
                person.lastName.empty() ? person.firstName : person.firstName + ' ' + person.lastName);
        row.set("City", person.city->name);
        if (!random.chance(0.08)) {
            row.set("State", person.city->state);
        }
    }
    return table;
}

} // namespace sampledata
