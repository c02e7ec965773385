/*
 * Checks the CHIRP file in two steps. The first tests call chirpCsv directly with hand-made
 * repeaters and compare the text byte by byte, which pins down how shift, tone, tuning step and
 * comment are chosen. The last test fills a database, lets the command line write the file, and
 * has a Python script load it, so that the values are judged by CHIRP's own reading and not only
 * by expected text. The two steps share no state: fmRepeater returns a fresh value on each call,
 * and the last test has its own ChannelsCli.
 */
#include "channels/chirp_csv.h"
#include "channels_cli.h"
#include "repeater_fixtures.h"
#include "support/test_files.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

// Lets QTest keep a NearbyRepeater in a data column and fetch it again. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(NearbyRepeater)

namespace {

// The starting point of the direct tests: an FM repeater with a shift of 600 kHz down and no
// tones. Its 12.4 km at 40 degrees become "12 km NE" in the comment column, so changing these
// values changes most expected lines.
NearbyRepeater fmRepeater()
{
    NearbyRepeater repeater;
    repeater.source = RepeaterSource::RepeaterBook;
    repeater.callsign = QStringLiteral("PI3UTR");
    repeater.place = QStringLiteral("Utrecht");
    repeater.outputHz = 145'725'000;
    repeater.inputHz = 145'125'000;
    repeater.fm = true;
    repeater.distanceKm = 12.4;
    repeater.bearingDegrees = 40;
    return repeater;
}

// The memories CHIRP's own driver read from a file, by location.
QList<QJsonObject> chirpMemories(const QString& csvPath)
{
    QProcess python;
    python.start(QStringLiteral(VORNALIX_DEBIAN_PYTHON3),
                 {QStringLiteral(VORNALIX_CHIRP_MEMORIES_SCRIPT), csvPath});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning("CHIRP's driver did not load the file: %s", python.readAllStandardError().constData());
        return {};
    }
    QList<QJsonObject> memories;
    for (const QByteArray& line : python.readAllStandardOutput().split('\n')) {
        // A line that does not parse is still appended, as an empty object, so it shows up as a
        // wrong memory and not as a missing one.
        if (!line.isEmpty())
            memories.append(QJsonDocument::fromJson(line).object());
    }
    return memories;
}

} // namespace

