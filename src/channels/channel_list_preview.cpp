/*
 * Counts and describes a channel list's contents on a pool of one thread, so that previews asked
 * for in a burst run one after another.
 */
#include "channels/channel_list_preview.h"

#include <QThreadPool>

namespace {

struct PreviewPool : QThreadPool {
    PreviewPool() { setMaxThreadCount(1); }
};

} // namespace

QFuture<ChannelListPreview> previewChannelList(ChannelListFormat format, const NearbySelection& selection,
                                               const DmrRadio& radio)
{
    // The lambda holds copies, since it may run after the caller's references are gone.
    return QtFuture::makeReadyFuture().then(&channelListPreviewPool(), [format, selection, radio] {
        return ChannelListPreview{repeatersInFile(format, selection.repeaters),
                                  describeChannelListContents(format, selection, radio)};
    });
}

QThreadPool& channelListPreviewPool()
{
    static PreviewPool pool;
    return pool;
}
