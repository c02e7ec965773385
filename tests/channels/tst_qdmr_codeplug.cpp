/*
 * Checks the codeplugs that qdmrCodeplug() writes, both as YAML text and after a trip through
 * dmrconf. The naming tests call CodeplugNames and zoneName() directly, with a limit of 16 units.
 * The larger tests build NearbyRepeater lists with the helpers below and read the YAML back
 * through Decoded and Entry. radiosLoadTheCodeplug() goes furthest: it verifies, encodes and
 * decodes a codeplug in that order, then compares the result with an Expected by position.
 * Contacts have to be read before channels, and channels before zones, because each list refers to
 * the one before it by id.
 */
#include "channels/codeplug_names.h"
#include "channels/qdmr_codeplug.h"
#include "support/test_files.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <yaml-cpp/yaml.h>

namespace {

// What a radio is expected to hold after dmrconf encoded the codeplug and decoded it again.
struct ExpectedChannel {
    // digital() and analogue() fill these fields by position, so their order must not change.
    // digital() stops after txTone and leaves both DCS codes at their default of 0.
    QString name;
    // Seen from the radio: it receives on the repeater's output and sends on its input.
    qint64 rxHz = 0;
    qint64 txHz = 0;
    // 0 for an analogue channel.
    int timeslot = 0;
    int colourCode = 0;
    // Compared through the channel's contact id, as a decoded channel names a contact and not a
    // talkgroup. Stays 0 for an analogue channel.
    quint32 txTalkgroup = 0;
    // CTCSS tones in hertz, 0 for none.
    double rxTone = 0;
    double txTone = 0;
    // qdmr's DCS code: negative when inverted, 0 for none.
    int rxDcs = 0;
    int txDcs = 0;
};

struct ExpectedContact {
    QString name;
    quint32 talkgroup = 0;
};

// The channels are given by name and in order. A decoded zone holds ids, which the test turns into
// names before it compares.
struct ExpectedZone {
    QString name;
    QStringList channels;
};

// The three lists are compared index by index with the decoded ones, so a right entry in the wrong
// place fails too.
struct Expected {
    QList<ExpectedChannel> channels;
    QList<ExpectedContact> contacts;
    QList<ExpectedZone> zones;
};

// One entry of a list in a codeplug ("- digital: {…}" or a map of its own), read by yaml-cpp.
struct Entry {
    // Empty for an entry that is a map of its own, such as a zone.
    QString kind;
    YAML::Node node;

    QString value(const char* key) const
    {
        // The method is const, so this lookup does not add a missing key to the map. A missing
        // field and one that is a list or a map both come back as an empty string.
        const YAML::Node field = node[key];
        return field && field.IsScalar() ? QString::fromStdString(field.as<std::string>()) : QString();
    }
    QStringList items(const char* key) const
    {
        QStringList items;
        // A missing key gives a node without elements, so the result is then an empty list.
        for (const YAML::Node& item : node[key])
            items.append(QString::fromStdString(item.as<std::string>()));
        return items;
    }
    // The tone's CTCSS frequency, 0 for none.
    double ctcss(const char* key) const
    {
        // A tone is a map with one kind of code in it, such as "ctcss: 88.5" or "dcs: 23". The map
        // check has to come before the subscript, since yaml-cpp throws when a scalar is
        // subscripted. A DCS tone gives 0 here, as a CTCSS tone does in dcs().
        const YAML::Node tone = node[key];
        return tone && tone.IsMap() && tone["ctcss"] ? tone["ctcss"].as<double>() : 0;
    }
    int dcs(const char* key) const
    {
        const YAML::Node tone = node[key];
        return tone && tone.IsMap() && tone["dcs"] ? tone["dcs"].as<int>() : 0;
    }
};

// A codeplug's settings and lists as yaml-cpp reads them, the YAML library qdmr itself uses.
struct Decoded {
    YAML::Node root;

