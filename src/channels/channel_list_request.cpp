/*
 * Formats a selection of repeaters as a CHIRP or qdmr file, and chains that onto the database
 * query as a continuation. The counts come before the bytes, so a selection with nothing for the
 * file returns early with only its selection set. An exception from the query skips the
 * continuation and reaches the caller through the future.
 */
#include "channels/channel_list_request.h"

#include "channels/chirp_csv.h"
#include "platform/atomic_file.h"
#include "platform/future_result.h"

QByteArray channelListFile(const ChannelListRequest& request, const NearbySelection& selection)
{
    if (request.format == ChannelListFormat::Chirp)
        return chirpCsv(selection.repeaters);
    return qdmrCodeplug(selection.repeaters, request.query.place, request.owner, request.radio);
}

QFuture<WrittenChannelList> writeChannelList(DatabaseHelper& store, const ChannelListRequest& request,
                                             const QString& path)
{
    return selectNearbyRepeaters(store, request.query)
        .then(QtFuture::Launch::Async, [request, path](const NearbySelection& selection) {
            WrittenChannelList written;
            written.selection = selection;
            const int inFile = repeatersInFile(request.format, selection.repeaters);
            if (inFile == 0)
                return written;
            if (request.format == ChannelListFormat::Qdmr)
                written.repeatersCut = codeplugSize(selection.repeaters, request.radio).repeatersCut;
            // With 120 repeaters for the file and 20 cut, this gives 100; a CHIRP list keeps
            // repeatersCut at 0.
            written.repeaters = inFile - written.repeatersCut;
            written.file = channelListFile(request, selection);
            if (!path.isEmpty()) {
                // A file made from the database can be made again: it need not wait for the disk.
                writeFileAtomically(path, written.file, Durability::Buffered);
                written.file.clear();
                written.path = path;
            }
            return written;
        });
}