// The CSV layout of CHIRP's generic driver: exact lines for each form of shift and tone, and a
// file written by the command line that CHIRP's own driver reads back memory by memory.
class TestChirpCsv : public QObject {
    Q_OBJECT

private slots:
    void memoryLines_data()
    {
        QTest::addColumn<NearbyRepeater>("repeater");
        QTest::addColumn<QByteArray>("line");
        // This one variable is changed from row to row, and each row keeps a copy of its state at
        // that point. Changes carry over until the next fmRepeater() call resets them, so moving a
        // row can change what it tests.
        NearbyRepeater repeater = fmRepeater();
        // With no tone the Tone column is empty, but the tone and code columns still hold the
        // fillers 88.5 and 023. The shift is 145.725 - 145.125 = 0.6 MHz, written as a minus sign
        // and a positive offset.
        QTest::newRow("shift down, no tone")
            << repeater
            << QByteArray("1,PI3UTR,145.725000,-,0.600000,,88.5,88.5,023,NN,FM,"
                          "5.00,,Utrecht 12 km NE,,,,");
        // Only the access tone is known: the mode is Tone and cToneFreq keeps its filler.
        repeater.accessToneHz = 77.0;
        QTest::newRow("access tone") << repeater
                                     << QByteArray(
                                            "1,PI3UTR,145.725000,-,0.600000,Tone,77.0,88.5,023,NN,FM,5.00,,"
                                            "Utrecht 12 km NE,,,,");
        // The same tone in both directions gives TSQL, with 77.0 in both columns.
        repeater.squelchToneHz = 77.0;
        QTest::newRow("tone squelch")
            << repeater
            << QByteArray("1,PI3UTR,145.725000,-,0.600000,TSQL,77.0,77.0,023,NN,FM,5.00,,"
                          "Utrecht 12 km NE,,,,");
        // Two different tones fall back to Tone with the access tone alone, and the other one is
        // kept as a remark in the comment. The comma this adds is why the field is now quoted.
        repeater.squelchToneHz = 123.0;
        QTest::newRow("different tones")
            << repeater
            << QByteArray("1,PI3UTR,145.725000,-,0.600000,Tone,77.0,88.5,023,NN,FM,"
                          "5.00,,\"Utrecht 12 km NE, down tone 123.0 Hz\",,,,");
        // A tone that is only sent by the repeater sets no tone mode and, unlike in the row above,
        // leaves no remark.
        repeater = fmRepeater();
        repeater.squelchToneHz = 123.0;
        QTest::newRow("sends a tone, wants none")
            << repeater
            << QByteArray("1,PI3UTR,145.725000,-,0.600000,,88.5,88.5,023,NN,"
                          "FM,5.00,,Utrecht 12 km NE,,,,");
        repeater = fmRepeater();
        repeater.outputHz = 442'125'000;
        repeater.inputHz = 447'125'000;
        QTest::newRow("shift up") << repeater
                                  << QByteArray("1,PI3UTR,442.125000,+,5.000000,,88.5,88.5,023,NN,FM,5.00,,"
                                                "Utrecht 12 km NE,,,,");
        repeater.inputHz = repeater.outputHz;
        QTest::newRow("simplex") << repeater
                                 << QByteArray("1,PI3UTR,442.125000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,"
                                               "Utrecht 12 km NE,,,,");
        // For an input in another band Duplex is "split", and Offset holds the input frequency
        // itself, not the difference.
        repeater = fmRepeater();
        repeater.inputHz = 435'000'000;
        QTest::newRow("listens in another band")
            << repeater
            << QByteArray("1,PI3UTR,145.725000,split,435.000000,,88.5,88.5,023,"
                          "NN,FM,5.00,,Utrecht 12 km NE,,,,");
        // 145.6125 MHz is no multiple of 5 kHz (29122.5 steps) but is one of 12.5 kHz (11649
        // steps), so the tuning step becomes 12.50.
        repeater = fmRepeater();
        repeater.outputHz = 145'612'500;
        repeater.inputHz = 145'012'500;
        QTest::newRow("12.5 kHz channel")
            << repeater
            << QByteArray("1,PI3UTR,145.612500,-,0.600000,,88.5,88.5,023,NN,FM,12.50,,"
                          "Utrecht 12 km NE,,,,");
        // 430.00625 MHz is 34400.5 steps of 12.5 kHz but 68801 of 6.25 kHz, so only the finest
        // step fits.
        repeater.outputHz = 430'006'250;
        repeater.inputHz = 430'006'250;
        QTest::newRow("6.25 kHz channel")
            << repeater
            << QByteArray("1,PI3UTR,430.006250,,0.000000,,88.5,88.5,023,NN,FM,6.25,,"
                          "Utrecht 12 km NE,,,,");
        // The step has to suit both frequencies. 439.000 MHz would allow 5 kHz, but 431.4125 MHz
        // is 86282.5 such steps and 34513 of 12.5 kHz.
        repeater.outputHz = 439'000'000;
        repeater.inputHz = 431'412'500;
        QTest::newRow("12.5 kHz input of a channel on both rasters")
            << repeater
            << QByteArray("1,PI3UTR,439.000000,-,7.587500,,88.5,88.5,023,NN,FM,12.50,,"
                          "Utrecht 12 km NE,,,,");
        // A DCS code for access alone is enough for DTCS mode, and the number 23 is padded to
        // three digits.
        repeater = fmRepeater();
        repeater.accessDcs = DcsCode{23, false};
        QTest::newRow("DCS code") << repeater
                                  << QByteArray(
                                         "1,PI3UTR,145.725000,-,0.600000,DTCS,88.5,88.5,023,NN,FM,5.00,,"
                                         "Utrecht 12 km NE,,,,");
        // The first polarity letter follows the access code, here inverted and so R; the second
        // follows the squelch code, here N.
        repeater.accessDcs = DcsCode{754, true};
        repeater.squelchDcs = DcsCode{754, false};
        QTest::newRow("DCS code sent inverted")
            << repeater
            << QByteArray("1,PI3UTR,145.725000,-,0.600000,DTCS,88.5,88.5,754,RN,FM,5.00,,"
                          "Utrecht 12 km NE,,,,");
        // CHIRP's Tone mode cannot carry the DCS code as well, so it moves to the comment, with N
        // for not inverted.
        repeater = fmRepeater();
        repeater.accessToneHz = 77.0;
        repeater.squelchDcs = DcsCode{23, false};
        QTest::newRow("a tone up, a DCS code down")
            << repeater
            << QByteArray("1,PI3UTR,145.725000,-,0.600000,Tone,77.0,88.5,023,NN,FM,5.00,,"
                          "\"Utrecht 12 km NE, down tone D023N\",,,,");
        repeater = fmRepeater();
        // The name is cut to eight characters.
        repeater.callsign = QStringLiteral("PI3LONGCALL");
        QTest::newRow("long callsign")
            << repeater
            << QByteArray("1,PI3LONGC,145.725000,-,0.600000,,88.5,88.5,023,NN,FM,5.00,,"
                          "Utrecht 12 km NE,,,,");
        repeater = fmRepeater();
        // CSV quoting wraps the whole field in quotes and doubles those inside it.
        repeater.place = QStringLiteral("Nieuwegein, \"Zuid\"");
        QTest::newRow("quotes and comma in the place")
            << repeater
            << QByteArray(
                   "1,PI3UTR,145.725000,-,0.600000,,88.5,88.5,023,NN,FM,5.00,,\"Nieuwegein, \"\"Zuid\"\" "
                   "12 km NE\",,,,");
        // Without a place the comment starts at the distance, with no leading space. 0.4 km rounds
        // to 0, and 200 degrees gives S because the compass has eight points, S reaching to 202.5.
        repeater.place.clear();
        repeater.distanceKm = 0.4;
        repeater.bearingDegrees = 200;
        QTest::newRow("no place, under a km")
            << repeater
            << QByteArray("1,PI3UTR,145.725000,-,0.600000,,88.5,88.5,023,NN,FM,"
                          "5.00,,0 km S,,,,");
    }

