#pragma once

#include "channels/channel_list_request.h"
#include "channels/radio_bands.h"

#include <QList>
#include <QString>
#include <optional>

// A channel list as the user typed and chose it, text as typed.
struct ChannelListInput {
    // A locator or a latitude and longitude; empty for the map's centre pin.
    QString place;
    // Either may be empty: no limit of that kind.
    QString radiusKm;
    QString maxCount;
    bool radioId = true;
    bool repeaterBook = false;
    ChannelListFormat format = ChannelListFormat::Chirp;
    // Asked for the codeplug only: whose radio it is for.
    QString dmrId;
    QString callsign;
    // The codeplug's radio by dmrconf's name ("d878uv"); empty for one that loads into every radio.
    QString radio;
    // The CHIRP list's bands.
    QList<RadioBand> bands = defaultRadioBands();
    // Whether repeaters that listen in another band go in, as split memories or channels.
    bool crossBand = false;
};

// The input checked. The query is there as soon as the repeaters can be chosen, so the count
// follows the typing while the owner is still missing; the request only once nothing is wrong.
// The problem names the first thing wrong in the app's words, empty when there is none.
struct ParsedChannelListInput {
    std::optional<NearbyQuery> query;
    std::optional<ChannelListRequest> request;
    QString problem;
};

ParsedChannelListInput parseChannelListInput(const ChannelListInput& input, const Place& centrePin);

// The query as the file wants it: a CHIRP file holds FM repeaters only, so the nearest are chosen
// among those; and both only those the radio transmits on. The request of a parsed input is
// already so.
NearbyQuery queryForFormat(NearbyQuery query, const ChannelListInput& input);
