#include "channels/channel_list_preview.h"

#include <QThreadPool>

namespace {

struct PreviewPool : QThreadPool {
    PreviewPool() { setMaxThreadCount(1); }
};

} // namespace

QFuture<ChannelListPreview> previewChannelList(ChannelListFormat format, const NearbySelection& selection)
{
    return QtFuture::makeReadyFuture().then(&channelListPreviewPool(), [format, selection] {
        return ChannelListPreview{repeatersInFile(format, selection.repeaters),
                                  channelListContents(format, selection)};
    });
}

QThreadPool& channelListPreviewPool()
{
    static PreviewPool pool;
    return pool;
}
