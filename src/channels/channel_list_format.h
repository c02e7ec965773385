#pragma once

#include "channels/dmr_radios.h"
#include "channels/nearby_selection.h"
#include "channels/place.h"

#include <QList>
#include <QString>

// The two files a channel list is written as.
enum class ChannelListFormat { Chirp, Qdmr };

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
