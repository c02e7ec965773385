/*
 * Works out what a selection of repeaters would give as a CHIRP file or a codeplug: how many
 * repeaters count, what the file is called and a sentence describing its contents. For CHIRP, the
 * count and the sentence both rest on the FM flag. For a codeplug they differ: repeatersInFile
 * looks at the FM and DMR flags alone, while the sentence takes its figures from codeplugSize,
 * which also weighs the radio's limits.
 */
#include "channels/channel_list_format.h"

#include "channels/qdmr_codeplug.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

int fmRepeaters(const QList<NearbyRepeater>& repeaters)
{
    return int(std::count_if(repeaters.cbegin(), repeaters.cend(),
                             [](const NearbyRepeater& repeater) { return repeater.fm; }));
}

} // namespace

int repeatersInFile(ChannelListFormat format, const QList<NearbyRepeater>& repeaters)
{
    if (format == ChannelListFormat::Chirp)
        return fmRepeaters(repeaters);
    return int(std::count_if(repeaters.cbegin(), repeaters.cend(),
                             [](const NearbyRepeater& repeater) { return repeater.fm || repeater.dmr; }));
}

QString channelListFileName(ChannelListFormat format, const Place& place)
{
    // The + takes a whole run of other characters at once, so "52.09, 5.12" becomes "52.09_5.12"
    // with a single underscore.
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9.-]+"));
    QString label = QString(place.label).replace(unsafe, QStringLiteral("_"));
    // Dots are allowed inside a label but not at its start: "../x" is first turned into ".._x" and
    // then stripped to "x".
    while (label.startsWith(u'_') || label.startsWith(u'.'))
        label.remove(0, 1);
    while (label.endsWith(u'_'))
        label.chop(1);
    const QString stem =
        format == ChannelListFormat::Chirp ? QStringLiteral("repeaters") : QStringLiteral("codeplug");
    const QString extension =
        format == ChannelListFormat::Chirp ? QStringLiteral(".csv") : QStringLiteral(".yaml");
    // A label with nothing usable in it gives the bare name, such as "repeaters.csv", without a
    // dangling underscore.
    if (label.isEmpty())
        return stem + extension;
    return stem + u'_' + label + extension;
}

QString describeChannelListContents(ChannelListFormat format, const NearbySelection& selection,
                                    const DmrRadio& radio)
{
    const QList<NearbyRepeater>& repeaters = selection.repeaters;
    // Must come first: an empty selection also has an FM count of 0 and would otherwise be told
    // that none has FM.
    if (repeaters.isEmpty())
        return QStringLiteral("No file is written for no repeaters.");
    if (format == ChannelListFormat::Chirp) {
        const int fm = fmRepeaters(repeaters);
        if (fm == 0)
            return QStringLiteral("None of them has FM, and a CHIRP file holds FM repeaters only.");
        if (fm == repeaters.size())
            return QStringLiteral("All of them go into the CHIRP file.");
        return QStringLiteral("%1 of them have FM and go into the CHIRP file.").arg(fm);
    }
    const CodeplugSize size = codeplugSize(repeaters, radio);
    const QString holds =
        QStringLiteral("The codeplug holds %1 %2 in %3 %4")
            .arg(size.channels)
            .arg(size.channels == 1 ? QStringLiteral("channel") : QStringLiteral("channels"))
            .arg(size.zones)
            .arg(size.zones == 1 ? QStringLiteral("zone") : QStringLiteral("zones"));
    if (size.repeatersCut == 0)
        return holds + u'.';
    return holds + QStringLiteral("; the radio's %1 leave out %2.")
                       .arg(size.cuttingLimit)
                       .arg(size.repeatersCut == 1 ? QStringLiteral("1 repeater")
                                                   : QStringLiteral("%1 repeaters").arg(size.repeatersCut));
}
