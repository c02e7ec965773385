#include "channels/dmr_radios.h"
#include "channels_cli.h"
#include "repeater_fixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <yaml-cpp/yaml.h>

namespace {

constexpr int kRepeatersPerPlace = 1300;
const QStringList kOwner{"--dmr-id", "2041234", "--callsign", "PD0ABC"};

bool inTwoMetresOrSeventyCentimetres(qint64 hertz)
{
    return (hertz >= 144'000'000 && hertz <= 148'000'000) || (hertz >= 420'000'000 && hertz <= 450'000'000);
}

qint64 hertz(const YAML::Node& megahertz)
{
    return std::llround(megahertz.as<double>() * 1e6);
}

QString utf8(const YAML::Node& node)
{
    return QString::fromStdString(node.as<std::string>());
}

// dmrconf's lines, less its colours and its note that a radio's support is still being written:
// that note comes whatever the codeplug holds. It exits 0 after a warning, so the lines are read.
QStringList dmrconfComplaints(const QStringList& arguments, QString& said)
{
    QProcess dmrconf;
    dmrconf.start(QStringLiteral(VORNALIX_DMRCONF_PATH), arguments);
    // A bound on a hung encoder, not a measure of speed.
    if (!dmrconf.waitForFinished(120000))
        return {said = QStringLiteral("did not finish")};
    QStringList complaints;
    const QString output = QString::fromUtf8(dmrconf.readAllStandardError() + dmrconf.readAllStandardOutput())
                               .remove(QRegularExpression("\x1b\\[[0-9;]*m"));
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.contains("support for this radio is still under development"))
            complaints.append(line);
    }
    if (dmrconf.exitStatus() != QProcess::NormalExit || dmrconf.exitCode() != 0)
        complaints.append(QStringLiteral("exit code %1").arg(dmrconf.exitCode()));
    said = arguments.first() + QLatin1String(": ") + complaints.join(u'\n');
    return complaints;
}

} // namespace

