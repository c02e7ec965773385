/*
 * Turns a list of repeaters into a YAML codeplug for qdmr, in two stages: the repeaters are first
 * laid out in memory as channels, group lists and contacts within the radio's limits, and only
 * then written out. The layout refers to its parts by zero-based list index, and the writers turn
 * each index into a one-based id such as "cont1", so the lists must not be reordered between the
 * stages. The size reported to callers and the document itself come from the same filling step,
 * which makes them agree on where the radio is full. Channels point into the caller's repeater
 * list, which has to outlive the layout.
 */
#include "channels/qdmr_codeplug.h"

#include "channels/codeplug_names.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <string>
#include <yaml-cpp/yaml.h>

namespace {

// The fewest talkgroups an RX group list holds with room to spare on every radio.
constexpr int GroupListSize = 16;
// Brandmeister's local talkgroup, on the timeslot its repeaters keep for local traffic: what a
// repeater with no linked talkgroups is worked on.
constexpr quint32 LocalTalkgroup = 9;
constexpr int LocalTimeslot = 2;

// Megahertz as exact decimal text: the whole hertz stored, never a rounded double.
std::string megahertz(qint64 hertz)
{
    // Integer division and remainder keep every hertz: 438012500 gives 438 and 12500.
    QByteArray text = QByteArray::number(hertz / 1000000);
    const qint64 fraction = hertz % 1000000;
    if (fraction != 0) {
        // Padding to six digits keeps the leading zeros of the fraction: 12500 becomes "012500",
        // so the result is "438.0125" and not "438.125".
        QByteArray digits = QByteArray::number(fraction).rightJustified(6, '0');
        // Ends at the latest on a nonzero digit, as the fraction is not zero here. A whole number
        // of megahertz gets no decimal point at all: 145000000 gives "145".
        while (digits.endsWith('0'))
            digits.chop(1);
        text += '.' + digits;
    }
    return text.toStdString();
}

// The talkgroups linked on each timeslot in the order they were listed, each once.
QList<QList<quint32>> talkgroupsByTimeslot(const NearbyRepeater& repeater)
{
    // Always two lists, index 0 for timeslot 1 and index 1 for timeslot 2. One of them may be
    // empty, which callers read as no channel on that slot, but never both.
    QList<QList<quint32>> bySlot(2);
    for (const LinkedTalkgroup& linked : repeater.talkgroups) {
        // A link with any other timeslot is dropped, which also keeps the index below within the
        // two lists.
        if (linked.timeslot != 1 && linked.timeslot != 2)
            continue;
        QList<quint32>& slot = bySlot[linked.timeslot - 1];
        // Order matters beyond looks: the first talkgroup of a slot becomes the contact its
        // channel transmits to. Talkgroups after the sixteenth different one are dropped.
        if (!slot.contains(linked.talkgroup) && slot.size() < GroupListSize)
            slot.append(linked.talkgroup);
    }
    // Also reached when links exist but none names timeslot 1 or 2. It gives every DMR repeater at
    // least one channel.
    if (bySlot[0].isEmpty() && bySlot[1].isEmpty())
        bySlot[LocalTimeslot - 1].append(LocalTalkgroup);
    return bySlot;
}

// Referred to by its index in the codeplug's contact list; the talkgroup is the identity, the name
// is only for display.
struct Contact {
    QString name;
    quint32 talkgroup = 0;
};

// The contacts are indices into the codeplug's contact list, in the order of the talkgroups, and
// so refer to the contact list of the same codeplug only.
struct GroupList {
    QString name;
    QList<int> contacts;
};

// One memory of the radio: a repeater yields up to three, one for each DMR timeslot in use and one
// for FM.
struct Channel {
    QString name;
    // Borrowed from the list given to the filling step, not owned.
    const NearbyRepeater* repeater = nullptr;
    bool digital = false;
    // Timeslot, contact and group list are set for digital channels only. An analogue one keeps 0
    // and -1, and the writer does not read them.
    int timeslot = 0;
    int contact = -1;
    int groupList = -1;
};

// What the codeplug holds, named and numbered before a line of YAML is written.
class Codeplug {
public:
    // Keeps its own copy of the radio, while the three name makers are separate, so a channel and
    // a contact do not compete for a name.
    explicit Codeplug(const DmrRadio& radio)
        : m_radio(radio)
        , m_channelNames(radio.nameLength)
        , m_contactNames(radio.nameLength)
        , m_groupListNames(radio.nameLength)
    {
    }

