/*
 * Builds three tables of invented repeaters from a seed. The DMR repeaters are first made as
 * structs with unique ids, then sorted by id and written to two tables, so both rows of one
 * repeater agree. The repeaterbook table is filled row by row straight from its own random stream.
 * A frequency comes from a weighted choice of channel range and a step inside it, and stays in
 * whole hertz until it is formatted as text. Draws follow one another in a stream, so adding,
 * dropping or moving one changes the values after it for the same seed.
 */
#include "repeaters.h"

#include "people.h"
#include "schema.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <unordered_set>

namespace sampledata {

namespace {

// One slice of a band plan: outputs from..to in steps, with the usual shift to the input.
struct Channel {
    // Both ends are outputs that can be drawn, so highHz must lie a whole number of steps above
    // lowHz to be reached.
    std::int64_t lowHz;
    std::int64_t highHz;
    std::int64_t stepHz;
    // Added to the output to get the input: negative puts the input below the output, 0 means both
    // are the same.
    std::int64_t offsetHz;
    // Relative to the other entries of the same list only; the single Japanese range has weight 1
    // and is still picked every time.
    int weight;
};

// One concrete output drawn from a Channel, with the shift of the range it came from.
struct Tuning {
    std::int64_t outputHz;
    std::int64_t offsetHz;
};

// Whole hertz keep 12.5 kHz steps exact, which is why range ends such as 439.9875 MHz are written
// out as 439'987'500.
constexpr std::int64_t kHz = 1'000;
constexpr std::int64_t MHz = 1'000'000;

std::vector<Channel> dmrChannels(BandPlan plan)
{
    // There is no default label, so compilers that check switches over enums can point out a plan
    // added later.
    switch (plan) {
    case BandPlan::Europe:
        return {{438'000 * kHz, 439'987'500, 12'500, -7'600 * kHz, 70},
                {145'587'500, 145'787'500, 12'500, -600 * kHz, 25},
                {433'400 * kHz, 434'587'500, 12'500, 0, 5}}; // simplex gateways
    case BandPlan::UnitedKingdom:
        return {{439'400 * kHz, 439'987'500, 12'500, -9'000 * kHz, 70},
                {145'600 * kHz, 145'787'500, 12'500, -600 * kHz, 25},
                {430'800 * kHz, 430'987'500, 12'500, 0, 5}};
    case BandPlan::NorthAmerica:
        return {{442'000 * kHz, 444'987'500, 12'500, 5 * MHz, 55},
                {447'000 * kHz, 449'987'500, 12'500, -5 * MHz, 20},
                {145'100 * kHz, 145'490 * kHz, 15 * kHz, -600 * kHz, 10},
                {146'610 * kHz, 146'985 * kHz, 15 * kHz, -600 * kHz, 10},
                {147'000 * kHz, 147'390 * kHz, 15 * kHz, 600 * kHz, 5}};
    case BandPlan::Oceania:
        return {{438'000 * kHz, 439'987'500, 12'500, -7 * MHz, 75},
                {146'625 * kHz, 147'975 * kHz, 25 * kHz, -600 * kHz, 25}};
    case BandPlan::Japan:
        return {{439'000 * kHz, 439'987'500, 12'500, -5 * MHz, 1}};
    case BandPlan::SouthAmerica:
        break;
    }
    // SouthAmerica breaks out of the switch to get here, and this return also covers a value that
    // matches no case.
    return {{439'000 * kHz, 439'987'500, 12'500, -5 * MHz, 70},
            {146'610 * kHz, 147'390 * kHz, 15 * kHz, -600 * kHz, 30}};
}

// One list serves all countries in the repeaterbook table, whatever their band plan. The two 70 cm
// ranges mirror each other: 442.000 MHz shifts up to 447.000, and 447.000 shifts down to 442.000.
std::vector<Channel> analogChannels()
{
    return {{145'110 * kHz, 145'490 * kHz, 20 * kHz, -600 * kHz, 24},
            {146'610 * kHz, 146'985 * kHz, 15 * kHz, -600 * kHz, 16},
            {147'000 * kHz, 147'390 * kHz, 15 * kHz, 600 * kHz, 8},
            {442'000 * kHz, 444'975 * kHz, 25 * kHz, 5 * MHz, 28},
            {447'000 * kHz, 449'975 * kHz, 25 * kHz, -5 * MHz, 12},
            {223'820 * kHz, 224'980 * kHz, 20 * kHz, -1'600 * kHz, 7},
            {53'010 * kHz, 53'990 * kHz, 20 * kHz, -1 * MHz, 3},
            {1'282'000 * kHz, 1'293'975 * kHz, 25 * kHz, -12 * MHz, 2}};
}

// The list must not be empty. The picker keeps pointers into it, so it has to outlive the picker;
// the result holds plain numbers and depends on neither.
Tuning tune(const std::vector<Channel>& channels, Random& random)
{
    const WeightedPicker<Channel> picker(channels, [](const Channel& c) { return c.weight; });
    const Channel& channel = picker.pick(random);
    // Counts the gaps, not the outputs: 145'587'500 to 145'787'500 in steps of 12'500 has 16 gaps,
    // and because between() includes both 0 and 16, 17 outputs are possible.
    const std::int64_t steps = (channel.highHz - channel.lowHz) / channel.stepHz;
    return {channel.lowHz + random.between(0, steps) * channel.stepHz, channel.offsetHz};
}

// Scatters sites around the city; rounded like coordinates people type in.
double jitter(double coordinate, double spread, Random& random)
{
    // Maps unit() from [0, 1) to [-spread, spread): with a spread of 0.25, a draw of 0.75 moves
    // the coordinate by +0.125 degrees.
    const double moved = coordinate + (random.unit() * 2.0 - 1.0) * spread;
    // Five decimals of a degree are about one metre of latitude.
    return std::round(moved * 100'000.0) / 100'000.0;
}

// Talkgroup numbers are built as text from the country's first id block, which must exist. With a
// block of 262, the first case and a draw of 5 give "TS1 TG262 TS2 TG2625".
std::string timeslotLinks(const Country& country, std::string_view network, Random& random)
{
    const std::string mcc = std::to_string(country.idBlocks.front());
    // Returns before any draw, so a DMR+ repeater takes fewer numbers from the stream than the
    // others.
    if (network == "DMR+") {
        return "TS1 TG" + mcc + " TS2 TG8 Regional";
    }
    // Five equally likely forms. The empty one stands for a repeater that lists no links, and its
    // column is still set, to an empty string.
    switch (random.below(5)) {
    case 0:
        return "TS1 TG" + mcc + " TS2 TG" + mcc + std::to_string(random.between(1, 9));
    case 1:
        return "TS1 TG91, TG" + mcc + " TS2 TG9 local";
    case 2:
        return "TS1: dynamic only | TS2: TG" + mcc + "0 (static)";
    case 3:
        return "";
    default:
        return "TS1 TG" + mcc + " TS2 TG9";
    }
}

// Holds everything decided about one repeater until the rows are written, because that happens
// after sorting and for most repeaters twice.
struct DmrRepeater {
    std::int64_t id = 0;
    Person trustee;
    std::string callsign;
    // Borrowed, so the city must stay alive until the rows have been written.
    const City* city = nullptr;
    Tuning tuning{};
    int colorCode = 1;
    std::string network;
    std::string assigned;
    std::string mapInfo;
    std::string links;
    bool onMap = true;
    bool active = true;
    double lat = 0.0;
    double lng = 0.0;
    // When false, the state column is left unset instead of being given an empty string.
    bool hasState = true;
};

// The country is chosen first because the id, city, trustee, callsign and band plan all depend on
// it. The caller passes the same taken set for the whole run, which is what keeps ids unique
// across calls.
DmrRepeater makeDmrRepeater(PersonFactory& people, Random& random, std::unordered_set<std::int64_t>& taken)
{
    static constexpr std::array<WeightedText, 3> networks{{{"BrandMeister", 70}, {"DMR+", 18}, {"TGIF", 12}}};
    static constexpr std::array<std::string_view, 9> sites{"",
                                                           "Hilltop site, antenna at 40 m",
                                                           "Water tower",
                                                           "Hospital roof",
                                                           "Telecom mast",
                                                           "",
                                                           "Church spire, shared with the emergency net",
                                                           "Fire station, 25 m mast",
                                                           "Rooftop of the \"Sky Tower\" flats"};
    static const WeightedPicker<WeightedText> networkPicker(networks,
                                                            [](const WeightedText& n) { return n.weight; });

    const Country& country = people.pickRepeaterCountry();
    DmrRepeater repeater;
    // An id is a block followed by three digits: block 262 and a draw of 45 give 262045. insert()
    // reports false for an id already used, and the loop draws again. The country stays fixed
    // meanwhile, so its blocks, with 1'000 ids each, must still have a free one for the loop to
    // end.
    do {
        repeater.id = std::int64_t{random.pick(country.idBlocks)} * 1'000 + random.between(0, 999);
    } while (!taken.insert(repeater.id).second);
    repeater.city = &people.pickCity(country);
    repeater.trustee = people.make(country);
    repeater.callsign = people.repeaterCallsign(country, *repeater.city);
    repeater.tuning = tune(dmrChannels(country.bandPlan), random);
    // The second branch can also land on 1, so color code 1 comes up in 0.7 + 0.3 / 16, about 72
    // percent of cases.
    repeater.colorCode = random.chance(0.7) ? 1 : static_cast<int>(random.between(0, 15));
    repeater.network = std::string(networkPicker.pick(random).text);
    repeater.assigned = random.chance(0.85) ? "Peer" : "Master";
    repeater.mapInfo = std::string(random.pick(sites));
    repeater.links = timeslotLinks(country, repeater.network, random);
    repeater.onMap = random.chance(0.92);
    // Drawn even for repeaters that are off the map, although only map rows show it, so onMap does
    // not shift the later draws.
    repeater.active = random.chance(0.88);
    repeater.lat = jitter(repeater.city->lat, 0.25, random);
    repeater.lng = jitter(repeater.city->lng, 0.25, random);
    repeater.hasState = !random.chance(0.03);
    return repeater;
}

// Columns rptrs and radioidmaps share.
void fillDmrRepeaterRow(RowBuilder& row, const DmrRepeater& repeater)
{
    row.set("assigned", repeater.assigned)
        .set("callsign", repeater.callsign)
        .set("city", repeater.city->name);
    row.set("color_code", repeater.colorCode).set("country", repeater.trustee.country->name);
    row.set("frequency", formatMegahertz(repeater.tuning.outputHz)).set("ipsc_network", repeater.network);
    row.set("map", repeater.onMap ? 1 : 0).set("map_info", repeater.mapInfo);
    row.set("offset", formatOffset(repeater.tuning.offsetHz)).set("trustee", repeater.trustee.callsign);
    row.set("ts_linked", repeater.links);
    if (repeater.hasState) {
        row.set("state", repeater.city->state);
    }
}

} // namespace

// Expects a frequency that is not negative; anything below 10 Hz is cut off, not rounded.
std::string formatMegahertz(std::int64_t hertz)
{
    char text[32];
    // Integer parts avoid floating-point rounding: 439'412'500 splits into 439 and 412'500 / 10 =
    // 41250. The zero padding matters for 145'012'500, whose second part is 1250 and must read
    // "01250".
    std::snprintf(text, sizeof text, "%lld.%05lld", static_cast<long long>(hertz / MHz),
                  static_cast<long long>(hertz % MHz / 10));
    return text;
}

// The sign is written separately because -600'000 / MHz is 0 and would lose its minus; this way it
// becomes "-0.600". Zero becomes "+0.000", and parts of a kilohertz are cut off.
std::string formatOffset(std::int64_t hertz)
{
    const std::int64_t magnitude = hertz < 0 ? -hertz : hertz;
    char text[32];
    std::snprintf(text, sizeof text, "%c%lld.%03lld", hertz < 0 ? '-' : '+',
                  static_cast<long long>(magnitude / MHz), static_cast<long long>(magnitude % MHz / kHz));
    return text;
}

// Both tables come from the same structs, so radioidmaps is a subset of rptrs in the same id
// order.
RepeaterTables makeDmrRepeaterTables(std::uint64_t seed, std::size_t count)
{
    Random random = Random::forStream(seed, "rptrs");
    PersonFactory people(random);
    std::unordered_set<std::int64_t> taken;
    std::vector<DmrRepeater> repeaters;
    for (std::size_t i = 0; i < count; ++i) {
        repeaters.push_back(makeDmrRepeater(people, random, taken));
    }
    // Ids are unique, so no two elements compare equal and the result does not depend on how a
    // library's sort treats ties.
    std::sort(repeaters.begin(), repeaters.end(), [](const auto& a, const auto& b) { return a.id < b.id; });

    RepeaterTables tables{Table(schema::rptrs()), Table(schema::radioidmaps())};
    for (const DmrRepeater& repeater : repeaters) {
        RowBuilder row = tables.rptrs.appendRow();
        // Here the locator is passed as a number; the map row below passes the same id as text.
        row.set("id", repeater.id).set("locator", repeater.id);
        fillDmrRepeaterRow(row, repeater);
        if (!repeater.onMap) {
            continue;
        }
        RowBuilder mapRow = tables.radioidmaps.appendRow();
        mapRow.set("locator", std::to_string(repeater.id))
            .set("status", repeater.active ? "Active" : "Off-Air");
        // The published directory has a few entries without a usable position, which the map
        // must skip: a longitude left out or written as text.
        const std::size_t mapRows = tables.radioidmaps.rowCount();
        // The count includes the row just appended, so it starts at 1: rows 7, 218 and 429 get no
        // longitude, rows 101, 312 and 523 a text. Counting instead of drawing puts both cases in
        // any table with at least 101 map rows and leaves the random stream alone.
        if (mapRows % 211 == 7) {
            mapRow.set("lat", repeater.lat);
        } else if (mapRows % 211 == 101) {
            mapRow.set("lat", repeater.lat).set("lng", "unknown");
        } else {
            mapRow.set("lat", repeater.lat).set("lng", repeater.lng);
        }
        fillDmrRepeaterRow(mapRow, repeater);
    }
    return tables;
}

namespace {

std::string_view yesNo(bool value)
{
    return value ? "Yes" : "No";
}

// The first digit is 1 to 9, so the number keeps its full length even if it is later read as an
// integer. A count below 1 still yields one digit.
std::string digits(Random& random, int count)
{
    std::string text(1, static_cast<char>('1' + random.below(9)));
    while (static_cast<int>(text.size()) < count) {
        text += static_cast<char>('0' + random.below(10));
    }
    return text;
}

// A node number on a linking network, or empty for most repeaters that are not on it.
std::string optionalNode(Random& random, double probability, int length)
{
    // The digits are drawn only on a hit, so a repeater with a node takes more numbers from the
    // stream.
    return random.chance(probability) ? digits(random, length) : std::string();
}

void fillRepeaterbookLocation(RowBuilder& row, const Country& country, const City& city, Random& random)
{
    static constexpr std::array<std::string_view, 9> landmarks{"",
                                                               "",
                                                               "Water tower",
                                                               "County courthouse",
                                                               "Hospital",
                                                               "Fire station 3",
                                                               "Radio hill",
                                                               "Grain elevator",
                                                               "Ski lodge"};
    // One value in ten gives "North" before the name, one gives "Heights" after it, and the other
    // eight leave the city as it is.
    const std::uint64_t nearby = random.below(10);
    const std::string nearest = nearby == 0   ? "North " + std::string(city.name)
                                : nearby == 1 ? std::string(city.name) + " Heights"
                                              : std::string(city.name);
    row.set("nearest_city", nearest).set("landmark", random.pick(landmarks)).set("state", city.state);
    row.set("state_id", city.stateId).set("country", country.name).set("region", city.region);
    // A city without a county leaves the column unset.
    if (!city.county.empty()) {
        row.set("county", city.county);
    }
    // Since C++17 the chained calls run left to right, so latitude takes its draw before
    // longitude.
    row.set("lat", jitter(city.lat, 0.4, random)).set("lng", jitter(city.lng, 0.4, random));
    row.set("precise", random.chance(0.7) ? "1" : "0");
}

// The modes are drawn up front because each decides several columns. When a mode is off, its
// detail columns get empty strings and their draws are skipped.
void fillRepeaterbookModes(RowBuilder& row, const Country& country, Random& random)
{
    const bool dmr = random.chance(0.15);
    const bool p25 = random.chance(0.05);
    const bool m17 = random.chance(0.01);
    const bool tetra = random.chance(0.005);
    const bool fusion = random.chance(0.1);
    // The chance is drawn only for DMR repeaters; the others are analog without a draw, so each
    // row offers FM, DMR or both.
    row.set("fm_analog", yesNo(!dmr || random.chance(0.3))).set("dmr", yesNo(dmr));
    row.set("dmr_color_code", dmr ? std::to_string(random.between(1, 3)) : "");
    // Same shape as the ids in rptrs, but drawn independently: nothing ties it to a row there or
    // keeps it unique.
    row.set("dmr_id", dmr ? std::to_string(country.idBlocks.front() * 1'000 + random.between(0, 999)) : "");
    row.set("d_star", yesNo(random.chance(0.08))).set("nxdn", yesNo(random.chance(0.03)));
    row.set("apco_p_25", yesNo(p25)).set("p_25_nac", p25 ? "293" : "");
    row.set("m17", yesNo(m17)).set("m17_can", m17 ? std::to_string(random.between(0, 15)) : "");
    row.set("tetra", yesNo(tetra)).set("tetra_mcc", tetra ? std::to_string(country.idBlocks.front()) : "");
    row.set("tetra_mnc", tetra ? digits(random, 4) : "");
    row.set("system_fusion", yesNo(fusion)).set("ysf_dg_id_uplink", fusion ? "0" : "");
    row.set("ysf_dg_is_downlink", fusion ? "0" : "").set("ysf_dsc", fusion ? yesNo(random.chance(0.5)) : "");
}

void fillRepeaterbookRow(RowBuilder row, PersonFactory& people, Random& random, std::int64_t repeaterId)
{
    // Repeating an entry is how these lists carry weight: 100.0 appears twice and is twice as
    // likely as any other tone, and three of the eight notes are empty.
    static constexpr std::array<std::string_view, 34> tones{
        "67.0",  "71.9",  "77.0",  "82.5",  "88.5",  "94.8",  "100.0", "103.5", "107.2",
        "110.9", "114.8", "118.8", "123.0", "127.3", "131.8", "136.5", "141.3", "146.2",
        "151.4", "156.7", "162.2", "167.9", "173.8", "179.9", "186.2", "192.8", "203.5",
        "210.7", "218.1", "225.7", "233.6", "241.8", "250.3", "100.0"};
    static constexpr std::array<std::string_view, 8> notes{"",
                                                           "",
                                                           "",
                                                           "Linked to the statewide net",
                                                           "Weekly net Tuesdays 20:00 local",
                                                           "Emergency power, solar and battery",
                                                           "Closed, members only; contact the trustee",
                                                           "Tone required, \"open\" to all licensed users"};

    // RepeaterBook lists North America best, and more and more of Europe.
    const Country& country = random.chance(0.5)
                                 ? people.pickRepeaterCountry()
                                 : countryNamed(random.chance(0.85) ? "United States" : "Canada");
    const City& city = people.pickCity(country);
    const Tuning tuning = tune(analogChannels(), random);
    const std::string_view tone = random.pick(tones);
    // 0 to 79 is open, 80 to 91 closed and 92 to 99 private, which makes 80, 12 and 8 percent.
    const std::uint64_t useRoll = random.below(100);

    row.set("callsign", people.callsign(country, city)).set("frequency", formatMegahertz(tuning.outputHz));
    // An output of 145'110'000 with a shift of -600'000 gives the input "144.51000" and the offset
    // "-0.600".
    row.set("input_freq", formatMegahertz(tuning.outputHz + tuning.offsetHz))
        .set("offset", formatOffset(tuning.offsetHz));
    // When tsq is set it repeats the tone of pl; otherwise it is an empty string.
    row.set("pl", tone).set("tsq", random.chance(0.3) ? tone : "");
    fillRepeaterbookLocation(row, country, city, random);
    row.set("use", useRoll < 80 ? "OPEN" : useRoll < 92 ? "CLOSED" : "PRIVATE");
    row.set("operational_status", yesNo(!random.chance(0.07)));
    row.set("ares", yesNo(random.chance(0.3))).set("races", yesNo(random.chance(0.15)));
    row.set("skywarn", yesNo(random.chance(0.2)));
    // The country test comes first, so only Canadian rows spend a draw here.
    row.set("canwarn", yesNo(country.name == "Canada" && random.chance(0.3)));
    row.set("allstar_node", optionalNode(random, 0.12, 5)).set("echolink_node", optionalNode(random, 0.1, 6));
    row.set("irlp_node", optionalNode(random, 0.05, 4)).set("wires_node", optionalNode(random, 0.04, 5));
    fillRepeaterbookModes(row, country, random);
    row.set("notes", random.pick(notes)).set("rptr_id", repeaterId);
    // Room for ten characters such as 2024-02-28 and the terminator. Days stop at 28, which every
    // month has.
    char date[16];
    std::snprintf(date, sizeof date, "20%02d-%02d-%02d", static_cast<int>(random.between(22, 25)),
                  static_cast<int>(random.between(1, 12)), static_cast<int>(random.between(1, 28)));
    row.set("last_update", date);
}

} // namespace

// Uses its own stream name, so the number of DMR repeaters has no effect on these rows.
Table makeRepeaterbookTable(std::uint64_t seed, std::size_t repeaters)
{
    Random random = Random::forStream(seed, "repeaterbookmaps");
    PersonFactory people(random);
    Table table(schema::repeaterbookmaps());
    std::int64_t repeaterId = 1000;
    for (std::size_t i = 0; i < repeaters; ++i) {
        // A gap of at least 1 keeps the ids unique and rising; the first lies between 1001 and
        // 1040.
        repeaterId += random.between(1, 40);
        fillRepeaterbookRow(table.appendRow(), people, random, repeaterId);
    }
    return table;
}

} // namespace sampledata