// Channel lists for every place on earth, checked by the programming tools themselves: dmrconf's
// verify, encode and decode for each radio it knows, and CHIRP's import into real radios' images.
class TestRadioChannelLists : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_cli.isValid());
        RepeaterDatabase file(m_cli.databasePath());
        addWorldRepeaters(file, kRepeatersPerPlace);
    }

    void codeplugLoadsIntoItsRadio_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("maxCount");
        for (const DmrRadio& radio : dmrRadios()) {
            for (const WorldPlace& place : worldPlaces()) {
                for (const int maxCount : {50, 1000})
                    QTest::addRow("%s near %s, %d", qPrintable(radio.key), place.locator, maxCount)
                        << radio.key << QString::fromLatin1(place.locator) << maxCount;
            }
        }
        // Without a radio: what every radio holds, checked on the smallest.
        QTest::addRow("every radio, checked on opengd77") << QString() << "EN90" << 1000;
    }

    void codeplugLoadsIntoItsRadio()
    {
        QFETCH(QString, radio);
        QFETCH(QString, place);
        QFETCH(int, maxCount);
        const DmrRadio limits = radio.isEmpty() ? everyDmrRadio() : *dmrRadioOfKey(radio);
        const QString checkedOn = radio.isEmpty() ? QStringLiteral("opengd77") : radio;

        const QString yaml = m_cli.filePath(QStringLiteral("codeplug_%1.yaml").arg(++m_files));
        QStringList arguments{"channels", "--near", place,   "--max", QString::number(maxCount),
                              "--format", "qdmr",   "--out", yaml};
        if (!radio.isEmpty())
            arguments << "--radio" << radio;
        const CliRun run = m_cli.run(arguments + kOwner);
        QVERIFY2(run.exitCode == 0, run.err.constData());
        // Only repeaters on the radio's bands were chosen, and the summary says what was left out.
        QVERIFY2(run.err.contains("outside the radio's bands"), run.err.constData());
        QVERIFY2(run.err.contains("cross-band"), run.err.constData());

        const YAML::Node codeplug = YAML::LoadFile(yaml.toStdString());
        const YAML::Node channels = codeplug["channels"];
        QVERIFY(channels.size() > 0);
        QVERIFY(int(channels.size()) <= limits.channels);
        QVERIFY(int(codeplug["zones"].size()) <= limits.zones);
        QVERIFY(int(codeplug["groupLists"].size()) <= limits.groupLists);
        QVERIFY(int(codeplug["contacts"].size()) <= limits.contacts);
        for (const YAML::Node& zone : codeplug["zones"])
            QVERIFY(int(zone["A"].size()) <= limits.channelsPerZone);
        for (const YAML::Node& entry : channels) {
            const YAML::Node channel = entry.begin()->second;
            QVERIFY(utf8(channel["name"]).size() <= limits.nameLength);
            QVERIFY(inTwoMetresOrSeventyCentimetres(hertz(channel["rxFrequency"])));
            QVERIFY(inTwoMetresOrSeventyCentimetres(hertz(channel["txFrequency"])));
        }
        // A list cut by a limit of the radio says which.
        const bool cut = run.err.contains(" leave out ");
        QCOMPARE(cut, maxCount == 1000 && limits.channels <= 1024);

        QVERIFY2(dmrconfComplaints({"verify", "--radio", checkedOn, yaml}, m_complaints).isEmpty(),
                 qPrintable(m_complaints));
        const QString binary = yaml + ".bin";
        const QString decoded = yaml + ".decoded.yaml";
        QVERIFY2(dmrconfComplaints({"encode", "--radio", checkedOn, yaml, binary}, m_complaints).isEmpty(),
                 qPrintable(m_complaints));
        QVERIFY2(dmrconfComplaints({"decode", "--radio", checkedOn, binary, decoded}, m_complaints).isEmpty(),
                 qPrintable(m_complaints));
        // The radio holds every channel and zone written: none was dropped on the way in.
        const YAML::Node read = YAML::LoadFile(decoded.toStdString());
        QCOMPARE(read["channels"].size(), channels.size());
        QCOMPARE(read["zones"].size(), codeplug["zones"].size());
    }

    void chirpImportsEveryMemory_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("maxCount");
        QTest::addColumn<QStringList>("bandOptions");
        for (const WorldPlace& place : worldPlaces()) {
            for (const int maxCount : {50, 1000})
                QTest::addRow("near %s, %d", place.locator, maxCount)
                    << QString::fromLatin1(place.locator) << maxCount << QStringList();
        }
        QTest::addRow("every band and cross-band near EN90")
            << "EN90" << 200 << QStringList{"--bands", "6m,2m,1.25m,70cm,23cm", "--cross-band"};
    }

    // Into a UV-5R, an FT-60 and an IC-T70, every memory on the radios' bands goes in as written.
    void chirpImportsEveryMemory()
    {
        QFETCH(QString, place);
        QFETCH(int, maxCount);
        QFETCH(QStringList, bandOptions);
        const QString csv = m_cli.filePath(QStringLiteral("repeaters_%1.csv").arg(++m_files));
        const CliRun run =
            m_cli.run(QStringList{"channels", "--near", place, "--max", QString::number(maxCount), "--format",
                                  "chirp", "--out", csv} +
                      bandOptions);
        QVERIFY2(run.exitCode == 0, run.err.constData());

        QProcess python;
        python.start(QStringLiteral(VORNALIX_DEBIAN_PYTHON3),
                     {QStringLiteral(VORNALIX_CHIRP_IMPORT_SCRIPT), csv});
        QVERIFY(python.waitForFinished(120000));
        QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
        const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
        QCOMPARE(lines.size(), 3);
        for (const QByteArray& line : lines) {
            const QJsonObject radio = QJsonDocument::fromJson(line).object();
            QCOMPARE(radio["memories"].toInt(), maxCount);
            for (const QJsonValue& refusal : radio["refused"].toArray()) {
                const QJsonObject memory = refusal.toObject();
                const QByteArray what = radio["radio"].toString().toUtf8() + " refused " +
                                        QJsonDocument(memory).toJson(QJsonDocument::Compact);
                // A memory on the radios' bands is never refused; one that listens in another band
                // than it sends on only where asked for (and then these radios cannot hold it).
                const qint64 output = memory["freq"].toInteger();
                const qint64 input = memory["tx"].toInteger();
                const bool crossBand = std::abs(output - input) > 100'000'000;
                QVERIFY2(!bandOptions.isEmpty() && (crossBand || !inTwoMetresOrSeventyCentimetres(output) ||
                                                    !inTwoMetresOrSeventyCentimetres(input)),
                         what.constData());
            }
        }
    }

private:
    ChannelsCli m_cli;
    int m_files = 0;
    QString m_complaints;
};

QTEST_GUILESS_MAIN(TestRadioChannelLists)
#include "tst_radio_channel_lists.moc"
