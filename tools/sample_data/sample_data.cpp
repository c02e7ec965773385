/*
 * Builds the sample tables from one seed and bundles them for callers that walk them in creation
 * order.
 */
#include "sample_data.h"

#include "places.h"
#include "repeaters.h"
#include "users.h"

namespace sampledata {

namespace {

constexpr std::size_t NxdnUsers = 3'000;
constexpr std::size_t HamvoipExtensions = 800;
constexpr std::size_t DapnetUsers = 3'000;
constexpr std::size_t DmrRepeaters = 2'100;
constexpr std::size_t Hackerspaces = 300;

} // namespace

std::vector<const Table*> SampleData::tables() const
{
    // Points into this object, so the vector is usable only while the SampleData lives and stays
    // in place.
    return {&radioid, &hamvoip, &dapnet, &rptrs, &nxdn, &radioidmaps, &hackerspaces, &repeaterbookmaps};
}

SampleData makeSampleData(std::uint64_t seed, std::size_t users, std::size_t repeaterbookEntries)
{
    RepeaterTables repeaters = makeDmrRepeaterTables(seed, DmrRepeaters);
    // Values follow the member order of SampleData; since all of them are Table, swapping two
    // would still compile.
    return {makeRadioidTable(seed, users),
            makeHamvoipTable(seed, HamvoipExtensions),
            makeDapnetTable(seed, DapnetUsers),
            std::move(repeaters.rptrs),
            makeNxdnTable(seed, NxdnUsers),
            std::move(repeaters.radioidmaps),
            makeHackerspacesTable(seed, Hackerspaces),
            makeRepeaterbookTable(seed, repeaterbookEntries)};
}

} // namespace sampledata