    // Adds the repeater's channels where they all fit; otherwise nothing, and the limit that is full.
    std::optional<QString> tryAdd(const NearbyRepeater& repeater)
    {
        // Checked before anything is stored, so a repeater is never left with only some of its
        // channels and no rollback is needed.
        if (const std::optional<QString> full = fullLimitFor(repeater))
            return full;
        add(repeater);
        return std::nullopt;
    }

    // dmrconf wants at least one contact and one group list even where every channel is analogue.
    void completeForEncoders()
    {
        // Creating the group list creates its contact too. Contacts arise only through group
        // lists, so a codeplug without lists has no contacts either and this one test covers both.
        if (m_groupLists.isEmpty())
            groupListFor({LocalTalkgroup});
    }

    // Position in these lists is the identity the written ids are made from.
    const QList<Contact>& contacts() const { return m_contacts; }
    const QList<GroupList>& groupLists() const { return m_groupLists; }
    const QList<Channel>& channels() const { return m_channels; }

private:
    // Every channel in a zone: the zones' room counts as much as the channel list's.
    int channelRoom() const { return std::min(m_radio.channels, m_radio.zones * m_radio.channelsPerZone); }

    // A dry run of adding the repeater, counting only what is not there yet. It must follow the
    // same rules as the adding itself, or a repeater could pass here and still overfill the radio.
    std::optional<QString> fullLimitFor(const NearbyRepeater& repeater) const
    {
        int channels = repeater.fm ? 1 : 0;
        // Sets, so that what both timeslots share counts once: with 91 and 8 on slot 1 and 8 alone
        // on slot 2, a new repeater needs two channels, two group lists and two contacts.
        QSet<QList<quint32>> groupLists;
        QSet<quint32> contacts;
        if (repeater.dmr) {
            for (const QList<quint32>& talkgroups : talkgroupsByTimeslot(repeater)) {
                if (talkgroups.isEmpty())
                    continue;
                ++channels;
                if (!m_groupListByTalkgroups.contains(talkgroups))
                    groupLists.insert(talkgroups);
                for (const quint32 talkgroup : talkgroups) {
                    if (!m_contactByTalkgroup.contains(talkgroup))
                        contacts.insert(talkgroup);
                }
            }
        }
        // Landing exactly on a limit still fits. Where several limits are exceeded, the first in
        // this order is the one named: channels, group lists, contacts. A repeater with neither FM
        // nor DMR needs nothing and so passes.
        if (m_channels.size() + channels > channelRoom())
            return QStringLiteral("%1 channels").arg(channelRoom());
        if (m_groupLists.size() + groupLists.size() > m_radio.groupLists)
            return QStringLiteral("%1 group lists").arg(m_radio.groupLists);
        if (m_contacts.size() + contacts.size() > m_radio.contacts)
            return QStringLiteral("%1 contacts").arg(m_radio.contacts);
        return std::nullopt;
    }

