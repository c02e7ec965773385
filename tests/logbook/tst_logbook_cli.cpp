/*
 * Runs the vornalix-cli program as a separate process and checks its logbook commands by exit
 * code, standard output, standard error and the files they leave behind. Nothing is kept in memory
 * between runs: QSOs pass from one command to the next through a data directory inside a temporary
 * directory that is new for each test function and data row. Most tests add or import QSOs, read
 * them back as JSON lines, then export and parse the result, in part with Node scripts built on
 * other ADIF implementations. Exit codes follow one scheme throughout: 0 for done, 1 for a failed
 * operation and 2 for wrong usage.
 */
#include "adif_reader.h"
#include "support/cli_runner.h"
#include "support/device_targets.h"
#include "support/test_files.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A complete add that the command accepts, kept as option and value pairs. Tests copy it and swap
// one element found with indexOf, which matches whole elements and takes the first hit, so a value
// used for such a search must not occur earlier in the list. The comment holds non-ASCII letters,
// a comma and double quotes on purpose: they exercise UTF-8 handling and CSV quoting.
const QStringList kValidAdd = {
    "logbook",    "add",  "--callsign",    "PA3XYZ", "--date",    "2024-03-05",    "--time",      "09:15",
    "--band",     "2m",   "--mode",        "FT4",    "--power",   "0.5W",          "--frequency", "144.174",
    "--operator", "Anna", "--grid-square", "JO22",   "--comment", "Grüße, \"QRP\""};

} // namespace

// Test slots share only m_dir and the helpers above the slots. Since each command is a process of
// its own, a QSO that shows up in a later run was really stored on disk.
class TestLogbookCli : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // The directory is only named here, not created, so the first command of a test starts without
    // one. Files that tests write themselves go beside it in m_dir, never into it.
    QString dataDir() const { return m_dir->filePath("data"); }

    // Runs one command against this test's own logbook. Call the CLI through this helper unless a
    // test needs a second logbook, as without --data-dir the run would not be tied to the
    // temporary directory.
    CliRun cli(const QStringList& arguments)
    {
        // --data-dir is a global option and stands before the subcommand, in the order the usage
        // text of the program gives.
        return runCli(VORNALIX_CLI_PATH, QStringList{"--data-dir", dataDir()} + arguments);
    }

    // Reads the logbook back through "logbook list", which prints one JSON object per line, in the
    // order printed: newest date and time first. The result is empty both for an empty logbook and
    // when the command exits with an error, so callers that expect rows check the size or a value.
    QList<QJsonObject> listed()
    {
        const CliRun run = cli({"logbook", "list"});
        if (run.exitCode != 0)
            return {};
        QList<QJsonObject> rows;
        // The output ends with a line end, so split leaves an empty last part; it must be skipped
        // or it would count as an extra, empty row.
        for (const QByteArray& line : run.out.split('\n')) {
            if (!line.isEmpty())
                rows << QJsonDocument::fromJson(line).object();
        }
        return rows;
    }

    // One record with the given fields through import, the stored QSO as listed, and the export as
    // other people's readers take it; empty when a step fails.
    struct RoundTrip {
        // The listed row, its id included, with the program's own key names such as "mode" and
        // "power".
        QJsonObject stored;
        // The record as the outside reader printed it, keyed by ADIF field names. It stays empty
        // while stored is filled when only the reader fails, which tells a bad export from a bad
        // import.
        QJsonObject exported;
    };
    // Builds a one-record ADIF file, imports it, lists it, exports it to out.adi and has the Node
    // script parse that export. It works only on an empty logbook, because it insists on exactly
    // one listed row; call it once per test or data row. A caller may go on using out.adi
    // afterwards.
    RoundTrip roundTrip(const QList<std::pair<QByteArray, QByteArray>>& extraFields)
    {
        // The header is empty: the record starts right after the end-of-header tag.
        QByteArray adi = "<EOH>\n";
        // The four fixed fields say who, when and where on the bands; MODE is left to the caller,
        // so extraFields has to bring it.
        const QList<std::pair<QByteArray, QByteArray>> fields =
            QList<std::pair<QByteArray, QByteArray>>{
                {"CALL", "DL1ABC"}, {"QSO_DATE", "20250305"}, {"TIME_ON", "1207"}, {"BAND", "20m"}} +
            extraFields;
        // An ADIF length counts bytes, and size() of a QByteArray gives just that. CALL becomes
        // "<CALL:6>DL1ABC"; the line end after it lies outside the counted value.
        for (const auto& [name, value] : fields)
            adi += "<" + name + ":" + QByteArray::number(value.size()) + ">" + value + "\n";
        adi += "<EOR>\n";
        const QString in = m_dir->filePath("in.adi");
        const QString out = m_dir->filePath("out.adi");
        if (!writeFile(in, adi) || cli({"logbook", "import", in}).exitCode != 0)
            return {};
        // One row is the proof that the import took the record. None or several ends the trip with
        // both objects empty, and the caller's comparison then fails.
        const QList<QJsonObject> rows = listed();
        if (rows.size() != 1 || cli({"logbook", "export", "adif", "--out", out}).exitCode != 0)
            return {};
        // The reader is a script run by Node, independent of the program's own ADIF code, so a
        // mistake made alike in writing and reading would still be noticed.
        const CliRun read = runCli(VORNALIX_NODE_PATH, {VORNALIX_OUTSIDE_ADIF_READER, out});
        if (read.exitCode != 0) {
            // The QVERIFY family returns without a value and cannot be used in a function that
            // returns a RoundTrip, so the reader's message goes to the test log. The "%s" keeps
            // percent signs in that message from being taken as a format.
            qWarning("%s", read.err.constData());
            return {rows[0], {}};
        }
        // A single record is printed, so the whole output parses as one object; the line end after
        // it is just white space to JSON.
        return {rows[0], QJsonDocument::fromJson(read.out).object()};
    }