    static Decoded read(const QByteArray& yaml) { return {YAML::Load(yaml.toStdString())}; }
    static Decoded readFile(const QString& path) { return {YAML::LoadFile(path.toStdString())}; }

    // Wraps the settings map in an Entry without a kind, only to reuse value() and its handling of
    // missing fields.
    QString setting(const char* key) const { return Entry{{}, root["settings"]}.value(key); }

    QList<Entry> list(const char* name) const
    {
        QList<Entry> entries;
        // An entry counts as wrapped only when it has a single key whose value is a map. "-
        // digital: {name: …}" gives the kind "digital" and the inner map, while a zone with a name
        // and a list of channels has several keys and is kept whole.
        for (const YAML::Node& item : root[name]) {
            // "- digital: {…}": the kind of entry around its fields.
            if (item.IsMap() && item.size() == 1 && item.begin()->second.IsMap())
                entries.append(
                    {QString::fromStdString(item.begin()->first.as<std::string>()), item.begin()->second});
            else
                entries.append({QString(), item});
        }
        return entries;
    }
};

qint64 hertz(const QString& megahertz)
{
    // Rounded and not truncated: a decimal such as 439.5625 times 1e6 may land just below the
    // whole number in a double, and the test compares exact hertz. Text that is no number gives 0.
    return std::llround(megahertz.toDouble() * 1e6);
}

QString withoutColours(const QString& text)
{
    // Removes the terminal's colour sequences: escape, bracket, digits and semicolons, then "m".
    // Left in, they could split the text that runDmrconf() looks for.
    return QString(text).remove(QRegularExpression("\x1b\\[[0-9;]*m"));
}

NearbyRepeater dmrRepeater(const QString& callsign, qint64 outputHz, qint64 inputHz, int colourCode,
                           const QList<LinkedTalkgroup>& talkgroups)
{
    NearbyRepeater repeater;
    repeater.callsign = callsign;
    repeater.outputHz = outputHz;
    repeater.inputHz = inputHz;
    repeater.dmr = true;
    repeater.colourCode = colourCode;
    repeater.talkgroups = talkgroups;
    return repeater;
}

// The access tone is the one the repeater wants to hear, the squelch tone the one it sends. Either
// may be missing.
NearbyRepeater fmRepeater(const QString& callsign, qint64 outputHz, qint64 inputHz,
                          std::optional<double> access, std::optional<double> squelch)
{
    NearbyRepeater repeater;
    repeater.source = RepeaterSource::RepeaterBook;
    repeater.callsign = callsign;
    repeater.outputHz = outputHz;
    repeater.inputHz = inputHz;
    repeater.fm = true;
    repeater.accessToneHz = access;
    repeater.squelchToneHz = squelch;
    return repeater;
}

ExpectedChannel digital(const QString& name, const NearbyRepeater& repeater, int timeslot, quint32 talkgroup)
{
    // The last two zeros are the CTCSS tones, which a digital channel does not have.
    return {name, repeater.outputHz, repeater.inputHz, timeslot, repeater.colourCode, talkgroup, 0, 0};
}

ExpectedChannel analogue(const QString& name, const NearbyRepeater& repeater)
{
    // Follows qdmr's signs: code 23 stays 23, an inverted 23 becomes -23 and no code becomes 0.
    // The squelch side goes to the radio's receive fields and the access side to its transmit
    // fields, for DCS as for CTCSS.
    const auto dcs = [](const std::optional<DcsCode>& code) {
        return code ? (code->inverted ? -code->code : code->code) : 0;
    };
    return {name,
            repeater.outputHz,
            repeater.inputHz,
            0,
            0,
            0,
            repeater.squelchToneHz.value_or(0),
            repeater.accessToneHz.value_or(0),
            dcs(repeater.squelchDcs),
            dcs(repeater.accessDcs)};
}

const Place JO22{{52.0, 5.0}, "JO22"};
const CodeplugOwner Owner{2041234, "PD0ABC"};

} // namespace

