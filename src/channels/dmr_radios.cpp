#include "channels/dmr_radios.h"

#include <algorithm>

namespace {

// The numbers are those dmrconf 0.11.2's verify enforces: it warns past the lists' sizes and
// refuses a frequency outside the radio's ranges (AnyTone and TYT 136-174 and 400-480 MHz,
// Radioddity and Baofeng 136-174 and 400-470 MHz), which hold 2 m and 70 cm of the amateur bands.
DmrRadio anyTone(const char* key, const char* name)
{
    return {QLatin1String(key), QLatin1String(name), defaultRadioBands(), 4000, 250, 250, 10000, 250, 16};
}

DmrRadio tyt(const char* key, const char* name, int channels)
{
    return {QLatin1String(key), QLatin1String(name), defaultRadioBands(), channels, 250, 64, 10000, 250, 16};
}

DmrRadio gd77(const char* key, const char* name, int zones, int channelsPerZone, int groupLists)
{
    return {QLatin1String(key),
            QLatin1String(name),
            defaultRadioBands(),
            1024,
            zones,
            channelsPerZone,
            1024,
            groupLists,
            16};
}

} // namespace

const QList<DmrRadio>& dmrRadios()
{
    static const QList<DmrRadio> radios{
        anyTone("d868uv", "AnyTone AT-D868UV"),
        anyTone("d878uv", "AnyTone AT-D878UV"),
        anyTone("d878uv2", "AnyTone AT-D878UVII"),
        anyTone("d578uv", "AnyTone AT-D578UV"),
        tyt("uv390", "TYT MD-UV390", 3000),
        tyt("rt3s", "Retevis RT3S", 3000),
        tyt("md2017", "TYT MD-2017", 10000),
        tyt("rt82", "Retevis RT82", 10000),
        // Verify lets a GD-77 codeplug have 76 group lists, but the encoder crashes past 40.
        gd77("gd77", "Radioddity GD-77", 250, 16, 40),
        gd77("rd5r", "Baofeng RD-5R", 250, 16, 64),
        // The open firmware keeps fewer zones, each of more channels.
        gd77("opengd77", "OpenGD77", 68, 80, 76),
    };
    return radios;
}

std::optional<DmrRadio> dmrRadioOfKey(const QString& key)
{
    const QString wanted = key.trimmed().toLower();
    for (const DmrRadio& radio : dmrRadios()) {
        if (radio.key == wanted)
            return radio;
    }
    return std::nullopt;
}

DmrRadio everyDmrRadio()
{
    DmrRadio every = dmrRadios().first();
    every.key.clear();
    every.name = QStringLiteral("Every radio");
    for (const DmrRadio& radio : dmrRadios()) {
        every.bands.removeIf([&radio](RadioBand band) { return !radio.bands.contains(band); });
        every.channels = std::min(every.channels, radio.channels);
        every.zones = std::min(every.zones, radio.zones);
        every.channelsPerZone = std::min(every.channelsPerZone, radio.channelsPerZone);
        every.contacts = std::min(every.contacts, radio.contacts);
        every.groupLists = std::min(every.groupLists, radio.groupLists);
        every.nameLength = std::min(every.nameLength, radio.nameLength);
    }
    return every;
}
