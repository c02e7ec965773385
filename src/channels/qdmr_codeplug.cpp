#include "channels/qdmr_codeplug.h"

#include "channels/codeplug_names.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace {

// The longest channel, contact, group list and zone name that every radio dmrconf encodes keeps;
// it cuts longer ones silently, which could make two names one.
constexpr int NameLimit = 16;
// The fewest channels a zone holds among those radios (GD-77, RD-5R, MD-390); AnyTone and the
// MD-UV390 hold more, but a zone split for the smallest loads into all of them.
constexpr int ZoneSize = 16;
// The fewest talkgroups an RX group list holds with room to spare on every radio.
constexpr int GroupListSize = 16;
// Brandmeister's local talkgroup, on the timeslot its repeaters keep for local traffic: what a
// repeater with no linked talkgroups is worked on.
constexpr quint32 LocalTalkgroup = 9;
constexpr int LocalTimeslot = 2;

// A double-quoted YAML scalar: nothing a callsign or a place holds (':', '#', quotes, leading
// blanks) can change the document's structure.
QByteArray yamlString(const QString& text)
{
    QByteArray quoted = "\"";
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\') {
            quoted += '\\';
            quoted += static_cast<char>(c.unicode());
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            quoted += "\\x" + QByteArray::number(c.unicode(), 16).rightJustified(2, '0');
        } else {
            quoted += QString(c).toUtf8();
        }
    }
    return quoted + '"';
}

// Megahertz as exact decimal text: the whole hertz stored, never a rounded double.
QByteArray megahertz(qint64 hertz)
{
    QByteArray text = QByteArray::number(hertz / 1000000);
    const qint64 fraction = hertz % 1000000;
    if (fraction != 0) {
        QByteArray digits = QByteArray::number(fraction).rightJustified(6, '0');
        while (digits.endsWith('0'))
            digits.chop(1);
        text += '.' + digits;
    }
    return text;
}

QByteArray ctcss(double hertz)
{
    return "{ctcss: " + QByteArray::number(hertz, 'f', 1) + '}';
}

// The talkgroups linked on each timeslot in the order they were listed, each once.
QList<QList<quint32>> talkgroupsByTimeslot(const NearbyRepeater& repeater)
{
    QList<QList<quint32>> bySlot(2);
    for (const LinkedTalkgroup& linked : repeater.talkgroups) {
        if (linked.timeslot != 1 && linked.timeslot != 2)
            continue;
        QList<quint32>& slot = bySlot[linked.timeslot - 1];
        if (!slot.contains(linked.talkgroup) && slot.size() < GroupListSize)
            slot.append(linked.talkgroup);
    }
    if (bySlot[0].isEmpty() && bySlot[1].isEmpty())
        bySlot[LocalTimeslot - 1].append(LocalTalkgroup);
    return bySlot;
}

struct Contact {
    QString name;
    quint32 talkgroup = 0;
};

struct GroupList {
    QString name;
    QList<int> contacts;
};

struct Channel {
    QString name;
    const NearbyRepeater* repeater = nullptr;
    bool digital = false;
    int timeslot = 0;
    int contact = -1;
    int groupList = -1;
};

// What the codeplug holds, named and numbered before a line of YAML is written.
class Codeplug {
public:
    void add(const NearbyRepeater& repeater)
    {
        const QString station = repeater.callsign.trimmed().isEmpty()
                                    ? QString::fromLatin1(megahertz(repeater.outputHz))
                                    : repeater.callsign.trimmed();
        if (repeater.dmr) {
            const QList<QList<quint32>> bySlot = talkgroupsByTimeslot(repeater);
            for (int slot = 1; slot <= 2; ++slot) {
                const QList<quint32>& talkgroups = bySlot[slot - 1];
                if (talkgroups.isEmpty())
                    continue;
                Channel channel;
                channel.name = m_channelNames.take(station, QStringLiteral(" TS%1").arg(slot));
                channel.repeater = &repeater;
                channel.digital = true;
                channel.timeslot = slot;
                channel.groupList = groupListFor(talkgroups);
                channel.contact = m_groupLists[channel.groupList].contacts.first();
                m_channels.append(channel);
            }
        }
        if (repeater.fm) {
            Channel channel;
            channel.name = m_channelNames.take(station, repeater.dmr ? QStringLiteral(" FM") : QString());
            channel.repeater = &repeater;
            m_channels.append(channel);
        }
    }

    // dmrconf wants at least one contact and one group list even where every channel is analogue.
    void completeForEncoders()
    {
        if (m_groupLists.isEmpty())
            groupListFor({LocalTalkgroup});
    }

    const QList<Contact>& contacts() const { return m_contacts; }
    const QList<GroupList>& groupLists() const { return m_groupLists; }
    const QList<Channel>& channels() const { return m_channels; }

private:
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

    int groupListFor(const QList<quint32>& talkgroups)
    {
        const auto known = m_groupListByTalkgroups.constFind(talkgroups);
        if (known != m_groupListByTalkgroups.cend())
            return *known;
        GroupList list;
        QStringList numbers;
        for (const quint32 talkgroup : talkgroups) {
            list.contacts.append(contactFor(talkgroup));
            numbers.append(QString::number(talkgroup));
        }
        list.name = m_groupListNames.take(QStringLiteral("TG ") + numbers.join(u'+'));
        m_groupLists.append(list);
        m_groupListByTalkgroups.insert(talkgroups, int(m_groupLists.size() - 1));
        return int(m_groupLists.size() - 1);
    }