// QTest::addColumn() and QFETCH pass values through Qt's metatypes, so the types used as columns
// are declared here. The macro specialises a Qt template and therefore has to stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(QList<NearbyRepeater>)
Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(CodeplugOwner)
Q_DECLARE_METATYPE(Expected)

class TestQdmrCodeplug : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs a private slot once for each row made by the slot of the same name ending in
    // _data. The _data slots are not tests themselves.
    void channelNames_data();
    void channelNames();
    void manyRepeatersOfOneCallsign();
    void zoneNames_data();
    void zoneNames();
    void namesOutsideTheBasicPlane_data();
    void namesOutsideTheBasicPlane();
    void radiosLoadTheCodeplug_data();
    void radiosLoadTheCodeplug();

private:
    // Runs dmrconf with the arguments; fails the test on a non-zero exit and on any warning but
    // its note that a radio's support is still under development.
    static bool runDmrconf(const QStringList& arguments);
};

void TestQdmrCodeplug::channelNames_data()
{
    // Stem i and tail i make name i, so the three lists of a row have the same length.
    QTest::addColumn<QStringList>("stems");
    QTest::addColumn<QStringList>("tails");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("short names are kept")
        << QStringList{"PI1UTR", "PI2NOS"} << QStringList{" TS1", ""} << QStringList{"PI1UTR TS1", "PI2NOS"};
    // The limit is 16 units and " TS2" takes four, which leaves the first twelve of the stem.
    QTest::newRow("the stem is cut, the tail kept")
        << QStringList{"VERYLONGCALLSIGN-R"} << QStringList{" TS2"} << QStringList{"VERYLONGCALL TS2"};
    QTest::newRow("a second one is numbered")
        << QStringList{"PI1UTR", "PI1UTR", "PI1UTR"} << QStringList{"", "", ""}
        << QStringList{"PI1UTR", "PI1UTR 2", "PI1UTR 3"};
    // Names that differ only in case count as the same, yet the second keeps its own spelling.
    QTest::newRow("numbers follow the tail") << QStringList{"PI1UTR", "pi1utr"} << QStringList{" TS1", " TS1"}
                                             << QStringList{"PI1UTR TS1", "pi1utr TS1 2"};
    // The number takes its room from the stem: " 2" needs two units, so fourteen letters remain
    // where the first name had sixteen.
    QTest::newRow("a long duplicate still fits")
        << QStringList{"ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOPQR"} << QStringList{"", ""}
        << QStringList{"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMN 2"};
    // dmrconf counts UTF-16 units: a character outside the basic plane takes two.
    QTest::newRow("a character outside the basic plane is kept whole")
        << QStringList{"PI3\U0001F642"} << QStringList{" TS1"} << QStringList{"PI3\U0001F642 TS1"};
    // Twelve units are left for the stem. Eleven letters fit, but the next character needs units
    // twelve and thirteen, so it is dropped whole and the name ends up one unit short of the
    // limit.
    QTest::newRow("a cut never halves a character")
        << QStringList{"ABCDEFGHIJK\U0001F642XYZ"} << QStringList{" TS1"} << QStringList{"ABCDEFGHIJK TS1"};
    // With ten letters the character fills units eleven and twelve exactly, and the name uses all
    // sixteen.
    QTest::newRow("a cut just after a character keeps it")
        << QStringList{"ABCDEFGHIJ\U0001F642XYZ"} << QStringList{" TS1"}
        << QStringList{"ABCDEFGHIJ\U0001F642 TS1"};
    // The third name would become "X 2", which the first entry already holds, so the count moves
    // on to 3.
    QTest::newRow("a taken numbered name is skipped")
        << QStringList{"X 2", "X", "X"} << QStringList{"", "", ""} << QStringList{"X 2", "X", "X 3"};
    QTest::newRow("blanks are tidied")
        << QStringList{"  PI1  UTR "} << QStringList{""} << QStringList{"PI1 UTR"};
}