private slots:
    // Qt Test calls this before each test function and, in data-driven tests, before each row.
    // Assigning the new directory destroys the previous QTemporaryDir, which removes its files, so
    // no QSO or export carries over and ids start again at 1.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void addThenListNewestFirst()
    {
        // Listing comes first on purpose: no command has yet written to the data directory.
        QVERIFY(listed().isEmpty());
        // The samples are two QSOs and take ids 1 and 2, which is why the add that follows must
        // report id 3.
        const CliRun samples = cli({"logbook", "samples"});
        QCOMPARE(samples.exitCode, 0);
        const CliRun add = cli(kValidAdd);
        QCOMPARE(add.exitCode, 0);
        QCOMPARE(add.out, QByteArray("QSO saved with id 3\n"));

        // The first line is compared as raw bytes, not as parsed JSON: QJsonObject keeps its keys
        // sorted and would hide a change in the column order.
        const CliRun list = cli({"logbook", "list"});
        const QList<QByteArray> lines = list.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 3);
        // Keys in column order, absent values as null.
        QCOMPARE(
            lines[0],
            QByteArray("{\"id\":2,\"callsign\":\"DK2VNX\",\"date\":\"2024-12-06\",\"time\":\"15:00\","
                       "\"band\":\"40m\",\"mode\":\"CW\",\"frequency\":\"7.050\",\"power\":\"50W\","
                       "\"operator\":\"Operator2\",\"gridSquare\":\"JN51\",\"comment\":\"Sample QSO 2\"}"));
        // The QSO added last is listed last, because the order goes by date and time and not by
        // id: March 2024 is older than both samples.
        const QJsonObject added = QJsonDocument::fromJson(lines[2]).object();
        QCOMPARE(added.value("callsign").toString(), QString("PA3XYZ"));
        QCOMPARE(added.value("comment").toString(), QString("Grüße, \"QRP\""));
        QCOMPARE(added.value("gridSquare").toString(), QString("JO22"));
        QCOMPARE(added.value("id").toInt(), 3);
    }

    // Blanks around a text are dropped, but its letters stay as typed: "  pa3xyz " is stored as
    // "pa3xyz", not in capitals.
    void addTrimsTextsLikeTheForm()
    {
        QStringList args = kValidAdd;
        args[args.indexOf("PA3XYZ")] = "  pa3xyz ";
        QCOMPARE(cli(args).exitCode, 0);
        // value(0) gives an empty object for an empty list, where operator[] would stop the
        // program; a missing row then shows as an ordinary failed comparison.
        QCOMPARE(listed().value(0).value("callsign").toString(), QString("pa3xyz"));
    }

    // One run must report all problems together, each under the option it belongs to, instead of
    // stopping at the first. Callsign and mode are the two valid values here; everything else is
    // missing or malformed.
    void addNamesEveryProblem()
    {
        // "2024-3-5" is a real day but lacks the leading zeros of YYYY-MM-DD, and 21m is well
        // formed but not in the band list. So a wrong form and an unknown choice are both covered,
        // next to options left out altogether.
        const CliRun run = cli({"logbook", "add", "--callsign", "PA3XYZ", "--band", "21m", "--date",
                                "2024-3-5", "--mode", "SSB"});
        QCOMPARE(run.exitCode, 2);
        const QString err = QString::fromUtf8(run.err);
        // Only parts of the message are looked for. The band entry, for instance, ends after 80m,
        // so more bands can be added to the list without touching this test.
        for (const char* expected :
             {"--date: Date '2024-3-5' is not a date as YYYY-MM-DD", "--time: Please select a time",
              "--band: Unknown band '21m'; one of: 160m, 80m", "--power: Please select Power",
              "--frequency: Please enter Frequency", "--operator: Please enter Operator",
              "--grid-square: Please enter Grid Square", "--comment: Please enter Comment", "usage: "})
            QVERIFY2(err.contains(QString::fromUtf8(expected)), qPrintable(err));
        // The colon matters: it marks a problem report, whereas the bare option name may also
        // appear in the usage text printed with the errors.
        QVERIFY(!err.contains("--callsign:"));
        QVERIFY(!err.contains("--mode:"));
        // Two valid values are not enough to store anything: an add is taken whole or not at all.
        QVERIFY(listed().isEmpty());
    }

    // Stored trimmed, so checked trimmed: blanks alone are no callsign (nor any other text).
    void addRefusesTextOfBlanksOnly()
    {
        // The values are reached as the element after their option, which works whatever kValidAdd
        // holds there. A tab counts as a blank too, hence the mixed comment value.
        QStringList arguments = kValidAdd;
        arguments[arguments.indexOf("--callsign") + 1] = "   ";
        arguments[arguments.indexOf("--comment") + 1] = "\t ";
        const CliRun run = cli(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains("--callsign: Please enter Callsign"), run.err.constData());
        QVERIFY2(run.err.contains("--comment: Please enter Comment"), run.err.constData());
        QVERIFY(listed().isEmpty());
    }

    // Covers both places an export can go: ADIF without --out into the data directory, CSV with
    // --out to a chosen path. The same QSO is then checked in both formats.
    void exportWritesTheDefaultFiles()
    {
        QCOMPARE(cli({"logbook", "samples"}).exitCode, 0);
        QCOMPARE(cli(kValidAdd).exitCode, 0);

        const CliRun adif = cli({"logbook", "export", "adif"});
        QCOMPARE(adif.exitCode, 0);
        // Without --out the file gets a fixed name inside the data directory, and the command
        // prints the full path, so the expected text is built from the same path.
        const QString adifPath = QDir(dataDir()).filePath("logbook_export.adi");
        QCOMPARE(adif.out, ("Log exported to: " + adifPath + "\n").toUtf8());
        // Parsed with the reader declared in adif_reader.h; its error text is checked before any
        // record is touched, so that a parse failure shows its reason.
        const AdifFile read = readAdif(readFile(adifPath));
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.records.size(), 3);
        // Newest first: the sample at 15:00, the one at 14:00, then March.
        QCOMPARE(read.records[0].values.value("TIME_ON"), QString("1500"));
        // Index 2 is the QSO of March, the oldest of the three.
        const AdifRecord& added = read.records[2];
        QCOMPARE(added.values.value("QSO_DATE"), QString("20240305"));
        QCOMPARE(added.values.value("TIME_ON"), QString("0915"));
        // FT4 is a choice of its own in the program, but ADIF files it as a submode of MFSK, so
        // one stored value turns into two fields. Likewise "0.5W" loses its unit, since TX_PWR is
        // a plain number of watts.
        QCOMPARE(added.values.value("MODE"), QString("MFSK"));
        QCOMPARE(added.values.value("SUBMODE"), QString("FT4"));
        QCOMPARE(added.values.value("TX_PWR"), QString("0.5"));
        QCOMPARE(added.values.value("COMMENT"), QString("Grüße, \"QRP\""));

        // The folder "elsewhere" does not exist yet, so this also requires the export to create
        // missing parent directories.
        const QString csvPath = m_dir->filePath("elsewhere/log.csv");
        const CliRun csv = cli({"logbook", "export", "csv", "--out", csvPath});
        QCOMPARE(csv.exitCode, 0);
        const QList<QByteArray> lines = readFile(csvPath).split('\n');
        QCOMPARE(lines.size(), 5); // header, three rows, and the empty rest after the last line end
        // Index 3 is the third data row after the header. The comment contains a comma and quotes,
        // so CSV wraps it in quotes and doubles those inside. The literal is broken after \x9f
        // because a hex escape takes in all hex digits that follow, and the "e" of "Grüße" is one.
        QCOMPARE(lines[3],
                 QByteArray("PA3XYZ,2024-03-05,09:15,2m,FT4,144.174,0.5W,Anna,JO22,\"Gr\xc3\xbc\xc3\x9f"
                            "e, \"\"QRP\"\"\""));
        QVERIFY(lines[4].isEmpty());
    }

    // Other people's readers must take the file whole: every mode of the form (each written as an
    // ADIF mode, with its submode where ADIF has one) and free text in UTF-8.
    void exportIsReadWholeByOutsideReaders()
    {
        // One mode of the form and what an outside reader should find for it. appMode has a
        // default so that rows without an app-specific field can leave it out.
        struct Written {
            QString mode;
            QString adifMode;
            QString adifSubmode;
            QString appMode = {};
        };
        // Three kinds of mapping are covered: the same name (CW), a mode with a submode (PSK31 to
        // PSK and PSK31), and another ADIF name (PACTOR to PAC). Winlink goes out as PKT, which
        // alone would not say Winlink, so its own name travels in APP_VORNALIX_MODE.
        const QList<Written> modes = {
            {"CW", "CW", ""},
            {"SSB", "SSB", ""},
            {"FM", "FM", ""},
            {"AM", "AM", ""},
            {"RTTY", "RTTY", ""},
            {"PSK31", "PSK", "PSK31"},
            {"FT8", "FT8", ""},
            {"FT4", "MFSK", "FT4"},
            {"JT65", "JT65", ""},
            {"SSTV", "SSTV", ""},
            {"Digital Voice", "DIGITALVOICE", ""},
            {"PACTOR", "PAC", ""},
            {"Winlink", "PKT", "", "Winlink"},
        };
        // Chosen to upset readers and wrong lengths: letters of two bytes in UTF-8, a dash of
        // three, an emoji of four, and "<73>", which looks like a tag. If the export counted
        // characters instead of bytes, the reader would cut the comment short.
        const QString comment = "Grüße aus Łódź — <73> \U0001F4FB";
        for (qsizetype i = 0; i < modes.size(); ++i) {
            // Each QSO gets an hour of its own, so the listing order is fully determined. Thirteen
            // modes use 10 to 22; the scheme holds for at most fourteen, since the next hour after
            // 23 would not be a time.
            const QString hour = QString::number(10 + i);
            // The callsigns run from SP0OK to SP12OK, so each exported record can be traced back
            // to its entry in modes.
            const CliRun added =
                cli({"logbook",    "add",        "--callsign",    "SP" + QString::number(i) + "OK",
                     "--date",     "2025-03-05", "--time",        hour + ":07",
                     "--band",     "20m",        "--mode",        modes[i].mode,
                     "--power",    "100W",       "--frequency",   "14.070",
                     "--operator", "Jörg",       "--grid-square", "JO91",
                     "--comment",  comment});
            QVERIFY2(added.exitCode == 0, added.err.constData());
        }
        const QString path = m_dir->filePath("all_modes.adi");
        QCOMPARE(cli({"logbook", "export", "adif", "--out", path}).exitCode, 0);

        const CliRun read = runCli(VORNALIX_NODE_PATH, {VORNALIX_OUTSIDE_ADIF_READER, path});
        QVERIFY2(read.exitCode == 0, read.err.constData());
        // The script prints one JSON object per record and ends each with a line end. Taking off
        // the empty last part checks that ending and leaves one line per record.
        QList<QByteArray> lines = read.out.split('\n');
        QCOMPARE(lines.takeLast(), QByteArray());
        QCOMPARE(lines.size(), modes.size());
        for (qsizetype row = 0; row < lines.size(); ++row) {
            // Newest first: the last one added comes first.
            const qsizetype i = modes.size() - 1 - row;
            // The index is mirrored: row 0 is entry 12, Winlink at 22:07, and the last row is
            // entry 0, CW at 10:07.
            const QJsonObject record = QJsonDocument::fromJson(lines[row]).object();
            QCOMPARE(record.value("CALL").toString(), "SP" + QString::number(i) + "OK");
            QCOMPARE(record.value("QSO_DATE").toString(), QString("20250305"));
            QCOMPARE(record.value("TIME_ON").toString(), QString::number(10 + i) + "07");
            // A field missing from the record reads as an empty string, so the empty expectations
            // in modes mean that the field is absent or empty.
            QCOMPARE(record.value("MODE").toString(), modes[i].adifMode);
            QCOMPARE(record.value("SUBMODE").toString(), modes[i].adifSubmode);
            QCOMPARE(record.value("APP_VORNALIX_MODE").toString(), modes[i].appMode);
            QCOMPARE(record.value("OPERATOR").toString(), QString("Jörg"));
            QCOMPARE(record.value("COMMENT").toString(), comment);
        }
    }

    // Every mode of ADIF, a few submodes of each, the import-only modes and the app's own choices:
    // the stored mode is the app's choice or both names as read, and the export gives back what was
    // read, an import-only mode in the form ADIF writes it today.
    void adifModesComeBackExactly_data()
    {
        // The first two columns are what the file to import says, the third is the mode as listed,
        // and the last two are what the export must say. An empty string stands for no submode.
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QByteArray>("submode");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("adifMode");
        QTest::addColumn<QString>("adifSubmode");
        // Qt Test turns a plain literal into a QString, so the two byte columns need QByteArray
        // spelled out; a bare literal there would not match the column type.
        QTest::newRow("AM") << QByteArray("AM") << QByteArray("") << "AM"
                            << "AM"
                            << "";
        QTest::newRow("ARDOP") << QByteArray("ARDOP") << QByteArray("") << "ARDOP"
                               << "ARDOP"
                               << "";
        QTest::newRow("ATV") << QByteArray("ATV") << QByteArray("") << "ATV"
                             << "ATV"
                             << "";
        QTest::newRow("CHIP") << QByteArray("CHIP") << QByteArray("") << "CHIP"
                              << "CHIP"
                              << "";
        QTest::newRow("CLO") << QByteArray("CLO") << QByteArray("") << "CLO"
                             << "CLO"
                             << "";
        QTest::newRow("CONTESTI") << QByteArray("CONTESTI") << QByteArray("") << "CONTESTI"
                                  << "CONTESTI"
                                  << "";
        QTest::newRow("CW") << QByteArray("CW") << QByteArray("") << "CW"
                            << "CW"
                            << "";
        // The stored name differs from the ADIF one, because DIGITALVOICE alone is the program's
        // choice "Digital Voice".
        QTest::newRow("DIGITALVOICE") << QByteArray("DIGITALVOICE") << QByteArray("") << "Digital Voice"
                                      << "DIGITALVOICE"
                                      << "";
        // With a submode the choice "Digital Voice" would lose information, so both ADIF names are
        // kept, joined by " / ".
        QTest::newRow("DIGITALVOICE / DMR")
            << QByteArray("DIGITALVOICE") << QByteArray("DMR") << "DIGITALVOICE / DMR"
            << "DIGITALVOICE"
            << "DMR";
        QTest::newRow("DIGITALVOICE / FREEDV")
            << QByteArray("DIGITALVOICE") << QByteArray("FREEDV") << "DIGITALVOICE / FREEDV"
            << "DIGITALVOICE"
            << "FREEDV";
        QTest::newRow("DIGITALVOICE / M17")
            << QByteArray("DIGITALVOICE") << QByteArray("M17") << "DIGITALVOICE / M17"
            << "DIGITALVOICE"
            << "M17";
        QTest::newRow("DOMINO") << QByteArray("DOMINO") << QByteArray("") << "DOMINO"
                                << "DOMINO"
                                << "";
        QTest::newRow("DOMINO / DOM-M") << QByteArray("DOMINO") << QByteArray("DOM-M") << "DOMINO / DOM-M"
                                        << "DOMINO"
                                        << "DOM-M";
        QTest::newRow("DOMINO / DOM11") << QByteArray("DOMINO") << QByteArray("DOM11") << "DOMINO / DOM11"
                                        << "DOMINO"
                                        << "DOM11";
        QTest::newRow("DYNAMIC") << QByteArray("DYNAMIC") << QByteArray("") << "DYNAMIC"
                                 << "DYNAMIC"
                                 << "";
        // A submode may contain blanks, so the stored text must not be taken apart at single
        // blanks.
        QTest::newRow("DYNAMIC / VARA HF")
            << QByteArray("DYNAMIC") << QByteArray("VARA HF") << "DYNAMIC / VARA HF"
            << "DYNAMIC"
            << "VARA HF";
        QTest::newRow("DYNAMIC / VARA FM 1200")
            << QByteArray("DYNAMIC") << QByteArray("VARA FM 1200") << "DYNAMIC / VARA FM 1200"
            << "DYNAMIC"
            << "VARA FM 1200";
        QTest::newRow("DYNAMIC / VARA FM 9600")
            << QByteArray("DYNAMIC") << QByteArray("VARA FM 9600") << "DYNAMIC / VARA FM 9600"
            << "DYNAMIC"
            << "VARA FM 9600";
        QTest::newRow("FAX") << QByteArray("FAX") << QByteArray("") << "FAX"
                             << "FAX"
                             << "";
        QTest::newRow("FM") << QByteArray("FM") << QByteArray("") << "FM"
                            << "FM"
                            << "";
        QTest::newRow("FSK") << QByteArray("FSK") << QByteArray("") << "FSK"
                             << "FSK"
                             << "";
        // The SCAMP submodes are spread over two modes: these two belong to FSK, while the
        // SCAMP_OO ones further down belong to MTONE. The mode cannot be told from the family
        // name.
        QTest::newRow("FSK / SCAMP_FAST")
            << QByteArray("FSK") << QByteArray("SCAMP_FAST") << "FSK / SCAMP_FAST"
            << "FSK"
            << "SCAMP_FAST";
        QTest::newRow("FSK / SCAMP_SLOW")
            << QByteArray("FSK") << QByteArray("SCAMP_SLOW") << "FSK / SCAMP_SLOW"
            << "FSK"
            << "SCAMP_SLOW";
        // A mode of its own although its name starts like FSK; it must not be read as FSK with a
        // submode.
        QTest::newRow("FSK441") << QByteArray("FSK441") << QByteArray("") << "FSK441"
                                << "FSK441"
                                << "";
        QTest::newRow("FT8") << QByteArray("FT8") << QByteArray("") << "FT8"
                             << "FT8"
                             << "";
        QTest::newRow("HELL") << QByteArray("HELL") << QByteArray("") << "HELL"
                              << "HELL"
                              << "";
        QTest::newRow("HELL / FSKH105") << QByteArray("HELL") << QByteArray("FSKH105") << "HELL / FSKH105"
                                        << "HELL"
                                        << "FSKH105";
        QTest::newRow("HELL / FSKH245") << QByteArray("HELL") << QByteArray("FSKH245") << "HELL / FSKH245"
                                        << "HELL"
                                        << "FSKH245";
        QTest::newRow("ISCAT") << QByteArray("ISCAT") << QByteArray("") << "ISCAT"
                               << "ISCAT"
                               << "";
        QTest::newRow("ISCAT / ISCAT-A") << QByteArray("ISCAT") << QByteArray("ISCAT-A") << "ISCAT / ISCAT-A"
                                         << "ISCAT"
                                         << "ISCAT-A";
        QTest::newRow("ISCAT / ISCAT-B") << QByteArray("ISCAT") << QByteArray("ISCAT-B") << "ISCAT / ISCAT-B"
                                         << "ISCAT"
                                         << "ISCAT-B";
        QTest::newRow("JT4") << QByteArray("JT4") << QByteArray("") << "JT4"
                             << "JT4"
                             << "";
        QTest::newRow("JT44") << QByteArray("JT44") << QByteArray("") << "JT44"
                              << "JT44"
                              << "";
        QTest::newRow("JT65") << QByteArray("JT65") << QByteArray("") << "JT65"
                              << "JT65"
                              << "";
        QTest::newRow("JT65 / JT65B2") << QByteArray("JT65") << QByteArray("JT65B2") << "JT65 / JT65B2"
                                       << "JT65"
                                       << "JT65B2";
        QTest::newRow("JT65 / JT65C2") << QByteArray("JT65") << QByteArray("JT65C2") << "JT65 / JT65C2"
                                       << "JT65"
                                       << "JT65C2";
        QTest::newRow("JT6M") << QByteArray("JT6M") << QByteArray("") << "JT6M"
                              << "JT6M"
                              << "";
        QTest::newRow("JT9") << QByteArray("JT9") << QByteArray("") << "JT9"
                             << "JT9"
                             << "";
        // Together with the next two rows this needs whole-name matching: JT9-1 is the beginning
        // of JT9-10, and JT9H FAST has a blank inside.
        QTest::newRow("JT9 / JT9H FAST") << QByteArray("JT9") << QByteArray("JT9H FAST") << "JT9 / JT9H FAST"
                                         << "JT9"
                                         << "JT9H FAST";
        QTest::newRow("JT9 / JT9-1") << QByteArray("JT9") << QByteArray("JT9-1") << "JT9 / JT9-1"
                                     << "JT9"
                                     << "JT9-1";
        QTest::newRow("JT9 / JT9-10") << QByteArray("JT9") << QByteArray("JT9-10") << "JT9 / JT9-10"
                                      << "JT9"
                                      << "JT9-10";
        // MFSK without a submode stays MFSK; only the submode makes it FT4.
        QTest::newRow("MFSK") << QByteArray("MFSK") << QByteArray("") << "MFSK"
                              << "MFSK"
                              << "";
        QTest::newRow("MFSK / FST4") << QByteArray("MFSK") << QByteArray("FST4") << "MFSK / FST4"
                                     << "MFSK"
                                     << "FST4";
        // The pair equals one of the program's choices, so the short name FT4 is stored instead of
        // "MFSK / FT4", and the export splits it again.
        QTest::newRow("MFSK / FT4") << QByteArray("MFSK") << QByteArray("FT4") << "FT4"
                                    << "MFSK"
                                    << "FT4";
        QTest::newRow("MFSK / JS8") << QByteArray("MFSK") << QByteArray("JS8") << "MFSK / JS8"
                                    << "MFSK"
                                    << "JS8";
        QTest::newRow("MFSK / Q65") << QByteArray("MFSK") << QByteArray("Q65") << "MFSK / Q65"
                                    << "MFSK"
                                    << "Q65";
        QTest::newRow("MFSK / FSQCALL") << QByteArray("MFSK") << QByteArray("FSQCALL") << "MFSK / FSQCALL"
                                        << "MFSK"
                                        << "FSQCALL";
        // Differs from FST4 by one letter at the end, so a comparison of beginnings would merge
        // the two.
        QTest::newRow("MFSK / FST4W") << QByteArray("MFSK") << QByteArray("FST4W") << "MFSK / FST4W"
                                      << "MFSK"
                                      << "FST4W";
        QTest::newRow("MSK144") << QByteArray("MSK144") << QByteArray("") << "MSK144"
                                << "MSK144"
                                << "";
        QTest::newRow("MT63") << QByteArray("MT63") << QByteArray("") << "MT63"
                              << "MT63"
                              << "";
        QTest::newRow("MTONE") << QByteArray("MTONE") << QByteArray("") << "MTONE"
                               << "MTONE"
                               << "";
        QTest::newRow("MTONE / SCAMP_OO")
            << QByteArray("MTONE") << QByteArray("SCAMP_OO") << "MTONE / SCAMP_OO"
            << "MTONE"
            << "SCAMP_OO";
        QTest::newRow("MTONE / SCAMP_OO_SLW")
            << QByteArray("MTONE") << QByteArray("SCAMP_OO_SLW") << "MTONE / SCAMP_OO_SLW"
            << "MTONE"
            << "SCAMP_OO_SLW";
        QTest::newRow("OLIVIA") << QByteArray("OLIVIA") << QByteArray("") << "OLIVIA"
                                << "OLIVIA"
                                << "";
        // This submode has a slash of its own. The stored separator is the slash with blanks
        // around it, which keeps "OLIVIA / OLIVIA 8/250" separable into its two names.
        QTest::newRow("OLIVIA / OLIVIA 8/250")
            << QByteArray("OLIVIA") << QByteArray("OLIVIA 8/250") << "OLIVIA / OLIVIA 8/250"
            << "OLIVIA"
            << "OLIVIA 8/250";
        QTest::newRow("OLIVIA / OLIVIA 16/1000")
            << QByteArray("OLIVIA") << QByteArray("OLIVIA 16/1000") << "OLIVIA / OLIVIA 16/1000"
            << "OLIVIA"
            << "OLIVIA 16/1000";
        QTest::newRow("OLIVIA / OLIVIA 16/500")
            << QByteArray("OLIVIA") << QByteArray("OLIVIA 16/500") << "OLIVIA / OLIVIA 16/500"
            << "OLIVIA"
            << "OLIVIA 16/500";
        QTest::newRow("OPERA") << QByteArray("OPERA") << QByteArray("") << "OPERA"
                               << "OPERA"
                               << "";
        QTest::newRow("OPERA / OPERA-BEACON")
            << QByteArray("OPERA") << QByteArray("OPERA-BEACON") << "OPERA / OPERA-BEACON"
            << "OPERA"
            << "OPERA-BEACON";
        QTest::newRow("OPERA / OPERA-QSO")
            << QByteArray("OPERA") << QByteArray("OPERA-QSO") << "OPERA / OPERA-QSO"
            << "OPERA"
            << "OPERA-QSO";
        // PAC alone is the choice PACTOR, while PAC4 in the next row has no choice and is kept as
        // both names.
        QTest::newRow("PAC") << QByteArray("PAC") << QByteArray("") << "PACTOR"
                             << "PAC"
                             << "";
        QTest::newRow("PAC / PAC4") << QByteArray("PAC") << QByteArray("PAC4") << "PAC / PAC4"
                                    << "PAC"
                                    << "PAC4";
        QTest::newRow("PAX") << QByteArray("PAX") << QByteArray("") << "PAX"
                             << "PAX"
                             << "";
        // Stays PKT on import. Winlink is exported as PKT as well, but only the additional
        // APP_VORNALIX_MODE field makes it Winlink.
        QTest::newRow("PKT") << QByteArray("PKT") << QByteArray("") << "PKT"
                             << "PKT"
                             << "";
        QTest::newRow("PSK") << QByteArray("PSK") << QByteArray("") << "PSK"
                             << "PSK"
                             << "";
        QTest::newRow("PSK / PSK31") << QByteArray("PSK") << QByteArray("PSK31") << "PSK31"
                                     << "PSK"
                                     << "PSK31";
        QTest::newRow("PSK / 8PSK1000") << QByteArray("PSK") << QByteArray("8PSK1000") << "PSK / 8PSK1000"
                                        << "PSK"
                                        << "8PSK1000";
        QTest::newRow("PSK / 8PSK1000F") << QByteArray("PSK") << QByteArray("8PSK1000F") << "PSK / 8PSK1000F"
                                         << "PSK"
                                         << "8PSK1000F";
        // Another mode that merely starts like one with submodes: PSK2K is not a submode of PSK.
        QTest::newRow("PSK2K") << QByteArray("PSK2K") << QByteArray("") << "PSK2K"
                               << "PSK2K"
                               << "";
        QTest::newRow("Q15") << QByteArray("Q15") << QByteArray("") << "Q15"
                             << "Q15"
                             << "";
        QTest::newRow("QRA64") << QByteArray("QRA64") << QByteArray("") << "QRA64"
                               << "QRA64"
                               << "";
        QTest::newRow("QRA64 / QRA64A") << QByteArray("QRA64") << QByteArray("QRA64A") << "QRA64 / QRA64A"
                                        << "QRA64"
                                        << "QRA64A";
        QTest::newRow("QRA64 / QRA64B") << QByteArray("QRA64") << QByteArray("QRA64B") << "QRA64 / QRA64B"
                                        << "QRA64"
                                        << "QRA64B";
        QTest::newRow("ROS") << QByteArray("ROS") << QByteArray("") << "ROS"
                             << "ROS"
                             << "";
        QTest::newRow("ROS / ROS-EME") << QByteArray("ROS") << QByteArray("ROS-EME") << "ROS / ROS-EME"
                                       << "ROS"
                                       << "ROS-EME";
        QTest::newRow("ROS / ROS-HF") << QByteArray("ROS") << QByteArray("ROS-HF") << "ROS / ROS-HF"
                                      << "ROS"
                                      << "ROS-HF";
        QTest::newRow("RTTY") << QByteArray("RTTY") << QByteArray("") << "RTTY"
                              << "RTTY"
                              << "";
        QTest::newRow("RTTYM") << QByteArray("RTTYM") << QByteArray("") << "RTTYM"
                               << "RTTYM"
                               << "";
        QTest::newRow("SSB") << QByteArray("SSB") << QByteArray("") << "SSB"
                             << "SSB"
                             << "";
        // The exception to exact return: LSB and USB are both stored as plain SSB, so the sideband
        // is gone from the export and the expected submode is empty.
        QTest::newRow("SSB / LSB") << QByteArray("SSB") << QByteArray("LSB") << "SSB"
                                   << "SSB"
                                   << "";
        QTest::newRow("SSB / USB") << QByteArray("SSB") << QByteArray("USB") << "SSB"
                                   << "SSB"
                                   << "";
        QTest::newRow("SSTV") << QByteArray("SSTV") << QByteArray("") << "SSTV"
                              << "SSTV"
                              << "";
        QTest::newRow("T10") << QByteArray("T10") << QByteArray("") << "T10"
                             << "T10"
                             << "";
        QTest::newRow("THOR") << QByteArray("THOR") << QByteArray("") << "THOR"
                              << "THOR"
                              << "";
        QTest::newRow("THOR / THOR-M") << QByteArray("THOR") << QByteArray("THOR-M") << "THOR / THOR-M"
                                       << "THOR"
                                       << "THOR-M";
        QTest::newRow("THOR / THOR100") << QByteArray("THOR") << QByteArray("THOR100") << "THOR / THOR100"
                                        << "THOR"
                                        << "THOR100";
        QTest::newRow("THRB") << QByteArray("THRB") << QByteArray("") << "THRB"
                              << "THRB"
                              << "";
        QTest::newRow("THRB / THRBX1") << QByteArray("THRB") << QByteArray("THRBX1") << "THRB / THRBX1"
                                       << "THRB"
                                       << "THRBX1";
        QTest::newRow("THRB / THRBX2") << QByteArray("THRB") << QByteArray("THRBX2") << "THRB / THRBX2"
                                       << "THRB"
                                       << "THRBX2";
        QTest::newRow("TOR") << QByteArray("TOR") << QByteArray("") << "TOR"
                             << "TOR"
                             << "";
        QTest::newRow("TOR / NAVTEX") << QByteArray("TOR") << QByteArray("NAVTEX") << "TOR / NAVTEX"
                                      << "TOR"
                                      << "NAVTEX";
        QTest::newRow("TOR / SITORB") << QByteArray("TOR") << QByteArray("SITORB") << "TOR / SITORB"
                                      << "TOR"
                                      << "SITORB";
        QTest::newRow("V4") << QByteArray("V4") << QByteArray("") << "V4"
                            << "V4"
                            << "";
        QTest::newRow("VOI") << QByteArray("VOI") << QByteArray("") << "VOI"
                             << "VOI"
                             << "";
        QTest::newRow("WINMOR") << QByteArray("WINMOR") << QByteArray("") << "WINMOR"
                                << "WINMOR"
                                << "";
        QTest::newRow("WSPR") << QByteArray("WSPR") << QByteArray("") << "WSPR"
                              << "WSPR"
                              << "";
        // From here on the file names only an old mode, with no submode. The import files it as a
        // submode of today's mode, so MODE:AMTORFEC goes out as MODE TOR with SUBMODE AMTORFEC.
        QTest::newRow("AMTORFEC, import-only") << QByteArray("AMTORFEC") << QByteArray("") << "TOR / AMTORFEC"
                                               << "TOR"
                                               << "AMTORFEC";
        QTest::newRow("ASCI, import-only") << QByteArray("ASCI") << QByteArray("") << "RTTY / ASCI"
                                           << "RTTY"
                                           << "ASCI";
        QTest::newRow("C4FM, import-only") << QByteArray("C4FM") << QByteArray("") << "DIGITALVOICE / C4FM"
                                           << "DIGITALVOICE"
                                           << "C4FM";
        QTest::newRow("CHIP128, import-only") << QByteArray("CHIP128") << QByteArray("") << "CHIP / CHIP128"
                                              << "CHIP"
                                              << "CHIP128";
        QTest::newRow("CHIP64, import-only") << QByteArray("CHIP64") << QByteArray("") << "CHIP / CHIP64"
                                             << "CHIP"
                                             << "CHIP64";
        QTest::newRow("DOMINOF, import-only") << QByteArray("DOMINOF") << QByteArray("") << "DOMINO / DOMINOF"
                                              << "DOMINO"
                                              << "DOMINOF";
        QTest::newRow("DSTAR, import-only") << QByteArray("DSTAR") << QByteArray("") << "DIGITALVOICE / DSTAR"
                                            << "DIGITALVOICE"
                                            << "DSTAR";
        // The new mode does not follow from the beginning of the name: FMHELL goes to HELL, not
        // FM, and in the next row FSK31 goes to PSK, not FSK. These cases need a table, not a rule
        // on prefixes.
        QTest::newRow("FMHELL, import-only") << QByteArray("FMHELL") << QByteArray("") << "HELL / FMHELL"
                                             << "HELL"
                                             << "FMHELL";
        QTest::newRow("FSK31, import-only") << QByteArray("FSK31") << QByteArray("") << "PSK / FSK31"
                                            << "PSK"
                                            << "FSK31";
        QTest::newRow("GTOR, import-only") << QByteArray("GTOR") << QByteArray("") << "TOR / GTOR"
                                           << "TOR"
                                           << "GTOR";
        QTest::newRow("HELL80, import-only") << QByteArray("HELL80") << QByteArray("") << "HELL / HELL80"
                                             << "HELL"
                                             << "HELL80";
        QTest::newRow("HFSK, import-only") << QByteArray("HFSK") << QByteArray("") << "HELL / HFSK"
                                           << "HELL"
                                           << "HFSK";
        QTest::newRow("JT4A, import-only") << QByteArray("JT4A") << QByteArray("") << "JT4 / JT4A"
                                           << "JT4"
                                           << "JT4A";
        QTest::newRow("JT4B, import-only") << QByteArray("JT4B") << QByteArray("") << "JT4 / JT4B"
                                           << "JT4"
                                           << "JT4B";
        QTest::newRow("JT4C, import-only") << QByteArray("JT4C") << QByteArray("") << "JT4 / JT4C"
                                           << "JT4"
                                           << "JT4C";
        QTest::newRow("JT4D, import-only") << QByteArray("JT4D") << QByteArray("") << "JT4 / JT4D"
                                           << "JT4"
                                           << "JT4D";
        QTest::newRow("JT4E, import-only") << QByteArray("JT4E") << QByteArray("") << "JT4 / JT4E"
                                           << "JT4"
                                           << "JT4E";
        QTest::newRow("JT4F, import-only") << QByteArray("JT4F") << QByteArray("") << "JT4 / JT4F"
                                           << "JT4"
                                           << "JT4F";
        QTest::newRow("JT4G, import-only") << QByteArray("JT4G") << QByteArray("") << "JT4 / JT4G"
                                           << "JT4"
                                           << "JT4G";
        QTest::newRow("JT65A, import-only") << QByteArray("JT65A") << QByteArray("") << "JT65 / JT65A"
                                            << "JT65"
                                            << "JT65A";
        QTest::newRow("JT65B, import-only") << QByteArray("JT65B") << QByteArray("") << "JT65 / JT65B"
                                            << "JT65"
                                            << "JT65B";
        QTest::newRow("JT65C, import-only") << QByteArray("JT65C") << QByteArray("") << "JT65 / JT65C"
                                            << "JT65"
                                            << "JT65C";
        QTest::newRow("MFSK16, import-only") << QByteArray("MFSK16") << QByteArray("") << "MFSK / MFSK16"
                                             << "MFSK"
                                             << "MFSK16";
        QTest::newRow("MFSK8, import-only") << QByteArray("MFSK8") << QByteArray("") << "MFSK / MFSK8"
                                            << "MFSK"
                                            << "MFSK8";
        QTest::newRow("PAC2, import-only") << QByteArray("PAC2") << QByteArray("") << "PAC / PAC2"
                                           << "PAC"
                                           << "PAC2";
        QTest::newRow("PAC3, import-only") << QByteArray("PAC3") << QByteArray("") << "PAC / PAC3"
                                           << "PAC"
                                           << "PAC3";
        QTest::newRow("PAX2, import-only") << QByteArray("PAX2") << QByteArray("") << "PAX / PAX2"
                                           << "PAX"
                                           << "PAX2";
        // CW is otherwise seen without submodes; this is the row where it gains one, so the stored
        // mode is no longer the plain choice CW.
        QTest::newRow("PCW, import-only") << QByteArray("PCW") << QByteArray("") << "CW / PCW"
                                          << "CW"
                                          << "PCW";
        QTest::newRow("PSK10, import-only") << QByteArray("PSK10") << QByteArray("") << "PSK / PSK10"
                                            << "PSK"
                                            << "PSK10";
        QTest::newRow("PSK125, import-only") << QByteArray("PSK125") << QByteArray("") << "PSK / PSK125"
                                             << "PSK"
                                             << "PSK125";
        // Reaches the same stored value as MODE PSK with SUBMODE PSK31 above: the old name is
        // translated first and the result then matches a choice of the program.
        QTest::newRow("PSK31, import-only") << QByteArray("PSK31") << QByteArray("") << "PSK31"
                                            << "PSK"
                                            << "PSK31";
        QTest::newRow("PSK63, import-only") << QByteArray("PSK63") << QByteArray("") << "PSK / PSK63"
                                            << "PSK"
                                            << "PSK63";
        QTest::newRow("PSK63F, import-only") << QByteArray("PSK63F") << QByteArray("") << "PSK / PSK63F"
                                             << "PSK"
                                             << "PSK63F";
        QTest::newRow("PSKAM10, import-only") << QByteArray("PSKAM10") << QByteArray("") << "PSK / PSKAM10"
                                              << "PSK"
                                              << "PSKAM10";
        QTest::newRow("PSKAM31, import-only") << QByteArray("PSKAM31") << QByteArray("") << "PSK / PSKAM31"
                                              << "PSK"
                                              << "PSKAM31";
        QTest::newRow("PSKAM50, import-only") << QByteArray("PSKAM50") << QByteArray("") << "PSK / PSKAM50"
                                              << "PSK"
                                              << "PSKAM50";
        QTest::newRow("PSKFEC31, import-only") << QByteArray("PSKFEC31") << QByteArray("") << "PSK / PSKFEC31"
                                               << "PSK"
                                               << "PSKFEC31";
        // Belongs to HELL in spite of starting with PSK, unlike the rows around it.
        QTest::newRow("PSKHELL, import-only") << QByteArray("PSKHELL") << QByteArray("") << "HELL / PSKHELL"
                                              << "HELL"
                                              << "PSKHELL";
        QTest::newRow("QPSK125, import-only") << QByteArray("QPSK125") << QByteArray("") << "PSK / QPSK125"
                                              << "PSK"
                                              << "QPSK125";
        QTest::newRow("QPSK31, import-only") << QByteArray("QPSK31") << QByteArray("") << "PSK / QPSK31"
                                             << "PSK"
                                             << "QPSK31";
        QTest::newRow("QPSK63, import-only") << QByteArray("QPSK63") << QByteArray("") << "PSK / QPSK63"
                                             << "PSK"
                                             << "QPSK63";
        QTest::newRow("THRBX, import-only") << QByteArray("THRBX") << QByteArray("") << "THRB / THRBX"
                                            << "THRB"
                                            << "THRBX";
        // Mode and submode names are matched without regard to case, and both are stored and
        // exported in capitals.
        QTest::newRow("lower case") << QByteArray("mfsk") << QByteArray("js8") << "MFSK / JS8"
                                    << "MFSK"
                                    << "JS8";
    }

    // Sends one mode through import and export. The stored value is compared first, so a failed
    // import shows up there, before the exported record is looked at.
    void adifModesComeBackExactly()
    {
        QFETCH(QByteArray, mode);
        QFETCH(QByteArray, submode);
        QFETCH(QString, stored);
        QFETCH(QString, adifMode);
        QFETCH(QString, adifSubmode);
        QList<std::pair<QByteArray, QByteArray>> fields = {{"MODE", mode}};
        // For rows without a submode the field is left out of the file entirely, not written with
        // length 0.
        if (!submode.isEmpty())
            fields.append({"SUBMODE", submode});
        const RoundTrip trip = roundTrip(fields);
        QCOMPARE(trip.stored.value("mode").toString(), stored);
        // An empty object means that the export or the outside reader failed; checking it here
        // keeps that apart from a record with a wrong mode.
        QVERIFY(!trip.exported.isEmpty());
        QCOMPARE(trip.exported.value("MODE").toString(), adifMode);
        QCOMPARE(trip.exported.value("SUBMODE").toString(), adifSubmode);
    }

    // A power as loggers write it becomes the app's choice or "<n>W"; one that is no number is kept
    // and comes back in the app's own field, as TX_PWR takes numbers only.
    void adifPowersComeBack_data()
    {
        // The columns are the power in the file, the power as listed, and the two fields of the
        // export. In each row exactly one of the last two is filled: TX_PWR for a number, the
        // app's own field for text.
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("txPower");
        QTest::addColumn<QString>("textPower");
        QTest::newRow("50") << QByteArray("50") << "50W"
                            << "50"
                            << "";
        // The unit may be in lower case, and in the next row set off by a blank; all three
        // spellings of 50 watts end in the same stored value.
        QTest::newRow("50w") << QByteArray("50w") << "50W"
                             << "50"
                             << "";
        QTest::newRow("50 W") << QByteArray("50 W") << "50W"
                              << "50"
                              << "";
        QTest::newRow("0.5W") << QByteArray("0.5W") << "0.5W"
                              << "0.5"
                              << "";
        // TX_PWR is in watts, so 1.5 kW is exported as 1500, while the logbook keeps the kilowatt
        // form without the blank.
        QTest::newRow("1.5 kW") << QByteArray("1.5 kW") << "1.5kW"
                                << "1500"
                                << "";
        // Milliwatts are converted: 500 mW is 0.5 W, and the result is stored in the same form as
        // "0.5W" above.
        QTest::newRow("500mW") << QByteArray("500mW") << "0.5W"
                               << "0.5"
                               << "";
        // A number that matches no choice is still a power, so it takes the general form "7W".
        QTest::newRow("7 W, no choice") << QByteArray("7 W") << "7W"
                                        << "7"
                                        << "";
        // Starts with a number but is not one as a whole. Reading just the leading 100 would
        // invent a power of 100 watts, so the full text has to survive.
        QTest::newRow("100% EFLW") << QByteArray("100% EFLW") << "100% EFLW"
                                   << ""
                                   << "100% EFLW";
        QTest::newRow("QDX Vertical") << QByteArray("QDX Vertical") << "QDX Vertical"
                                      << ""
                                      << "QDX Vertical";
    }

    // Checks the power after import, after export, and once more after the export is read into a
    // second logbook. That last step is what shows that the text field is understood on the way
    // in, not only written.
    void adifPowersComeBack()
    {
        QFETCH(QByteArray, written);
        QFETCH(QString, stored);
        QFETCH(QString, txPower);
        QFETCH(QString, textPower);
        const RoundTrip trip = roundTrip({{"MODE", "CW"}, {"TX_PWR", written}});
        QCOMPARE(trip.stored.value("power").toString(), stored);
        // Needed before the next two comparisons: for an empty record a missing TX_PWR would read
        // as "", which is just what the text rows expect.
        QVERIFY(!trip.exported.isEmpty());
        QCOMPARE(trip.exported.value("TX_PWR").toString(), txPower);
        QCOMPARE(trip.exported.value("APP_VORNALIX_TX_PWR").toString(), textPower);

        // The export read back into another logbook gives the same power.
        const QStringList again = {"--data-dir", m_dir->filePath("again"), "logbook"};
        // out.adi was left by roundTrip. The second logbook has a data directory of its own,
        // because in the first one the QSO already exists and would be skipped as a duplicate.
        QCOMPARE(
            runCli(VORNALIX_CLI_PATH, again + QStringList{"import", m_dir->filePath("out.adi")}).exitCode, 0);
        const CliRun list = runCli(VORNALIX_CLI_PATH, again + QStringList{"list"});
        // One QSO means one line of output, so it can be parsed directly as a single object.
        QCOMPARE(QJsonDocument::fromJson(list.out.trimmed()).object().value("power").toString(), stored);
    }

    // An operation that fails at run time gives exit code 1, not 2, and exactly one line on
    // standard error that starts with the program name; no usage text follows.
    void exportFailureIsOneLine()
    {
        // A directory of that name stands where the file should go, so opening it for writing
        // fails without any need to change permissions.
        QVERIFY(QDir().mkpath(m_dir->filePath("taken.adi")));
        const CliRun run = cli({"logbook", "export", "adif", "--out", m_dir->filePath("taken.adi")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.startsWith("vornalix-cli: "));
        QCOMPARE(run.err.count('\n'), 1);
    }

    // Both formats run through the same test; start is how the content of each begins, enough to
    // show that the export reached the other end.
    void exportsIntoSpecialFiles_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("adif") << "adif" << QByteArray("Generated by Vornalix");
        QTest::newRow("csv") << "csv" << QByteArray("Callsign,");
    }

    // The target may be something other than a regular file. The export has to write into what is
    // there: writing a new file and renaming it over the target would replace the pipe or device,
    // which the checks after each run would notice.
    void exportsIntoSpecialFiles()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, start);
        QCOMPARE(cli({"logbook", "samples"}).exitCode, 0);

        const QString fifo = m_dir->filePath("log");
        // The reader is set up before the export starts, because opening a FIFO for writing
        // normally waits until someone has it open for reading.
        FifoReader reader(fifo);
        QVERIFY(reader.isValid());
        const CliRun piped = cli({"logbook", "export", format, "--out", fifo});
        QCOMPARE(piped.err, QByteArray());
        QCOMPARE(piped.exitCode, 0);
        QVERIFY(reader.readAll().startsWith(start));
        // The path must still be a FIFO, not a regular file that took its place.
        QVERIFY(isFifo(fifo));

        // The failing case: the export to this device has to end with exit code 1 and a single
        // line, and the device node must be left where it was.
        const QString device = fullDevice(m_dir->path());
        const CliRun full = cli({"logbook", "export", format, "--out", device});
        QCOMPARE(full.exitCode, 1);
        QVERIFY(full.err.startsWith("vornalix-cli: "));
        QCOMPARE(full.err.count('\n'), 1);
        QVERIFY(isCharacterDevice(device));
    }

    // Each row names a text that the help must contain and one that it must not, which shows that
    // the help of a subcommand is limited to that subcommand. The group help lists everything, so
    // its notShown is empty.
    void helpOfOneSubcommand_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("notShown");
        QTest::newRow("group") << QStringList{"logbook", "--help"} << "logbook clear --yes"
                               << "";
        QTest::newRow("add") << QStringList{"logbook", "add", "--help"} << "Date and time are UTC"
                             << "logbook clear --yes";
        // The short form -h is tested here; the other rows use --help.
        QTest::newRow("export") << QStringList{"logbook", "export", "-h"}
                                << "logbook export adif|csv [--out FILE]"
                                << "logbook samples";
        QTest::newRow("list") << QStringList{"logbook", "list", "--help"} << "newest first"
                              << "logbook add";
    }

    void helpOfOneSubcommand()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, shown);
        QFETCH(QString, notShown);
        const CliRun run = cli(arguments);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(shown.toUtf8()), run.out.constData());
        // An empty text is contained in any output, so without this condition the negated check
        // would fail for the group row.
        if (!notShown.isEmpty())
            QVERIFY2(!run.out.contains(notShown.toUtf8()), run.out.constData());
    }

    // Clearing without --yes counts as wrong usage, exit code 2, and must leave both samples in
    // place; the message has to name the option that was missing.
    void clearNeedsYes()
    {
        QCOMPARE(cli({"logbook", "samples"}).exitCode, 0);
        const CliRun refused = cli({"logbook", "clear"});
        QCOMPARE(refused.exitCode, 2);
        QVERIFY(refused.err.contains("--yes"));
        QCOMPARE(listed().size(), 2);

        // The samples had ids 1 and 2. Emptying the logbook does not set the count back, so the
        // next two QSOs get 3 and 4.
        const CliRun cleared = cli({"logbook", "clear", "--yes"});
        QCOMPARE(cleared.exitCode, 0);
        QVERIFY(listed().isEmpty());
        // Identities continue above the highest given out.
        QCOMPARE(cli({"logbook", "samples"}).out, QByteArray("sample QSOs inserted with ids 3, 4\n"));
    }

    // Help that was asked for is a success, whereas "logbook" with nothing after it is wrong
    // usage, although both end up showing how to call the program.
    void usage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("help") << QStringList{"logbook", "--help"} << 0;
        QTest::newRow("subcommand help") << QStringList{"logbook", "add", "--help"} << 0;
        QTest::newRow("no subcommand") << QStringList{"logbook"} << 2;
        QTest::newRow("unknown subcommand") << QStringList{"logbook", "erase"} << 2;
        QTest::newRow("unknown option") << QStringList{"logbook", "list", "--all"} << 2;
        // Surplus arguments are refused, not ignored, and so are unknown options in the row
        // before.
        QTest::newRow("stray argument") << QStringList{"logbook", "samples", "twice"} << 2;
        QTest::newRow("export without format") << QStringList{"logbook", "export"} << 2;
        QTest::newRow("unknown format") << QStringList{"logbook", "export", "xml"} << 2;
        QTest::newRow("empty add") << QStringList{"logbook", "add"} << 2;
    }

    // The two outcomes use different streams and spellings: requested help starts with "Usage: "
    // on standard output, while an error carries "usage: " within its message on standard error.
    void usage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        const CliRun run = cli(arguments);
        QCOMPARE(run.exitCode, exitCode);
        if (exitCode == 0)
            QVERIFY(run.out.startsWith("Usage: vornalix-cli "));
        else
            QVERIFY(run.err.contains("usage: "));
    }

    // What the logbook exports comes back as it was: cleared, then imported from its own file.
    void exportedLogbookImportsBackTheSame()
    {
        // Builds a logbook of four QSOs: two samples, the valid add, and a variant of it.
        QCOMPARE(cli({"logbook", "samples"}).exitCode, 0);
        QCOMPARE(cli(kValidAdd).exitCode, 0);
        // The variant covers values that change form in ADIF: Winlink travels as PKT plus the
        // app's own field, and 1.5kW as 1500. The other time keeps it apart from the QSO it was
        // copied from.
        QStringList winlink = kValidAdd;
        winlink[winlink.indexOf("FT4")] = "Winlink";
        winlink[winlink.indexOf("09:15")] = "10:30";
        winlink[winlink.indexOf("0.5W")] = "1.5kW";
        QCOMPARE(cli(winlink).exitCode, 0);
        const QList<QJsonObject> before = listed();
        QCOMPARE(before.size(), 4);

        const QString path = m_dir->filePath("round.adi");
        QCOMPARE(cli({"logbook", "export", "adif", "--out", path}).exitCode, 0);
        // Without this step the import would find all four QSOs present and skip them, as the
        // second import below does.
        QCOMPARE(cli({"logbook", "clear", "--yes"}).exitCode, 0);
        const CliRun imported = cli({"logbook", "import", path});
        QVERIFY2(imported.exitCode == 0, imported.err.constData());
        QCOMPARE(imported.out, QByteArray("Imported 4 QSOs\n"));
        // An import without problems leaves standard error empty.
        QCOMPARE(imported.err, QByteArray());

        // Imported QSOs get new ids, since ids are not given out twice, so they are left out of
        // the comparison. The list is taken by value, and the caller's rows keep theirs.
        const auto withoutIds = [](QList<QJsonObject> rows) {
            for (QJsonObject& row : rows)
                row.remove("id");
            return rows;
        };
        // The lists are compared in order, so the sorting must come back the same as well as the
        // contents.
        QCOMPARE(withoutIds(listed()), withoutIds(before));
        // Importing the same file again is no error: duplicates are counted and skipped, the exit
        // code is 0 and the number of rows stays at four.
        const CliRun again = cli({"logbook", "import", path});
        QCOMPARE(again.exitCode, 0);
        QCOMPARE(again.out, QByteArray("Imported 0 QSOs; 4 duplicates skipped\n"));
        QCOMPARE(listed().size(), 4);
    }

    // Files that other people's ADIF writers made: one writes a header of its own, lengths in bytes
    // and lower-case <eor>; the other no header, data-type letters and bands in capitals.
    void importsWhatOutsideWritersWrite_data()
    {
        // The writer column picks the library in the Node script and also names the file; the
        // comment column varies because the two libraries accept different characters.
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("comment");
        QTest::newRow("adif-parser-ts") << "adif-parser-ts"
                                        << "Grüße aus Łódź";
        // Its COMMENT is ADIF's ASCII String, which it checks.
        QTest::newRow("tcadif") << "tcadif"
                                << "73 es gl";
    }

    // Has a foreign library write three records, imports the file and checks each row in full. The
    // expected values differ from the records where the import has to convert, derive or leave out
    // something.
    void importsWhatOutsideWritersWrite()
    {
        QFETCH(QString, writer);
        QFETCH(QString, comment);
        // K1AB brings seconds, a sideband and signal reports that the logbook has no place for.
        // K2CD has no BAND, which must follow from 7.074 MHz as 40m, and its NOTES must become the
        // comment. K3EF has no frequency, and its 1500 watts must be stored as "1.5kW".
        const QJsonArray records = {
            QJsonObject{{"CALL", "K1AB"},
                        {"QSO_DATE", "20240305"},
                        {"TIME_ON", "091530"},
                        {"BAND", "20m"},
                        {"MODE", "SSB"},
                        {"SUBMODE", "USB"},
                        {"FREQ", "14.2"},
                        {"TX_PWR", "100"},
                        {"RST_SENT", "59"},
                        {"RST_RCVD", "57"},
                        {"GRIDSQUARE", "FN42"},
                        {"COMMENT", comment}},
            QJsonObject{{"CALL", "K2CD"},
                        {"QSO_DATE", "20240305"},
                        {"TIME_ON", "0930"},
                        {"FREQ", "7.074"},
                        {"MODE", "MFSK"},
                        {"SUBMODE", "FT4"},
                        {"NOTES", "ft4 test"},
                        {"OPERATOR", "DL1ABC"}},
            QJsonObject{{"CALL", "K3EF"},
                        {"QSO_DATE", "20240306"},
                        {"TIME_ON", "1200"},
                        {"BAND", "2m"},
                        {"MODE", "FM"},
                        {"TX_PWR", "1500"}},
        };
        const QString json = m_dir->filePath("records.json");
        // The records are handed to the script as a JSON file, so it needs to know nothing about
        // this test.
        QVERIFY(writeFile(json, QJsonDocument(records).toJson()));
        const QString path = m_dir->filePath(writer + ".adi");
        const CliRun written = runCli(VORNALIX_NODE_PATH, {VORNALIX_OUTSIDE_ADIF_WRITER, writer, json, path});
        QVERIFY2(written.exitCode == 0, written.err.constData());

        const CliRun imported = cli({"logbook", "import", path});
        QVERIFY2(imported.exitCode == 0, imported.err.constData());
        // Fields that cannot be stored are counted and named, not dropped silently, and do not
        // make the import fail. Each RST field occurs once, in K1AB; NOTES is absent from the list
        // because it found a place.
        QCOMPARE(imported.out,
                 QByteArray("Imported 3 QSOs; fields without a place: RST_RCVD (1), RST_SENT (1)\n"));
        const QList<QJsonObject> rows = listed();
        QCOMPARE(rows.size(), 3);
        // Builds an expected row. The columns that can be empty take a QJsonValue, so that a
        // string or a null fits.
        const auto row = [](const QString& callsign, const QString& date, const QString& time,
                            const QString& band, const QString& mode, const QJsonValue& frequency,
                            const QJsonValue& power, const QJsonValue& operatorName, const QJsonValue& grid,
                            const QJsonValue& remark) {
            return QJsonObject{{"callsign", callsign}, {"date", date},
                               {"time", time},         {"band", band},
                               {"mode", mode},         {"frequency", frequency},
                               {"power", power},       {"operator", operatorName},
                               {"gridSquare", grid},   {"comment", remark}};
        };
        // Works on a copy without the ids; what is left must match the expected rows key by key.
        QList<QJsonObject> read = rows;
        for (QJsonObject& one : read)
            one.remove("id");
        // A column without a value is listed as null. To QJsonObject a null and a missing key are
        // different, so the expected rows must spell the null out.
        const QJsonValue none(QJsonValue::Null);
        // Newest first reverses the order of the records: 6 March, then 09:30 and 09:15 on 5
        // March. The seconds of 091530 are cut off, and USB has become SSB.
        QCOMPARE(
            read,
            (QList<QJsonObject>{
                row("K3EF", "2024-03-06", "12:00", "2m", "FM", none, "1.5kW", none, none, none),
                row("K2CD", "2024-03-05", "09:30", "40m", "FT4", "7.074", none, "DL1ABC", none, "ft4 test"),
                row("K1AB", "2024-03-05", "09:15", "20m", "SSB", "14.2", "100W", none, "FN42", comment),
            }));
    }

    // Exit codes and what is printed: 0 done, 1 a damaged or unreadable file (nothing imported),
    // 2 wrong usage; the logbook keeps the one QSO it had unless the import went through.
    void importOutcomes_data()
    {
        // out and err are compared in full, so a change in wording shows here. rows counts the
        // whole logbook after the run, including the QSO that the test adds beforehand.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        QTest::addColumn<int>("rows");

        // A record without a header; the numbers in the tags are the byte lengths of the values
        // and have to be kept in step when a value is changed.
        const QByteArray good = "<CALL:4>K1AB<QSO_DATE:8>20240305<TIME_ON:4>0915<BAND:3>20m<MODE:2>CW<EOR>\n";
        // 30 February does not exist even in the leap year 2024. The lengths are right, so the
        // record can be delimited and the one after it still read; only the date is wrong.
        const QByteArray damaged =
            "<CALL:4>K2CD<QSO_DATE:8>20240230<TIME_ON:4>0915<BAND:3>20m<MODE:2>CW<EOR>\n";
        // The damaged record sits between two good ones, to show that reading goes on after it.
        // replace changes the array in place, hence the temporary copy of good; K3EF has four
        // letters like K1AB, so the tag stays correct.
        const QByteArray file = good + damaged + QByteArray(good).replace("K1AB", "K3EF");
        // The message points at the bad field by its byte offset from 0, so it is computed and not
        // typed in. The first record is 74 bytes long and the CALL field of the second 12, which
        // gives 86.
        const QByteArray where = QByteArray::number(file.indexOf("<QSO_DATE:8>20240230"));
        // One bad record holds back the two good ones as well, so the logbook stays at one row;
        // the error line names the option that would let them in.
        QTest::newRow("damaged") << QStringList() << file << 1
                                 << "Nothing imported: 1 damaged record: record 2 (byte " + where +
                                        "): QSO_DATE '20240230' is not a date\n"
                                 << QByteArray(
                                        "vornalix-cli: the file has damaged records; --skip-bad imports "
                                        "the other 2 QSOs\n")
                                 << 1;
        // Skipping was asked for, so this is a success: exit code 0, nothing on standard error,
        // and 1 + 2 = 3 rows.
        QTest::newRow("damaged, skipped") << QStringList{"--skip-bad"} << file << 0
                                          << "Imported 2 QSOs; 1 damaged record skipped: record 2 (byte " +
                                                 where + "): QSO_DATE '20240230' is not a date\n"
                                          << QByteArray() << 3;
        // Reports what the same import would do, with the same details on the damage, yet the
        // logbook still has its one row.
        QTest::newRow("dry run")
            << QStringList{"--dry-run", "--skip-bad"} << file << 0
            << "Dry run, nothing changed: would import 2 QSOs; 1 damaged record skipped: "
               "record 2 (byte " +
                   where + "): QSO_DATE '20240230' is not a date\n"
            << QByteArray() << 1;
        // The option is refused before anything is imported, although the file itself would be
        // readable in part.
        QTest::newRow("unknown option") << QStringList{"--skip-damaged"} << file << 2 << QByteArray()
                                        << QByteArray("vornalix-cli: Unknown option 'skip-damaged'; usage: "
                                                      "vornalix-cli [--data-dir DIR] [--config FILE] logbook "
                                                      "import FILE [--skip-bad] [--dry-run]\n")
                                        << 1;
    }

    // The logbook is given one QSO first, so that "nothing imported" can be told from a logbook
    // that was emptied. Its callsign does not occur in the file, so it cannot turn an imported
    // record into a duplicate.
    void importOutcomes()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, file);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        QFETCH(int, rows);
        QCOMPARE(cli({"logbook",       "add",   "--callsign",  "DL1ABC", "--date",     "2024-03-05",
                      "--time",        "08:00", "--band",      "40m",    "--mode",     "SSB",
                      "--power",       "5W",    "--frequency", "7.1",    "--operator", "Me",
                      "--grid-square", "JO62",  "--comment",   "first"})
                     .exitCode,
                 0);
        const QString path = m_dir->filePath("in.adi");
        QVERIFY(writeFile(path, file));
        // The options come after the file name here, so the command has to accept them in that
        // place.
        const CliRun run = cli(QStringList{"logbook", "import", path} + options);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, out);
        QCOMPARE(run.err, err);
        QCOMPARE(listed().size(), rows);
    }

    // Only the beginning of each message is fixed: what follows is the usage text for the first
    // two rows and the reason for the failed read in the third. Naming no file or two files is
    // wrong usage, a file that is not there is a failed operation.
    void importFailuresAreOneLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("no file named") << QStringList{"logbook", "import"} << 2
                                       << QByteArray("vornalix-cli: name the ADIF file to import; usage: ");
        QTest::newRow("two files") << QStringList{"logbook", "import", "a.adi", "b.adi"} << 2
                                   << QByteArray("vornalix-cli: unexpected argument 'b.adi'; usage: ");
        QTest::newRow("missing file") << QStringList{"logbook", "import", "/nonexistent/log.adi"} << 1
                                      << QByteArray("vornalix-cli: cannot read /nonexistent/log.adi: ");
    }

    // Even with the usage text appended, the message must stay on one line, and standard output
    // must stay empty so that a script reading it gets nothing half done.
    void importFailuresAreOneLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, start);
        const CliRun run = cli(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.startsWith(start), run.err.constData());
        QCOMPARE(run.err.count('\n'), 1);
        QCOMPARE(run.out, QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestLogbookCli)
#include "tst_logbook_cli.moc"