    QList<Contact> m_contacts;
    QHash<quint32, int> m_contactByTalkgroup;
    QList<GroupList> m_groupLists;
    QHash<QList<quint32>, int> m_groupListByTalkgroups;
    QList<Channel> m_channels;
    CodeplugNames m_channelNames{NameLimit};
    CodeplugNames m_contactNames{NameLimit};
    CodeplugNames m_groupListNames{NameLimit};
};

QByteArray channelId(qsizetype index)
{
    return "ch" + QByteArray::number(index + 1);
}

void writeSettings(QByteArray& yaml, const CodeplugOwner& owner)
{
    yaml += "settings:\n";
    yaml += "  introLine1: " + yamlString(owner.callsign) + '\n';
    yaml += "  introLine2: " + yamlString(QString::number(owner.dmrId)) + '\n';
    yaml += "  micLevel: 2\n  speech: false\n  power: High\n  squelch: 1\n  vox: 0\n  tot: 0\n";
    yaml += "  defaultID: id1\n";
    yaml += "radioIDs:\n";
    yaml += "  - dmr: {id: id1, name: " + yamlString(owner.callsign) +
            ", number: " + QByteArray::number(owner.dmrId) + "}\n";
}

void writeContacts(QByteArray& yaml, const Codeplug& codeplug)
{
    yaml += "contacts:\n";
    for (qsizetype i = 0; i < codeplug.contacts().size(); ++i) {
        const Contact& contact = codeplug.contacts()[i];
        yaml += "  - dmr: {id: cont" + QByteArray::number(i + 1) + ", name: " + yamlString(contact.name) +
                ", ring: false, type: GroupCall, number: " + QByteArray::number(contact.talkgroup) + "}\n";
    }
    yaml += "groupLists:\n";
    for (qsizetype i = 0; i < codeplug.groupLists().size(); ++i) {
        const GroupList& list = codeplug.groupLists()[i];
        QByteArrayList members;
        for (const int contact : list.contacts)
            members.append("cont" + QByteArray::number(contact + 1));
        yaml += "  - {id: grp" + QByteArray::number(i + 1) + ", name: " + yamlString(list.name) +
                ", contacts: [" + members.join(", ") + "]}\n";
    }
}

void writeChannel(QByteArray& yaml, qsizetype index, const Channel& channel)
{
    const NearbyRepeater& repeater = *channel.repeater;
    yaml += channel.digital ? "  - digital:\n" : "  - analog:\n";
    yaml += "      id: " + channelId(index) + '\n';
    yaml += "      name: " + yamlString(channel.name) + '\n';
    yaml += "      rxFrequency: " + megahertz(repeater.outputHz) + '\n';
    yaml += "      txFrequency: " + megahertz(repeater.inputHz) + '\n';
    yaml += "      rxOnly: false\n      power: High\n      timeout: 0\n";
    if (channel.digital) {
        yaml += "      admit: ColorCode\n";
        yaml += "      colorCode: " + QByteArray::number(repeater.colourCode) + '\n';
        yaml += "      timeSlot: TS" + QByteArray::number(channel.timeslot) + '\n';
        yaml += "      groupList: grp" + QByteArray::number(channel.groupList + 1) + '\n';
        yaml += "      contact: cont" + QByteArray::number(channel.contact + 1) + '\n';
        return;
    }
    yaml += "      admit: Free\n      squelch: 1\n      bandwidth: Wide\n";
    // The repeater's own tone is what this radio listens for; its access tone is what it sends.
    if (repeater.squelchToneHz)
        yaml += "      rxTone: " + ctcss(*repeater.squelchToneHz) + '\n';
    if (repeater.accessToneHz)
        yaml += "      txTone: " + ctcss(*repeater.accessToneHz) + '\n';
}

void writeZones(QByteArray& yaml, const Codeplug& codeplug, const Place& place)
{
    const qsizetype channelCount = codeplug.channels().size();
    const qsizetype zoneCount = (channelCount + ZoneSize - 1) / ZoneSize;
    yaml += "zones:\n";
    if (zoneCount == 0) {
        yaml += "  []\n";
        return;
    }
    for (qsizetype zone = 0; zone < zoneCount; ++zone) {
        QByteArrayList members;
        for (qsizetype i = zone * ZoneSize; i < std::min(channelCount, (zone + 1) * ZoneSize); ++i)
            members.append(channelId(i));
        const QString name = zoneName(place.label, zoneCount == 1 ? 0 : int(zone + 1), NameLimit);
        yaml += "  - {id: zone" + QByteArray::number(zone + 1) + ", name: " + yamlString(name) + ", A: [" +
                members.join(", ") + "]}\n";
    }
}

} // namespace

CodeplugSize codeplugSize(const QList<NearbyRepeater>& repeaters)
{
    Codeplug codeplug;
    for (const NearbyRepeater& repeater : repeaters)
        codeplug.add(repeater);
    const int channels = int(codeplug.channels().size());
    return {channels, (channels + ZoneSize - 1) / ZoneSize};
}

QByteArray qdmrCodeplug(const QList<NearbyRepeater>& repeaters, const Place& place,
                        const CodeplugOwner& owner)
{
    Codeplug codeplug;
    for (const NearbyRepeater& repeater : repeaters)
        codeplug.add(repeater);
    codeplug.completeForEncoders();

    QByteArray yaml = "---\nversion: \"0.11.2\"\n";
    writeSettings(yaml, owner);
    writeContacts(yaml, codeplug);
    yaml += "channels:\n";
    if (codeplug.channels().isEmpty())
        yaml += "  []\n";
    for (qsizetype i = 0; i < codeplug.channels().size(); ++i)
        writeChannel(yaml, i, codeplug.channels()[i]);
    writeZones(yaml, codeplug, place);
    yaml += "...\n";
    return yaml;
}