void TestQdmrCodeplug::channelNames()
{
    QFETCH(QStringList, stems);
    QFETCH(QStringList, tails);
    QFETCH(QStringList, names);

    // One object serves the whole row, because it remembers the names it has given. The expected
    // names depend on the order of the calls.
    CodeplugNames taken(16);
    QStringList given;
    for (qsizetype i = 0; i < stems.size(); ++i)
        given.append(taken.take(stems[i], tails[i]));
    QCOMPARE(given, names);
}

// A directory can list thousands of repeaters under one callsign (a network's own): each channel
// still gets a name of its own, numbered in the order listed.
void TestQdmrCodeplug::manyRepeatersOfOneCallsign()
{
    // Twice as many channels as the largest radio, the MD-2017, holds.
    constexpr int kRepeaters = 5000;
    QList<NearbyRepeater> repeaters;
    // Talkgroups on both timeslots give two channels for each repeater, 10000 in all. The outputs
    // repeat after 400 entries, from 439.4 to 444.3875 MHz.
    for (int i = 0; i < kRepeaters; ++i)
        repeaters.append(
            dmrRepeater("PI1AMS", 439400000 + 12500 * (i % 400), 431800000, 1, {{1, 204}, {2, 9}}));

    const DmrRadio radio = *dmrRadioOfKey("md2017");
    const CodeplugSize size = codeplugSize(repeaters, radio);
    QCOMPARE(size.channels, 2 * kRepeaters);
    // Rounded up at 64 channels to a zone: 10000 channels need 157 zones, the last one partly
    // filled.
    QCOMPARE(size.zones, (2 * kRepeaters + 63) / 64);
    const QList<Entry> channels = Decoded::read(qdmrCodeplug(repeaters, JO22, Owner, radio)).list("channels");
    QCOMPARE(channels.size(), 2 * kRepeaters);
    QStringList names;
    // Folding the case catches names that differ only in case, which CodeplugNames treats as
    // duplicates. The set ends up smaller than the list if two of them meet.
    QSet<QString> folded;
    for (const Entry& channel : channels) {
        const QString name = channel.value("name");
        QVERIFY2(name.size() <= 16, qPrintable(name));
        names.append(name);
        folded.insert(name.toCaseFolded());
    }
    QCOMPARE(folded.size(), names.size());
    // Each pair of callsign and tail is counted on its own, so TS1 and TS2 of one repeater carry
    // the same number. That is why the last of 10000 channels is numbered 5000.
    QCOMPARE(names.mid(0, 6), (QStringList{"PI1AMS TS1", "PI1AMS TS2", "PI1AMS TS1 2", "PI1AMS TS2 2",
                                           "PI1AMS TS1 3", "PI1AMS TS2 3"}));
    QCOMPARE(names.last(), QString("PI1AMS TS2 5000"));
}

void TestQdmrCodeplug::zoneNames_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");

    // A number of 0 stands for a single zone and adds nothing to the name.
    QTest::newRow("one zone") << "JO22" << 0 << "Near JO22";
    QTest::newRow("numbered") << "JO22NC" << 12 << "Near JO22NC 12";
    // "Near " would bring this label to 20 units. Without the word it takes 15 and fits.
    QTest::newRow("coordinates without the word") << "52.0907, 5.1214" << 0 << "52.0907, 5.1214";
    // " 3" needs two of the sixteen units, so the label loses its last digit and keeps fourteen.
    QTest::newRow("coordinates cut before the number") << "52.0907, 5.1214" << 3 << "52.0907, 5.121 3";
}

void TestQdmrCodeplug::zoneNames()
{
    QFETCH(QString, label);
    QFETCH(int, number);
    QFETCH(QString, name);

    QCOMPARE(zoneName(label, number, 16), name);
}

void TestQdmrCodeplug::namesOutsideTheBasicPlane_data()
{
    QTest::addColumn<QString>("radio");
    // The rows come from dmrRadios(), so a radio added there is tested without a change here.
    for (const DmrRadio& radio : dmrRadios())
        QTest::newRow(qPrintable(radio.key)) << radio.key;
}