    // Lines end in CR LF, so splitting at the newline leaves a carriage return on each line and an
    // empty third piece after the last one.
    void memoryLines()
    {
        QFETCH(NearbyRepeater, repeater);
        QFETCH(QByteArray, line);
        const QByteArray csv = chirpCsv({repeater});
        const QList<QByteArray> lines = csv.split('\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0],
                 QByteArray("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                            "DtcsPolarity,Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r"));
        QCOMPARE(lines[1], line + '\r');
        QCOMPARE(lines[2], QByteArray());
    }

    // A repeater without FM uses up no location number: the second FM repeater is memory 2
    // although it stands fourth in the input. With no FM repeater at all only the header line
    // remains.
    void repeatersWithoutFmAreLeftOutAndTheRestNumberedInOrder()
    {
        NearbyRepeater dmrOnly = fmRepeater();
        dmrOnly.callsign = QStringLiteral("PI1DMR");
        dmrOnly.fm = false;
        dmrOnly.dmr = true;
        NearbyRepeater second = fmRepeater();
        second.callsign = QStringLiteral("PI2FM");
        const QList<QByteArray> lines = chirpCsv({dmrOnly, fmRepeater(), dmrOnly, second}).split('\n');
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[1].startsWith("1,PI3UTR,"));
        QVERIFY(lines[2].startsWith("2,PI2FM,"));
        QCOMPARE(chirpCsv({dmrOnly}).count('\n'), 1);
    }

    // The whole way: rows in the database, the file from the command line, and CHIRP's own driver
    // reading every memory as the rows say.
    void chirpLoadsTheFileTheCommandLineWrites()
    {
        ChannelsCli cli;
        QVERIFY(cli.isValid());
        {
            // The block closes this database object before the command line opens the same file.
            RepeaterDatabase file(cli.databasePath());
            // Takes the row by value and fills in callsign and position, so the calls below name
            // only the fields that matter to them. They are not in order of distance: K1ABC is
            // added first but expected seventh.
            const auto add = [&file](const QString& callsign, double lat, double lng,
                                     RepeaterBookMapRow row) {
                row.callsign = callsign;
                row.lat = lat;
                row.lng = lng;
                file.add(row);
            };
            add("K1ABC", 52.21, 5.26,
                {.frequency = "442.12500", .inputFreq = "447.12500", .pl = "100", .nearestCity = "Houten"});
            add("PI3UTR", 52.118, 5.1, {.frequency = "145.7250", .inputFreq = "145.1250", .pl = "88.5"});
            add("PI2NWG", 52.055, 5.1,
                {.frequency = "438.8250",
                 .inputFreq = "431.2250",
                 .pl = "77.0",
                 .tsq = "77.0",
                 .nearestCity = "Nieuwegein, Zuid"});
            // Gives an offset instead of an input frequency; 145.6125 - 0.600 makes the input
            // 145.0125 MHz.
            add("PI3ASD", 52.208, 5.1,
                {.frequency = "145.6125",
                 .offset = "-0.600",
                 .pl = "94.8",
                 .tsq = "123.0",
                 .nearestCity = "Bilthoven"});
            // The input is in another band, so this repeater needs --cross-band. Its empty city
            // gives a comment of distance and direction only.
            add("PI1SPL", 52.1, 5.23, {.frequency = "145.5000", .inputFreq = "435.0000", .nearestCity = ""});
            add("PI6SMP", 52.16, 5.2,
                {.frequency = "433.4500", .inputFreq = "433.4500", .pl = "D023", .nearestCity = "Zeist"});
            // Covers several cases at once: a name that is cut, CSQ meaning no tone, a shift up,
            // and a dash outside ASCII that must survive the trip through the file.
            add("PI3LONGCALL", 52.0, 4.9,
                {.frequency = "430.0375",
                 .inputFreq = "437.6375",
                 .pl = "CSQ",
                 .nearestCity = "Gouda – Noord"});
            add("PI4DEN", 52.2, 5.0, {.frequency = "145.7750", .inputFreq = "145.1750", .pl = "71.9"});
            // Neither of these goes into the file: one is off the air, the other has no FM.
            add("PI5OFF", 52.101, 5.1,
                {.frequency = "145.6500", .inputFreq = "145.0500", .operationalStatus = "No"});
            add("PI7DMR", 52.102, 5.1,
                {.frequency = "439.5000", .inputFreq = "431.9000", .fmAnalog = "No", .dmr = "Yes"});
            file.add(RadioIdMapRow{.callsign = "PI1DMR",
                                   .lat = 52.103,
                                   .lng = 5.1,
                                   .frequency = "439.4000",
                                   .offset = "-7.600"});
        }
        const QString csvPath = cli.filePath("near.csv");
        const CliRun run = cli.run({"channels", "--near", "52.1, 5.1", "--radius", "30", "--format", "chirp",
                                    "--cross-band", "--out", csvPath});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("8 repeaters written to " + csvPath.toUtf8() + "\n"));
        // The two DMR repeaters are not in the left-out count; only the one off the air is.
        QCOMPARE(run.err, QByteArray("8 repeaters within 30 km of 52.1, 5.1; left out: 1 off the air\n"));
        // Without --cross-band the repeater that listens on 70 cm is left out, and said so.
        const CliRun sameBand =
            cli.run({"channels", "--near", "52.1, 5.1", "--radius", "30", "--format", "chirp"});
        QCOMPARE(sameBand.exitCode, 0);
        QVERIFY(!sameBand.out.contains("PI1SPL"));
        QCOMPARE(
            sameBand.err,
            QByteArray("7 repeaters within 30 km of 52.1, 5.1; left out: 1 off the air, 1 cross-band\n"));

        // What the driver should report for a memory, with frequencies and offsets in Hz. For a
        // split memory the offset is the full input frequency.
        struct Expected {
            QString name;
            qint64 freq;
            QString duplex;
            qint64 offset;
            QString tmode;
            double rtone;
            double ctone;
            double step;
            QString comment;
        };
        // Nearest first, the order in which the file numbers its memories.
        const QList<Expected> expected{
            {"PI3UTR", 145'725'000, "-", 600'000, "Tone", 88.5, 88.5, 5.0, "Utrecht 2 km N"},
            {"PI2NWG", 438'825'000, "-", 7'600'000, "TSQL", 77.0, 77.0, 5.0, "Nieuwegein, Zuid 5 km S"},
            {"PI1SPL", 145'500'000, "split", 435'000'000, "", 88.5, 88.5, 5.0, "9 km E"},
            {"PI6SMP", 433'450'000, "", 0, "DTCS", 88.5, 88.5, 5.0, "Zeist 10 km NE"},
            {"PI3ASD", 145'612'500, "-", 600'000, "Tone", 94.8, 88.5, 12.5,
             "Bilthoven 12 km N, down tone 123.0 Hz"},
            {"PI4DEN", 145'775'000, "-", 600'000, "Tone", 71.9, 88.5, 5.0, "Utrecht 13 km NW"},
            {"K1ABC", 442'125'000, "+", 5'000'000, "Tone", 100.0, 88.5, 5.0, "Houten 16 km NE"},
            {"PI3LONGC", 430'037'500, "+", 7'600'000, "", 88.5, 88.5, 12.5, "Gouda – Noord 18 km SW"},
        };
        const QList<QJsonObject> memories = chirpMemories(csvPath);
        // Must come before the loop and the look at memories[3] below, since both index by
        // position.
        QCOMPARE(memories.size(), expected.size());
        for (qsizetype i = 0; i < memories.size(); ++i) {
            const QJsonObject& memory = memories[i];
            const Expected& row = expected[i];
            // Tells which memory failed, as the values alone would not.
            const QByteArray where = "memory " + QByteArray::number(i + 1);
            QVERIFY2(memory["number"].toInt() == i + 1, where);
            QCOMPARE(memory["name"].toString(), row.name);
            QVERIFY2(memory["freq"].toInteger() == row.freq, where);
            QCOMPARE(memory["duplex"].toString(), row.duplex);
            QVERIFY2(memory["offset"].toInteger() == row.offset, where);
            QCOMPARE(memory["tmode"].toString(), row.tmode);
            QCOMPARE(memory["rtone"].toDouble(), row.rtone);
            QCOMPARE(memory["ctone"].toDouble(), row.ctone);
            QCOMPARE(memory["mode"].toString(), "FM");
            QCOMPARE(memory["tuning_step"].toDouble(), row.step);
            QCOMPARE(memory["comment"].toString(), row.comment);
        }

        // The DCS code of the tone column, not carrier squelch.
        QCOMPARE(memories[3]["dtcs"].toInt(), 23);
        QCOMPARE(memories[3]["dtcs_polarity"].toString(), "NN");

        // Without --out the same file goes to stdout.
        const CliRun toStdout = cli.run(
            {"channels", "--near", "52.1, 5.1", "--radius", "30", "--format", "chirp", "--cross-band"});
        QCOMPARE(toStdout.exitCode, 0);
        // Byte for byte, so line ends and the non-ASCII place must come out alike both ways.
        QCOMPARE(toStdout.out, readFile(csvPath));
    }
};

QTEST_GUILESS_MAIN(TestChirpCsv)
#include "tst_chirp_csv.moc"
