#pragma once

#include "channels/channel_list_format.h"
#include "channels/nearby_selection.h"
#include "channels/qdmr_codeplug.h"

#include <QFuture>
#include <QString>

class DatabaseHelper;

// Everything a channel list is written from.
struct ChannelListRequest {
    NearbyQuery query;
    ChannelListFormat format = ChannelListFormat::Chirp;
    CodeplugOwner owner;
    // What the codeplug is made for: its limits and bands.
    DmrRadio radio = everyDmrRadio();
};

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