// Names with characters outside the basic plane go into the file whole, cut only between
// characters, and every radio's dmrconf verify takes them.
void TestQdmrCodeplug::namesOutsideTheBasicPlane()
{
    QFETCH(QString, radio);
    const QList<NearbyRepeater> repeaters{
        fmRepeater("PI3\U0001F642", 145775000, 145175000, 88.5, 88.5),
        dmrRepeater("PI1\U0001F4E1\U0001F4E1\U0001F4E1\U0001F4E1\U0001F4E1\U0001F4E1", 439562500, 431962500,
                    1, {{1, 202}})};
    const Place place{{47.37, 8.54}, "Z\u00FCrich \U0001F3D4"};
    const QByteArray yaml = qdmrCodeplug(repeaters, place, Owner, *dmrRadioOfKey(radio));

    const Decoded written = Decoded::read(yaml);
    const QList<Entry> channels = written.list("channels");
    QCOMPARE(channels.size(), 2);
    QCOMPARE(channels[0].value("name"), QString("PI3\U0001F642"));
    // " TS1" leaves twelve units: the fifth character of two units would be cut in half.
    QCOMPARE(channels[1].value("name"), QString("PI1\U0001F4E1\U0001F4E1\U0001F4E1\U0001F4E1 TS1"));
    // Five units for "Near ", seven for the city and its blank and two for the last character make
    // 14, so nothing is cut.
    QCOMPARE(written.list("zones").first().value("name"), QString("Near Z\u00FCrich \U0001F3D4"));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("codeplug.yaml");
    QVERIFY(writeFile(path, yaml));
    QVERIFY(runDmrconf({"verify", "--radio", radio, path}));
}