    // Expects the room to have been checked. DMR channels come before the FM one, in timeslot
    // order, and the zones later keep this order.
    void add(const NearbyRepeater& repeater)
    {
        // A blank callsign is replaced by the output frequency, such as "438.0125", so the channel
        // still has a name to tell it by.
        const QString station = repeater.callsign.trimmed().isEmpty()
                                    ? QString::fromStdString(megahertz(repeater.outputHz))
                                    : repeater.callsign.trimmed();
        if (repeater.dmr) {
            const QList<QList<quint32>> bySlot = talkgroupsByTimeslot(repeater);
            for (int slot = 1; slot <= 2; ++slot) {
                const QList<quint32>& talkgroups = bySlot[slot - 1];
                if (talkgroups.isEmpty())
                    continue;
                Channel channel;
                // The suffix is handed over apart from the station, so the name maker can tell the
                // two apart when fitting the name.
                channel.name = m_channelNames.take(station, QStringLiteral(" TS%1").arg(slot));
                channel.repeater = &repeater;
                channel.digital = true;
                channel.timeslot = slot;
                channel.groupList = groupListFor(talkgroups);
                // The group list has to be made first, as the contact is read from it. It has at
                // least one entry because empty timeslots were skipped above.
                channel.contact = m_groupLists[channel.groupList].contacts.first();
                m_channels.append(channel);
            }
        }
        if (repeater.fm) {
            Channel channel;
            // Only a repeater that also has DMR channels needs the suffix to tell its FM channel
            // from them.
            channel.name = m_channelNames.take(station, repeater.dmr ? QStringLiteral(" FM") : QString());
            channel.repeater = &repeater;
            m_channels.append(channel);
        }
    }

    // Returns the index of the talkgroup's contact, adding it on first use. Repeaters sharing a
    // talkgroup therefore share one contact and use up the radio's limit once.
    int contactFor(quint32 talkgroup)
    {
        const auto known = m_contactByTalkgroup.constFind(talkgroup);
        if (known != m_contactByTalkgroup.cend())
            return *known;
        const QString name = talkgroup == LocalTalkgroup ? QStringLiteral("TG 9 Local")
                                                         : QStringLiteral("TG %1").arg(talkgroup);
        m_contacts.append({m_contactNames.take(name), talkgroup});
        m_contactByTalkgroup.insert(talkgroup, int(m_contacts.size() - 1));
        return int(m_contacts.size() - 1);
    }

    // Returns the index of the list with exactly these talkgroups in this order, adding it on
    // first use. 91 then 92 and 92 then 91 are two lists, as the channel takes its transmit
    // contact from the front.
    int groupListFor(const QList<quint32>& talkgroups)
    {
        const auto known = m_groupListByTalkgroups.constFind(talkgroups);
        if (known != m_groupListByTalkgroups.cend())
            return *known;
        GroupList list;
        QStringList numbers;
        for (const quint32 talkgroup : talkgroups) {
            // Contacts are made as the list is built, so every index stored in it already exists.
            list.contacts.append(contactFor(talkgroup));
            numbers.append(QString::number(talkgroup));
        }
        list.name = m_groupListNames.take(QStringLiteral("TG ") + numbers.join(u'+'));
        m_groupLists.append(list);
        m_groupListByTalkgroups.insert(talkgroups, int(m_groupLists.size() - 1));
        return int(m_groupLists.size() - 1);
    }

