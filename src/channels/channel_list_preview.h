#pragma once

#include "channels/channel_list_format.h"

#include <QFuture>
#include <QString>

class QThreadPool;

// What the file of a selection would hold, told before it is written.
struct ChannelListPreview {
    // repeatersInFile of the selection: none, and no file would be written.
    int repeatersInFile = 0;
    // describeChannelListContents of the selection.
    QString contents;
};

// Works the preview out on channelListPreviewPool, off the user-interface thread: naming a
// codeplug's channels for thousands of repeaters takes a while.
QFuture<ChannelListPreview> previewChannelList(ChannelListFormat format, const NearbySelection& selection,
                                               const DmrRadio& radio = everyDmrRadio());

// The previews' own thread, one: Qt's painting borrows threads of the global pool and waits for
// them, so a burst of counts there could hold up drawing the dialog that asked for them.
QThreadPool& channelListPreviewPool();