void TestQdmrCodeplug::radiosLoadTheCodeplug_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QList<NearbyRepeater>>("repeaters");
    QTest::addColumn<Place>("place");
    QTest::addColumn<CodeplugOwner>("owner");
    QTest::addColumn<Expected>("expected");

    const NearbyRepeater twoSlots = dmrRepeater("PI1UTR", 439562500, 431962500, 1, {{1, 202}, {2, 9}});
    const NearbyRepeater noTalkgroups = dmrRepeater("PI2NOS", 438412500, 430812500, 3, {});
    const NearbyRepeater severalOnOneSlot =
        dmrRepeater("PI1ASD", 438225000, 430625000, 7, {{1, 204}, {1, 2041}, {2, 9}});
    const NearbyRepeater bothTones = fmRepeater("PI3UTR", 145775000, 145175000, 88.5, 88.5);
    const NearbyRepeater accessTone = fmRepeater("PI3AMF", 430175000, 431775000, 71.9, std::nullopt);
    const NearbyRepeater noTone = fmRepeater("PI3NYM", 145650000, 145050000, std::nullopt, std::nullopt);
    NearbyRepeater dcsCodes = fmRepeater("PI3DCS", 438700000, 431100000, std::nullopt, std::nullopt);
    dcsCodes.accessDcs = DcsCode{23, false};
    dcsCodes.squelchDcs = DcsCode{23, false};
    // Works in both modes, with a talkgroup on timeslot 2 only. It should give one digital and one
    // analogue channel, and none for timeslot 1.
    NearbyRepeater mixed = dmrRepeater("PI6MIX", 439425000, 431825000, 2, {{2, 91}});
    mixed.fm = true;
    mixed.accessToneHz = 77.0;
    // 16777215 is 2^24 - 1, the largest number that fits the 24 bits of a DMR ID. The row that
    // uses it takes the same value for the owner.
    const NearbyRepeater longName =
        dmrRepeater("VERYLONGCALLSIGN-R", 439100000, 431500000, 1, {{1, 16777215}});
    const NearbyRepeater sameCallUhf = fmRepeater("PI3SAM", 430375000, 431975000, 67.0, std::nullopt);
    const NearbyRepeater sameCallVhf = fmRepeater("PI3SAM", 145600000, 145000000, 100.0, std::nullopt);
    // The colon, hash, quote and backslash have a meaning in YAML and must come back unchanged
    // after being quoted or escaped.
    const NearbyRepeater awkward = fmRepeater("PI3:#\"X\\", 145700000, 145100000, std::nullopt, std::nullopt);

    // Also expected when all channels are analogue. It is absent where the digital channels use
    // other talkgroups only, as in the rows for TG 91 and TG 16777215.
    const ExpectedContact local{"TG 9 Local", 9};
    for (const QString& radio : QStringList{"d878uv", "uv390"}) {
        const QByteArray radioName = radio.toLatin1();
        QTest::addRow("%s: a repeater on both timeslots", radioName.constData())
            << radio << QList{twoSlots} << JO22 << Owner
            << Expected{{digital("PI1UTR TS1", twoSlots, 1, 202), digital("PI1UTR TS2", twoSlots, 2, 9)},
                        {{"TG 202", 202}, local},
                        {{"Near JO22", {"PI1UTR TS1", "PI1UTR TS2"}}}};
        QTest::addRow("%s: no talkgroups: local on timeslot 2", radioName.constData())
            << radio << QList{noTalkgroups} << JO22 << Owner
            << Expected{
                   {digital("PI2NOS TS2", noTalkgroups, 2, 9)}, {local}, {{"Near JO22", {"PI2NOS TS2"}}}};
        // Talkgroup 2041 shares timeslot 1 with 204. It gets no channel of its own but still
        // appears among the contacts.
        QTest::addRow("%s: several talkgroups on a timeslot: the first is called", radioName.constData())
            << radio << QList{severalOnOneSlot} << JO22 << Owner
            << Expected{{digital("PI1ASD TS1", severalOnOneSlot, 1, 204),
                         digital("PI1ASD TS2", severalOnOneSlot, 2, 9)},
                        {{"TG 204", 204}, {"TG 2041", 2041}, local},
                        {{"Near JO22", {"PI1ASD TS1", "PI1ASD TS2"}}}};
        QTest::addRow("%s: analogue repeaters and their tones", radioName.constData())
            << radio << QList{bothTones, accessTone, noTone} << JO22 << Owner
            << Expected{{analogue("PI3UTR", bothTones), analogue("PI3AMF", accessTone),
                         analogue("PI3NYM", noTone)},
                        {local},
                        {{"Near JO22", {"PI3UTR", "PI3AMF", "PI3NYM"}}}};
        QTest::addRow("%s: DCS codes", radioName.constData())
            << radio << QList{dcsCodes} << JO22 << Owner
            << Expected{{analogue("PI3DCS", dcsCodes)}, {local}, {{"Near JO22", {"PI3DCS"}}}};
        QTest::addRow("%s: a repeater for both modes", radioName.constData())
            << radio << QList{mixed} << JO22 << Owner
            << Expected{{digital("PI6MIX TS2", mixed, 2, 91), analogue("PI6MIX FM", mixed)},
                        {{"TG 91", 91}},
                        {{"Near JO22", {"PI6MIX TS2", "PI6MIX FM"}}}};
        QTest::addRow("%s: long names", radioName.constData())
            << radio << QList{longName} << Place{{52.0907, 5.1214}, "52.0907, 5.1214"}
            << CodeplugOwner{16777215, "PD0ABC/P"}
            << Expected{{digital("VERYLONGCALL TS1", longName, 1, 16777215)},
                        {{"TG 16777215", 16777215}},
                        {{"52.0907, 5.1214", {"VERYLONGCALL TS1"}}}};
        QTest::addRow("%s: one callsign on two bands", radioName.constData())
            << radio << QList{sameCallUhf, sameCallVhf} << JO22 << Owner
            << Expected{{analogue("PI3SAM", sameCallUhf), analogue("PI3SAM 2", sameCallVhf)},
                        {local},
                        {{"Near JO22", {"PI3SAM", "PI3SAM 2"}}}};
        QTest::addRow("%s: quotes, colons and hashes", radioName.constData())
            << radio << QList{awkward} << Place{{52.0, 5.0}, "U: #1"} << CodeplugOwner{2041234, "PD0:#\""}
            << Expected{{analogue("PI3:#\"X\\", awkward)}, {local}, {{"Near U: #1", {"PI3:#\"X\\"}}}};

        // Twenty repeaters with two channels each make 40 channels. The colour codes run from 0 to
        // 15 and then start again.
        QList<NearbyRepeater> many;
        Expected manyExpected;
        manyExpected.contacts = {{"TG 2001", 2001}, local};
        QStringList names;
        for (int i = 0; i < 20; ++i) {
            const QString callsign = QString("PI%1DMR").arg(i, 2, 10, QChar(u'0'));
            many.append(dmrRepeater(callsign, 438000000 + i * 12500, 430400000 + i * 12500, i % 16,
                                    {{1, 2001}, {2, 9}}));
            // many.last() is the repeater appended just above, so the append has to come first.
            manyExpected.channels.append(digital(callsign + " TS1", many.last(), 1, 2001));
            manyExpected.channels.append(digital(callsign + " TS2", many.last(), 2, 9));
            names << callsign + " TS1" << callsign + " TS2";
        }
        // Without a radio given, a zone takes 16 channels, so 40 are split into 16, 16 and 8. Once
        // there is more than one zone, the first is numbered too.
        manyExpected.zones = {{"Near JO22 1", names.mid(0, 16)},
                              {"Near JO22 2", names.mid(16, 16)},
                              {"Near JO22 3", names.mid(32)}};
        QTest::addRow("%s: more channels than a zone holds", radioName.constData())
            << radio << many << JO22 << Owner << manyExpected;
    }
}

