/*
 * Runs the command line against a small repeater database and checks what a caller sees: exit
 * code, standard output and standard error. One ChannelsCli object serves the whole class;
 * initTestCase fills its database once and the tests after it rely on those rows, so changing a
 * row shifts expected counts, orders and distances in several of them. Exit code 2 goes with wrong
 * usage, 1 with a valid request that selects nothing, and 0 with a result. The last test also
 * stores settings in the shared data directory and removes them again.
 */
#include "channels_cli.h"
#include "platform/preference_keys.h"
#include "platform/preferences.h"
#include "repeater_fixtures.h"
#include "support/test_files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The two commands of the command line that choose repeaters near a place: their wrong usage, the
// JSON lines of the repeaters command, and where the channels command puts its file.
class TestChannelsCli : public QObject {
    Q_OBJECT

    ChannelsCli m_cli;

    // Splits the output at newlines and parses each non-empty piece as a JSON object. One bad line
    // discards the whole result, so a caller that expects entries fails on an empty list instead
    // of comparing the lines that happened to parse.
    static QList<QJsonObject> jsonLines(const QByteArray& out)
    {
        QList<QJsonObject> objects;
        for (const QByteArray& line : out.split('\n')) {
            // Output that ends in a newline leaves an empty last piece after the split, which is
            // not a bad line.
            if (line.isEmpty())
                continue;
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(line, &error);
            if (error.error != QJsonParseError::NoError || !document.isObject())
                return {};
            objects.append(document.object());
        }
        return objects;
    }

private slots:
    // QTest calls this once, before the first test. Most distances in the tests are from 52.1,
    // 5.1. Along one longitude a degree of latitude is about 111.19 km, so PI3ASD, 0.108 degrees
    // north, is 12.009 km away.
    void initTestCase()
    {
        QVERIFY(m_cli.isValid());
        RepeaterDatabase file(m_cli.databasePath());
        file.add(RadioIdMapRow{.callsign = "PI1UTR",
                               .lat = 52.118,
                               .lng = 5.1,
                               .frequency = "439.01250",
                               .offset = "-7.600",
                               .colorCode = 3,
                               .tsLinked = "TS1 TG204 TS2 TG9"});
        // Counts as the same repeater as the RadioID row above, although the callsign is in lower
        // case and the position differs by 0.001 degrees. The frequencies agree once the offset is
        // applied: 439.0125 - 7.600 = 431.4125.
        file.add(RepeaterBookMapRow{.callsign = "pi1utr",
                                    .lat = 52.117,
                                    .lng = 5.1,
                                    .frequency = "439.0125",
                                    .inputFreq = "431.4125",
                                    .pl = "88.5",
                                    .dmr = "Yes"});
        file.add(RepeaterBookMapRow{.callsign = "PI3ASD",
                                    .lat = 52.208,
                                    .lng = 5.1,
                                    .frequency = "145.6125",
                                    .inputFreq = "145.0125",
                                    .pl = "94.8",
                                    .nearestCity = "Bilthoven"});
        // About 5.56 km from 52.1, 5.1 and so nearer than PI3ASD: it would be listed second if its
        // status were ignored.
        file.add(RadioIdMapRow{.callsign = "PI2OFF",
                               .lat = 52.15,
                               .lng = 5.1,
                               .frequency = "438.2000",
                               .offset = "-7.600",
                               .status = "Off-Air"});
        // A full degree north, about 111 km: last in a list without limits, and outside a radius
        // of 20 km.
        file.add(RadioIdMapRow{
            .callsign = "PI9FAR", .lat = 53.1, .lng = 5.1, .frequency = "438.3000", .offset = "-7.600"});
    }

