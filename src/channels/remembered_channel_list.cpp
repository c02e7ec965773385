/*
 * Carries the choices of a channel list from one use to the next through the preferences. Reading
 * fills an input field by field, with a default for each value not yet stored, some of them chosen
 * by the map's own table. Writing takes the typed text from the input and the settled choices from
 * the parsed request. Both sides must use the same keys and the same format words, or a stored
 * choice is not found again.
 */
#include "channels/remembered_channel_list.h"

#include "platform/preference_keys.h"
#include "platform/preferences.h"

#include <QStringList>

namespace {

// What a first list for a trip usually wants: the repeaters within a day's drive, a radio's worth.
const QString kDefaultRadiusKm = QStringLiteral("50");
const QString kDefaultMaxCount = QStringLiteral("100");
const QString kChirp = QStringLiteral("chirp");
const QString kQdmr = QStringLiteral("qdmr");

} // namespace

ChannelListInput rememberedChannelListInput(const Preferences& preferences, RepeaterSource mapSource)
{
    ChannelListInput input;
    input.place = preferences.getString(PreferenceKeys::channelListPlace()).value_or(QString());
    input.radiusKm = preferences.getString(PreferenceKeys::channelListRadiusKm()).value_or(kDefaultRadiusKm);
    input.maxCount = preferences.getString(PreferenceKeys::channelListMaxCount()).value_or(kDefaultMaxCount);
    // A stored "off" is a value too, so it wins over the default; the map's source decides only
    // while nothing is stored.
    input.radioId = preferences.getBool(PreferenceKeys::channelListRadioId())
                        .value_or(mapSource == RepeaterSource::RadioId);
    input.repeaterBook = preferences.getBool(PreferenceKeys::channelListRepeaterBook())
                             .value_or(mapSource == RepeaterSource::RepeaterBook);
    // RadioID lists DMR repeaters, which a codeplug holds; RepeaterBook's are mostly FM.
    const QString format = preferences.getString(PreferenceKeys::channelListFormat())
                               .value_or(mapSource == RepeaterSource::RadioId ? kQdmr : kChirp);
    // Any stored word other than "qdmr" is read as CHIRP, so an unknown format still gives a
    // usable choice.
    input.format = format == kQdmr ? ChannelListFormat::Qdmr : ChannelListFormat::Chirp;
    input.dmrId = preferences.getString(PreferenceKeys::dmrId()).value_or(QString());
    input.callsign = preferences.getString(PreferenceKeys::username()).value_or(QString());
    input.radio = preferences.getString(PreferenceKeys::channelListRadio()).value_or(QString());
    // Without a stored list the input keeps the bands it was constructed with. A stored list
    // replaces them completely, which is why they are cleared before the first append.
    if (const std::optional<QString> bands = preferences.getString(PreferenceKeys::channelListBands())) {
        input.bands.clear();
        for (const QString& key : bands->split(u',', Qt::SkipEmptyParts)) {
            // A key that names no band is skipped and the rest of the list still counts:
            // "2m,xyz,70cm" gives two bands.
            if (const std::optional<RadioBand> band = radioBandOfKey(key))
                input.bands.append(*band);
        }
    }
    input.crossBand = preferences.getBool(PreferenceKeys::channelListCrossBand()).value_or(false);
    return input;
}

void rememberChannelListInput(Preferences& preferences, const ChannelListInput& input,
                              const ChannelListRequest& request)
{
    preferences.setString(PreferenceKeys::channelListPlace(), input.place);
    preferences.setString(PreferenceKeys::channelListRadiusKm(), input.radiusKm);
    preferences.setString(PreferenceKeys::channelListMaxCount(), input.maxCount);
    preferences.setBool(PreferenceKeys::channelListRadioId(), input.radioId);
    preferences.setBool(PreferenceKeys::channelListRepeaterBook(), input.repeaterBook);
    preferences.setString(PreferenceKeys::channelListFormat(),
                          request.format == ChannelListFormat::Qdmr ? kQdmr : kChirp);
    preferences.setBool(PreferenceKeys::channelListCrossBand(), input.crossBand);
    // Bands are stored only for a CHIRP list, so writing a codeplug in between leaves the last
    // chosen bands as they were.
    if (request.format == ChannelListFormat::Chirp) {
        QStringList bands;
        for (const RadioBand band : input.bands)
            bands.append(radioBandKey(band));
        preferences.setString(PreferenceKeys::channelListBands(), bands.join(u','));
    }
    // The radio and its owner are likewise kept only for a codeplug. They come from the request,
    // so the ID is stored as the parsed number and not as typed, under the same keys that
    // rememberedChannelListInput reads back.
    if (request.format == ChannelListFormat::Qdmr) {
        preferences.setString(PreferenceKeys::channelListRadio(), request.radio.key);
        preferences.setString(PreferenceKeys::dmrId(), QString::number(request.owner.dmrId));
        preferences.setString(PreferenceKeys::username(), request.owner.callsign);
    }
}