void TestQdmrCodeplug::radiosLoadTheCodeplug()
{
    QFETCH(QString, radio);
    QFETCH(QList<NearbyRepeater>, repeaters);
    QFETCH(Place, place);
    QFETCH(CodeplugOwner, owner);
    QFETCH(Expected, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString yaml = dir.filePath("codeplug.yaml");
    const QString binary = dir.filePath("codeplug.dfu");
    const QString decodedPath = dir.filePath("decoded.yaml");
    // No radio is passed here, so both radios are given the same file for a row.
    QVERIFY(writeFile(yaml, qdmrCodeplug(repeaters, place, owner)));

    // Each step needs the one before it: encode writes the binary that decode reads. QVERIFY
    // leaves the test at the first failure, so a later step never starts from a file that was not
    // written.
    QVERIFY(runDmrconf({"verify", "--radio", radio, yaml}));
    QVERIFY(runDmrconf({"encode", "--radio", radio, yaml, binary}));
    QVERIFY(runDmrconf({"decode", "--radio", radio, binary, decodedPath}));
    const Decoded decoded = Decoded::readFile(decodedPath);

    QCOMPARE(decoded.setting("introLine1"), owner.callsign);
    QCOMPARE(decoded.setting("introLine2"), QString::number(owner.dmrId));
    const QList<Entry> ids = decoded.list("radioIDs");
    QCOMPARE(ids.size(), 1);
    QCOMPARE(ids[0].value("name"), owner.callsign);
    QCOMPARE(ids[0].value("number"), QString::number(owner.dmrId));

    // Maps the ids in the decoded file to talkgroups, for the channels below. An id it does not
    // know gives 0, which matches no digital channel's expected talkgroup.
    QHash<QString, quint32> talkgroupOfContact;
    const QList<Entry> contacts = decoded.list("contacts");
    // The sizes are compared first because the loop indexes the expected list with the decoded
    // one's positions.
    QCOMPARE(contacts.size(), expected.contacts.size());
    for (qsizetype i = 0; i < contacts.size(); ++i) {
        QCOMPARE(contacts[i].value("name"), expected.contacts[i].name);
        QCOMPARE(contacts[i].value("type"), QString("GroupCall"));
        QCOMPARE(contacts[i].value("number").toUInt(), expected.contacts[i].talkgroup);
        talkgroupOfContact.insert(contacts[i].value("id"), expected.contacts[i].talkgroup);
    }

    QHash<QString, QString> nameOfChannel;
    const QList<Entry> channels = decoded.list("channels");
    QCOMPARE(channels.size(), expected.channels.size());
    for (qsizetype i = 0; i < channels.size(); ++i) {
        const Entry& channel = channels[i];
        const ExpectedChannel& want = expected.channels[i];
        QCOMPARE(channel.value("name"), want.name);
        QCOMPARE(hertz(channel.value("rxFrequency")), want.rxHz);
        QCOMPARE(hertz(channel.value("txFrequency")), want.txHz);
        if (want.timeslot > 0) {
            QCOMPARE(channel.kind, QString("digital"));
            QCOMPARE(channel.value("timeSlot"), QString("TS%1").arg(want.timeslot));
            QCOMPARE(channel.value("colorCode").toInt(), want.colourCode);
            QCOMPARE(talkgroupOfContact.value(channel.value("contact")), want.txTalkgroup);
            QVERIFY(!channel.value("groupList").isEmpty());
        } else {
            QCOMPARE(channel.kind, QString("analog"));
            QCOMPARE(channel.value("bandwidth"), QString("Wide"));
            // Compared in tenths of a hertz, 88.5 as 885, so that small differences between
            // doubles do not matter. CTCSS and DCS are both checked on each analogue channel, so a
            // tone decoded as the wrong kind fails.
            QCOMPARE(qRound(channel.ctcss("rxTone") * 10), qRound(want.rxTone * 10));
            QCOMPARE(qRound(channel.ctcss("txTone") * 10), qRound(want.txTone * 10));
            QCOMPARE(channel.dcs("rxTone"), want.rxDcs);
            QCOMPARE(channel.dcs("txTone"), want.txDcs);
        }
        // Filled for the zones, which list their members by channel id. An unknown id would give
        // an empty name there and fail the comparison.
        nameOfChannel.insert(channel.value("id"), want.name);
    }

    const QList<Entry> zones = decoded.list("zones");
    QCOMPARE(zones.size(), expected.zones.size());
    for (qsizetype i = 0; i < zones.size(); ++i) {
        QCOMPARE(zones[i].value("name"), expected.zones[i].name);
        QStringList members;
        for (const QString& id : zones[i].items("A"))
            members.append(nameOfChannel.value(id));
        QCOMPARE(members, expected.zones[i].channels);
    }
}

bool TestQdmrCodeplug::runDmrconf(const QStringList& arguments)
{
    QProcess dmrconf;
    dmrconf.start(VORNALIX_DMRCONF_PATH, arguments);
    // A bound on a hung encoder, not a measure of speed: encoding takes well under a second.
    if (!dmrconf.waitForFinished(120000)) {
        // Reached as well when dmrconf could not be started, since waitForFinished() then returns
        // false too.
        qWarning() << "dmrconf did not finish:" << arguments;
        return false;
    }
    const QString output =
        withoutColours(QString::fromUtf8(dmrconf.readAllStandardError() + dmrconf.readAllStandardOutput()));
    // The exit code means something only after a normal exit, so a crash is checked for
    // separately.
    bool clean = dmrconf.exitStatus() == QProcess::NormalExit && dmrconf.exitCode() == 0;
    // dmrconf may warn and still exit with 0, so any other line it prints counts as a failure. The
    // loop runs to the end to show all of them in the test log.
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.contains("support for this radio is still under development"))
            continue;
        // Uses the first argument, dmrconf's subcommand, as a label, so the argument list must not
        // be empty.
        qWarning().noquote() << "dmrconf" << arguments.first() << ":" << line;
        clean = false;
    }
    return clean;
}

// Starts the tests without a GUI application, so no display is needed. The moc output is included
// after it because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestQdmrCodeplug)
#include "tst_qdmr_codeplug.moc"