    // Each row pairs the arguments with a fragment of the message expected for them, so the rest
    // of the wording can change freely.
    void wrongUsageExitsWithTwoAndOneLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no place") << QStringList{"repeaters"} << "--near needs a place";
        QTest::newRow("empty place") << QStringList{"repeaters", "--near", ""} << "--near needs a place";
        // The first letters of a locator run from A to R, so Z is out of range. The next row has
        // an odd length, and the one after it is a pair of coordinates with a latitude above 90.
        // All three get the complaint about the locator.
        QTest::newRow("field letter past R") << QStringList{"repeaters", "--near", "JZ22"} << "locator";
        QTest::newRow("five characters") << QStringList{"repeaters", "--near", "JO22A"} << "locator";
        QTest::newRow("latitude past the pole") << QStringList{"repeaters", "--near", "95, 5"} << "locator";
        QTest::newRow("radius not a number")
            << QStringList{"repeaters", "--near", "JO22", "--radius", "far"} << "radius";
        QTest::newRow("radius negative")
            << QStringList{"repeaters", "--near", "JO22", "--radius", "-5"} << "radius";
        // An empty value is told apart from one that is not a number and has its own message.
        QTest::newRow("radius empty")
            << QStringList{"repeaters", "--near", "JO22", "--radius", ""} << "--radius needs a value";
        QTest::newRow("max zero") << QStringList{"repeaters", "--near", "JO22", "--max", "0"} << "1 to 10000";
        QTest::newRow("max a fraction")
            << QStringList{"repeaters", "--near", "JO22", "--max", "2.5"} << "1 to 10000";
        QTest::newRow("unknown source")
            << QStringList{"repeaters", "--near", "JO22", "--source", "qrz"} << "unknown source 'qrz'";
        QTest::newRow("stray argument") << QStringList{"repeaters", "--near", "JO22", "JO33"} << "usage";
        QTest::newRow("unknown option")
            << QStringList{"repeaters", "--near", "JO22", "--format", "chirp"} << "format";
        QTest::newRow("no format") << QStringList{"channels", "--near", "JO22"}
                                   << "--format needs chirp or qdmr";
        QTest::newRow("unknown format")
            << QStringList{"channels", "--near", "JO22", "--format", "yaml"} << "unknown format 'yaml'";
        // The DMR ID and callsign are given so that a missing owner cannot be the complaint. The
        // expected text stops after the first radio name, so names can be added at the end of that
        // list without touching this row.
        QTest::newRow("unknown radio")
            << QStringList{"channels", "--near",   "JO22",    "--format",   "qdmr",  "--radio",
                           "ic705",    "--dmr-id", "2041234", "--callsign", "PD0ABC"}
            << "unknown radio 'ic705'; use one of d868uv,";
        QTest::newRow("a radio for CHIRP")
            << QStringList{"channels", "--near", "JO22", "--format", "chirp", "--radio", "gd77"} << "--bands";
        QTest::newRow("unknown band")
            << QStringList{"channels", "--near", "JO22", "--format", "chirp", "--bands", "2m,4m"}
            << "unknown band '4m'";
        // A lone comma is not an empty value, yet it names no band.
        QTest::newRow("no band") << QStringList{"channels", "--near",  "JO22", "--format",
                                                "chirp",    "--bands", ","}
                                 << "at least one band";
        // The owner is missing here as well, so the complaint about --bands has to come before the
        // one about the DMR ID.
        QTest::newRow("bands for a codeplug")
            << QStringList{"channels", "--near", "JO22", "--format", "qdmr", "--bands", "2m"} << "--radio";
        // This row and the next depend on settings that hold no owner. QTest runs the tests in the
        // order of their declaration, and the one that stores an owner is the last.
        QTest::newRow("codeplug without DMR ID")
            << QStringList{"channels", "--near", "JO22", "--format", "qdmr", "--callsign", "PD0ABC"}
            << "give --dmr-id N";
        QTest::newRow("codeplug without callsign")
            << QStringList{"channels", "--near", "JO22", "--format", "qdmr", "--dmr-id", "2041234"}
            << "give --callsign C";
        QTest::newRow("codeplug with a DMR ID of letters")
            << QStringList{"channels", "--near", "JO22",       "--format", "qdmr",
                           "--dmr-id", "abc",    "--callsign", "PD0ABC"}
            << "DMR ID";
        QTest::newRow("out onto the radio database") << QStringList{"channels",
                                                                    "--near",
                                                                    "JO22",
                                                                    "--format",
                                                                    "chirp",
                                                                    "--out",
                                                                    "data/radio_database.db"}
                                                     << "would overwrite the app's own";
        QTest::newRow("out empty") << QStringList{"channels", "--near", "JO22", "--format",
                                                  "chirp",    "--out",  ""}
                                   << "--out needs a file name";
    }

    // Standard output must stay empty, so that a program reading it does not take the complaint
    // for data. Exactly one newline on standard error rules out a long usage text.
    void wrongUsageExitsWithTwoAndOneLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, problem);
        const CliRun run = m_cli.run(arguments);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY2(QString::fromUtf8(run.err).contains(problem), run.err.constData());
    }

    void nothingSelectedExitsWithOne_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("err");
        // The nearest repeater is 1.89 km away. PI2OFF goes unmentioned because it lies outside
        // the radius too; in the next row, at its own position, it is counted.
        QTest::newRow("nothing that near")
            << QStringList{"repeaters", "--near", "52.1, 5.1", "--radius", "1"}
            << QByteArray("vornalix-cli: No repeaters within 1 km of 52.1, 5.1\n");
        QTest::newRow("only what is off the air")
            << QStringList{"repeaters", "--near", "52.15, 5.1", "--radius", "0.5"}
            << QByteArray(
                   "vornalix-cli: No repeaters within 0.5 km of 52.15, 5.1; left out: 1 off the air\n");
        // The RadioID rows count as having no FM, which a CHIRP file needs, so nothing remains.
        // Without --radius the message says "nearest to" instead of "within".
        QTest::newRow("no FM for CHIRP")
            << QStringList{"channels", "--near", "52.1, 5.1", "--format", "chirp", "--source", "radioid"}
            << QByteArray("vornalix-cli: No repeaters nearest to 52.1, 5.1\n");
        QTest::newRow("no file either") << QStringList{"channels", "--near", "JO01",  "--radius", "10",
                                                       "--format", "chirp",  "--out", "never.csv"}
                                        << QByteArray("vornalix-cli: No repeaters within 10 km of JO01\n");
    }

    // The message is compared whole and first, so a mismatch shows its text before the exit code
    // is looked at.
    void nothingSelectedExitsWithOne()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, err);
        const CliRun run = m_cli.run(arguments);
        QCOMPARE(run.err, err);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        QVERIFY(!QFile::exists(m_cli.filePath("never.csv")));
    }

    void repeatersArePrintedAsJsonLinesNearestFirst()
    {
        const CliRun run = m_cli.run({"repeaters", "--near", "52.1, 5.1"});
        QCOMPARE(run.exitCode, 0);
        // The counts account for the five rows: 3 listed, 1 off the air, and 1 that was merged
        // into its twin.
        QCOMPARE(run.err,
                 QByteArray("3 repeaters nearest to 52.1, 5.1; left out: 1 off the air, 1 listed in both "
                            "tables\n"));
        const QList<QJsonObject> lines = jsonLines(run.out);
        QCOMPARE(lines.size(), 3);
        const QJsonObject& first = lines[0];
        // QJsonObject returns its keys sorted, so this checks which keys exist and not the order
        // they were printed in.
        QCOMPARE(first.keys(), (QStringList{"bearing", "callsign", "colour_code", "compass", "distance_km",
                                            "dmr", "fm", "input_mhz", "output_mhz", "place", "source",
                                            "talkgroups", "tone_hz", "tsq_hz"}));
        // The merged entry has the callsign, source, colour code and talkgroups of the RadioID
        // row, and the tone of the RepeaterBook row.
        QCOMPARE(first["callsign"].toString(), "PI1UTR");
        QCOMPARE(first["source"].toString(), "radioid");
        QCOMPARE(first["place"].toString(), "Utrecht");
        QCOMPARE(first["output_mhz"].toDouble(), 439.0125);
        QCOMPARE(first["input_mhz"].toDouble(), 431.4125);
        QCOMPARE(first["tone_hz"].toDouble(), 88.5);
        // A missing key would read as undefined, for which isNull is false, so the key has to be
        // printed with a null value.
        QVERIFY(first["tsq_hz"].isNull());
        QCOMPARE(first["fm"].toBool(), true);
        QCOMPARE(first["dmr"].toBool(), true);
        QCOMPARE(first["colour_code"].toInt(), 3);
        QCOMPARE(first["talkgroups"].toArray(), (QJsonArray{QJsonObject{{"timeslot", 1}, {"talkgroup", 204}},
                                                            QJsonObject{{"timeslot", 2}, {"talkgroup", 9}}}));
        // The distance is that of the RepeaterBook position: 0.017 degrees is 1.8903 km, while the
        // RadioID position would give about 2.0. QCOMPARE allows doubles only a tiny relative
        // difference, so the printed value must be rounded to 1.89.
        QCOMPARE(first["distance_km"].toDouble(), 1.89);
        QCOMPARE(first["bearing"].toDouble(), 0.0);
        QCOMPARE(first["compass"].toString(), "N");

        const QJsonObject& second = lines[1];
        QCOMPARE(second["callsign"].toString(), "PI3ASD");
        QCOMPARE(second["source"].toString(), "repeaterbook");
        QVERIFY(second["colour_code"].isNull());
        QCOMPARE(second["distance_km"].toDouble(), 12.009);
        QCOMPARE(lines[2]["callsign"].toString(), "PI9FAR");
        QVERIFY(lines[1]["distance_km"].toDouble() < lines[2]["distance_km"].toDouble());
    }

    void limitsAndSourceNarrowTheList_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("callsigns");
        QTest::newRow("nearest two") << QStringList{"--max", "2"} << QStringList{"PI1UTR", "PI3ASD"};
        QTest::newRow("within 20 km") << QStringList{"--radius", "20"} << QStringList{"PI1UTR", "PI3ASD"};
        // Both limits hold together: the radius leaves one repeater although ten are allowed.
        QTest::newRow("within 5 km, at most 10")
            << QStringList{"--radius", "5", "--max", "10"} << QStringList{"PI1UTR"};
        QTest::newRow("RadioID only")
            << QStringList{"--source", "radioid"} << QStringList{"PI1UTR", "PI9FAR"};
        // The source name is matched regardless of case. With the RadioID row out of play nothing
        // is merged, and the callsign appears as stored, in lower case.
        QTest::newRow("RepeaterBook only, in capitals")
            << QStringList{"--source", "RepeaterBook"} << QStringList{"pi1utr", "PI3ASD"};
    }

    void limitsAndSourceNarrowTheList()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, callsigns);
        const CliRun run = m_cli.run(QStringList{"repeaters", "--near", "52.1, 5.1"} + options);
        QCOMPARE(run.exitCode, 0);
        QStringList listed;
        for (const QJsonObject& line : jsonLines(run.out))
            listed << line["callsign"].toString();
        // Comparing the lists also checks the order, nearest first.
        QCOMPARE(listed, callsigns);
    }

    void codeplugOwnerComesFromTheSettingsWhenNotGiven()
    {
        {
            // The inner block flushes and destroys the Preferences object before the command line
            // has to read the file.
            Preferences preferences(QDir(m_cli.dataDir()).filePath("preferences.ini"));
            preferences.setString(PreferenceKeys::dmrId(), "2041234");
            preferences.setString(PreferenceKeys::username(), "PD0ABC");
            preferences.flush();
        }
        const CliRun stored = m_cli.run({"channels", "--near", "52.1, 5.1", "--format", "qdmr"});
        QCOMPARE(stored.exitCode, 0);
        QVERIFY2(stored.out.contains("2041234"), stored.out.constData());
        QVERIFY(stored.out.contains("PD0ABC"));

        const QString path = m_cli.filePath("codeplug.yaml");
        // Options given on the command line win over the stored owner, and the callsign is written
        // in capitals. With --out, standard output carries only the confirmation.
        const CliRun given = m_cli.run({"channels", "--near", "52.1, 5.1", "--format", "qdmr", "--dmr-id",
                                        "2049999", "--callsign", "pa9xyz", "--out", path});
        QCOMPARE(given.exitCode, 0);
        QCOMPARE(given.out, QByteArray("3 repeaters written to " + path.toUtf8() + "\n"));
        const QByteArray codeplug = readFile(path);
        QVERIFY(codeplug.contains("2049999"));
        QVERIFY(codeplug.contains("PA9XYZ"));
        // Finding the new ID is not enough: the stored one must not appear beside it.
        QVERIFY(!codeplug.contains("2041234"));
        QFile::remove(QDir(m_cli.dataDir()).filePath("preferences.ini"));
    }
};

// A QCoreApplication is enough here, so no display is needed. The moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestChannelsCli)
#include "tst_channels_cli.moc"
