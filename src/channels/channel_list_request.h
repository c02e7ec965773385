#pragma once

#include "channels/nearby_selection.h"
#include "channels/qdmr_codeplug.h"

#include <QFuture>
#include <QString>
#include <optional>

class DatabaseHelper;

// The two files a channel list is written as.
enum class ChannelListFormat { Chirp, Qdmr };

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

// Everything a channel list is written from.
struct ChannelListRequest {
    NearbyQuery query;
    ChannelListFormat format = ChannelListFormat::Chirp;
    CodeplugOwner owner;
    // What the codeplug is made for: its limits and bands.
    DmrRadio radio = everyDmrRadio();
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

// How many of the repeaters the format writes: a CHIRP list holds the FM ones, a codeplug every
// repeater with FM or DMR.
int repeatersInFile(ChannelListFormat format, const QList<NearbyRepeater>& repeaters);

// "repeaters_JO22NC.csv" or "codeplug_JO22NC.yaml": the place's label with anything but letters,
// digits, '.' and '-' made '_' , so no label can lead the file out of the documents folder.
QString channelListFileName(ChannelListFormat format, const Place& place);

// What the file would hold of the selection, in the app's words: "8 of them have FM and go into
// the CHIRP file." or "The codeplug holds 14 channels in 1 zone."
// A codeplug cut by a limit of its radio says so: "The codeplug holds 1024 channels in 64 zones;
// the radio's 1024 channels leave out 488 repeaters."
QString describeChannelListContents(ChannelListFormat format, const NearbySelection& selection,
                                    const DmrRadio& radio = everyDmrRadio());

// The file's bytes for the selection.
QByteArray channelListFile(const ChannelListRequest& request, const NearbySelection& selection);

// A channel list as written, with the selection it was made of (for its summary). No repeater
// in the file: nothing was made, and path and file are empty.
struct WrittenChannelList {
    NearbySelection selection;
    // Where the file was written; empty when it was handed back in file instead.
    QString path;
    QByteArray file;
    // How many repeaters the file holds, and how many a limit of the codeplug's radio left out.
    int repeaters = 0;
    int repeatersCut = 0;
};

// Selects on the store's worker, then formats the file off the user-interface thread and writes
// it to the path, replacing an earlier one all at once; with an empty path the file's bytes are
// handed back for the caller to put elsewhere. Nothing is written when no repeater goes into the
// file.
QFuture<WrittenChannelList> writeChannelList(DatabaseHelper& store, const ChannelListRequest& request,
                                             const QString& path);