    // The two hashes map a talkgroup, or an ordered run of them, to its index in the list beside
    // it. Entries are only ever appended, so an index once handed out stays valid.
    DmrRadio m_radio;
    QList<Contact> m_contacts;
    QHash<quint32, int> m_contactByTalkgroup;
    QList<GroupList> m_groupLists;
    QHash<QList<quint32>, int> m_groupListByTalkgroups;
    QList<Channel> m_channels;
    CodeplugNames m_channelNames;
    CodeplugNames m_contactNames;
    CodeplugNames m_groupListNames;
};

// Used both where a channel is defined and where a zone lists it, so the two always match: index 0
// is "ch1".
std::string channelId(qsizetype index)
{
    return "ch" + std::to_string(index + 1);
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

// Every name a double-quoted scalar: nothing a callsign or a place holds (':', '#', quotes,
// leading blanks) can change the document's structure, and a callsign of digits stays text.
void quoted(YAML::Emitter& yaml, const char* key, const QString& text)
{
    yaml << YAML::Key << key << YAML::Value << YAML::DoubleQuoted << utf8(text);
}

// Writes two keys into the top-level map the caller has open. The default ID refers to the single
// radio ID defined below it, so "id1" must be the same in both places.
void writeSettings(YAML::Emitter& yaml, const CodeplugOwner& owner)
{
    yaml << YAML::Key << "settings" << YAML::Value << YAML::BeginMap;
    quoted(yaml, "introLine1", owner.callsign);
    quoted(yaml, "introLine2", QString::number(owner.dmrId));
    yaml << YAML::Key << "micLevel" << YAML::Value << 2 << YAML::Key << "speech" << YAML::Value << false;
    yaml << YAML::Key << "power" << YAML::Value << "High" << YAML::Key << "squelch" << YAML::Value << 1;
    yaml << YAML::Key << "vox" << YAML::Value << 0 << YAML::Key << "tot" << YAML::Value << 0;
    yaml << YAML::Key << "defaultID" << YAML::Value << "id1" << YAML::EndMap;
    yaml << YAML::Key << "radioIDs" << YAML::Value << YAML::BeginSeq << YAML::BeginMap;
    yaml << YAML::Key << "dmr" << YAML::Value << YAML::Flow << YAML::BeginMap;
    yaml << YAML::Key << "id" << YAML::Value << "id1";
    quoted(yaml, "name", owner.callsign);
    yaml << YAML::Key << "number" << YAML::Value << owner.dmrId << YAML::EndMap;
    yaml << YAML::EndMap << YAML::EndSeq;
}

// Ids come from positions: the contact at index 4 is "cont5" here, in the group lists below and in
// the channels.
void writeContacts(YAML::Emitter& yaml, const Codeplug& codeplug)
{
    yaml << YAML::Key << "contacts" << YAML::Value << YAML::BeginSeq;
    for (qsizetype i = 0; i < codeplug.contacts().size(); ++i) {
        const Contact& contact = codeplug.contacts()[i];
        yaml << YAML::BeginMap << YAML::Key << "dmr" << YAML::Value << YAML::Flow << YAML::BeginMap;
        yaml << YAML::Key << "id" << YAML::Value << "cont" + std::to_string(i + 1);
        quoted(yaml, "name", contact.name);
        yaml << YAML::Key << "ring" << YAML::Value << false << YAML::Key << "type" << YAML::Value
             << "GroupCall";
        yaml << YAML::Key << "number" << YAML::Value << contact.talkgroup << YAML::EndMap << YAML::EndMap;
    }
    yaml << YAML::EndSeq;
    yaml << YAML::Key << "groupLists" << YAML::Value << YAML::BeginSeq;
    for (qsizetype i = 0; i < codeplug.groupLists().size(); ++i) {
        const GroupList& list = codeplug.groupLists()[i];
        yaml << YAML::Flow << YAML::BeginMap << YAML::Key << "id" << YAML::Value
             << "grp" + std::to_string(i + 1);
        quoted(yaml, "name", list.name);
        yaml << YAML::Key << "contacts" << YAML::Value << YAML::Flow << YAML::BeginSeq;
        for (const int contact : list.contacts)
            yaml << "cont" + std::to_string(contact + 1);
        yaml << YAML::EndSeq << YAML::EndMap;
    }
    yaml << YAML::EndSeq;
}

// One decimal always, so 100 is written as "100.0" and 88.5 as "88.5".
void writeCtcss(YAML::Emitter& yaml, const char* key, double hertz)
{
    yaml << YAML::Key << key << YAML::Value << YAML::Flow << YAML::BeginMap << YAML::Key << "ctcss"
         << YAML::Value << QByteArray::number(hertz, 'f', 1).toStdString() << YAML::EndMap;
}

// qdmr writes an inverted code as a negative number.
void writeDcs(YAML::Emitter& yaml, const char* key, const DcsCode& dcs)
{
    yaml << YAML::Key << key << YAML::Value << YAML::Flow << YAML::BeginMap << YAML::Key << "dcs"
         << YAML::Value << (dcs.inverted ? -dcs.code : dcs.code) << YAML::EndMap;
}

// CTCSS wins where both are present. With neither, the key is left out altogether instead of being
// written empty.
void writeTone(YAML::Emitter& yaml, const char* key, const std::optional<double>& ctcss,
               const std::optional<DcsCode>& dcs)
{
    if (ctcss)
        writeCtcss(yaml, key, *ctcss);
    else if (dcs)
        writeDcs(yaml, key, *dcs);
}

// Writes one entry of the channel sequence, a map whose single key tells digital from analogue.
// The index must be the channel's position in the codeplug, as the zones refer to it by that.
void writeChannel(YAML::Emitter& yaml, qsizetype index, const Channel& channel)
{
    const NearbyRepeater& repeater = *channel.repeater;
    yaml << YAML::BeginMap << YAML::Key << (channel.digital ? "digital" : "analog") << YAML::Value
         << YAML::BeginMap;
    yaml << YAML::Key << "id" << YAML::Value << channelId(index);
    quoted(yaml, "name", channel.name);
    // Seen from the radio: it receives on the repeater's output and transmits on its input.
    yaml << YAML::Key << "rxFrequency" << YAML::Value << megahertz(repeater.outputHz);
    yaml << YAML::Key << "txFrequency" << YAML::Value << megahertz(repeater.inputHz);
    yaml << YAML::Key << "rxOnly" << YAML::Value << false << YAML::Key << "power" << YAML::Value << "High";
    yaml << YAML::Key << "timeout" << YAML::Value << 0;
    if (channel.digital) {
        yaml << YAML::Key << "admit" << YAML::Value << "ColorCode";
        yaml << YAML::Key << "colorCode" << YAML::Value << repeater.colourCode;
        yaml << YAML::Key << "timeSlot" << YAML::Value << "TS" + std::to_string(channel.timeslot);
        yaml << YAML::Key << "groupList" << YAML::Value << "grp" + std::to_string(channel.groupList + 1);
        yaml << YAML::Key << "contact" << YAML::Value << "cont" + std::to_string(channel.contact + 1);
    } else {
        yaml << YAML::Key << "admit" << YAML::Value << "Free" << YAML::Key << "squelch" << YAML::Value << 1;
        yaml << YAML::Key << "bandwidth" << YAML::Value << "Wide";
        // The repeater's own tone is what this radio listens for; its access tone is what it sends.
        writeTone(yaml, "rxTone", repeater.squelchToneHz, repeater.squelchDcs);
        writeTone(yaml, "txTone", repeater.accessToneHz, repeater.accessDcs);
    }
    yaml << YAML::EndMap << YAML::EndMap;
}

// Cuts the channels into consecutive zones in codeplug order, so a repeater's channels can fall on
// both sides of a boundary. Filling stopped at the room of all zones together, so there are no
// more zones than the radio holds.
void writeZones(YAML::Emitter& yaml, const Codeplug& codeplug, const Place& place, const DmrRadio& radio)
{
    const qsizetype channelCount = codeplug.channels().size();
    const qsizetype zoneSize = radio.channelsPerZone;
    // Division rounded up: 130 channels at 64 a zone give 193 / 64 = 3 zones, the last with 2
    // channels. No channels give no zones and an empty sequence. The zone size must not be zero.
    const qsizetype zoneCount = (channelCount + zoneSize - 1) / zoneSize;
    yaml << YAML::Key << "zones" << YAML::Value << YAML::BeginSeq;
    for (qsizetype zone = 0; zone < zoneCount; ++zone) {
        // A single zone passes 0 in place of a number; several are numbered from 1.
        const QString name = zoneName(place.label, zoneCount == 1 ? 0 : int(zone + 1), radio.nameLength);
        yaml << YAML::Flow << YAML::BeginMap << YAML::Key << "id" << YAML::Value
             << "zone" + std::to_string(zone + 1);
        quoted(yaml, "name", name);
        yaml << YAML::Key << "A" << YAML::Value << YAML::Flow << YAML::BeginSeq;
        // The upper bound is clipped to the channel count for a last zone that is not full.
        for (qsizetype i = zone * zoneSize; i < std::min(channelCount, (zone + 1) * zoneSize); ++i)
            yaml << channelId(i);
        yaml << YAML::EndSeq << YAML::EndMap;
    }
    yaml << YAML::EndSeq;
}

// The repeaters in order until the first that no longer fits the radio.
struct FilledCodeplug {
    // Its channels point into the repeater list it was filled from, so it must not outlive that
    // list.
    Codeplug codeplug;
    int repeatersCut = 0;
    QString cuttingLimit;
};

// Stops at the first repeater that does not fit, even if a smaller one further on would. What is
// kept is an unbroken run from the start of the list, which for a list sorted nearest first means
// the nearest ones.
FilledCodeplug filledCodeplug(const QList<NearbyRepeater>& repeaters, const DmrRadio& radio)
{
    FilledCodeplug filled{Codeplug(radio), 0, {}};
    for (qsizetype i = 0; i < repeaters.size(); ++i) {
        const std::optional<QString> full = filled.codeplug.tryAdd(repeaters[i]);
        if (full) {
            // Counts the one that failed and all after it, but only those with FM or DMR, as the
            // others would have given no channel anyway. If the eighth of ten fails and all have a
            // mode, 3 are cut.
            filled.repeatersCut = int(std::count_if(repeaters.cbegin() + i, repeaters.cend(),
                                                    [](const NearbyRepeater& r) { return r.fm || r.dmr; }));
            filled.cuttingLimit = *full;
            break;
        }
    }
    return filled;
}

} // namespace

// Fills a codeplug just to measure it, and writes nothing. The group list added later for the
// encoders makes no channel, so it cannot change these figures.
CodeplugSize codeplugSize(const QList<NearbyRepeater>& repeaters, const DmrRadio& radio)
{
    const FilledCodeplug filled = filledCodeplug(repeaters, radio);
    const int channels = int(filled.codeplug.channels().size());
    return {channels, (channels + radio.channelsPerZone - 1) / radio.channelsPerZone, filled.repeatersCut,
            filled.cuttingLimit};
}

QByteArray qdmrCodeplug(const QList<NearbyRepeater>& repeaters, const Place& place,
                        const CodeplugOwner& owner, const DmrRadio& radio)
{
    FilledCodeplug filled = filledCodeplug(repeaters, radio);
    Codeplug& codeplug = filled.codeplug;
    // Has to come after filling, when it is known whether any group list was made, and before the
    // contacts are written, or the addition would be missing from the document.
    codeplug.completeForEncoders();

    YAML::Emitter yaml;
    yaml << YAML::BeginDoc << YAML::BeginMap;
    yaml << YAML::Key << "version" << YAML::Value << YAML::DoubleQuoted << "0.11.2";
    // Each of these writers adds its keys to the map opened above, so they must be called between
    // its begin and end.
    writeSettings(yaml, owner);
    writeContacts(yaml, codeplug);
    yaml << YAML::Key << "channels" << YAML::Value << YAML::BeginSeq;
    for (qsizetype i = 0; i < codeplug.channels().size(); ++i)
        writeChannel(yaml, i, codeplug.channels()[i]);
    yaml << YAML::EndSeq;
    writeZones(yaml, codeplug, place, radio);
    yaml << YAML::EndMap << YAML::EndDoc;
    // The bytes are copied out, as the emitter's buffer goes away with it on return.
    return QByteArray(yaml.c_str(), qsizetype(yaml.size())) + '\n';
}
