/*
 * Runs the built command-line program as a process of its own and checks exit code, standard
 * output, standard error and the files it leaves. initTestCase loads seven users through the
 * program's update command; later tests read that shared data directory and must not change its
 * users. Tests that need other data pass a directory of their own to the longer cli(). The exit
 * codes follow one scheme: 0 for success, 1 for a well-formed command that can't be carried out, 2
 * for a wrong command line.
 */
#include "export_fixtures.h"
#include "support/cli_runner.h"
#include "support/device_targets.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// m_dir lasts as long as the test object and is the working directory of every run started through
// cli(), so a relative --out ends up in it; the data directories and seed files lie in it too.
class TestExportCli : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString dataDir() const { return m_dir.filePath(QStringLiteral("data")); }

    CliRun cli(const QStringList& arguments, const QString& dataDir)
    {
        // A first run installs the packaged database; these directories hold only their seed.
        return runCli(QStringLiteral(VORNALIX_CLI_PATH),
                      QStringList{QStringLiteral("--data-dir"), dataDir} + arguments, m_dir.path(),
                      {{QStringLiteral("VORNALIX_ASSETS_DIR"), m_dir.filePath(QStringLiteral("no-assets"))}});
    }

    CliRun cli(const QStringList& arguments) { return cli(arguments, dataDir()); }

private slots:
    // Qt Test calls this first and skips the tests if it fails, so they can count on the seed.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The users are not in id order, so the order in the exports comes from the program. Among
        // them are a name with a comma, a missing city, a missing country, and the Netherlands in
        // three spellings.
        QJsonArray users{user(300, "W3CCC", "Carl, Jr.", QVariant(), "UNITED STATES"),
                         user(100, "W1AAA", "Ann", "Boston", "United States"),
                         user(200, "W2BBB", "Bo", "Albany", QVariant()),
                         user(400, "PD1ABC", "Jan", "Utrecht", "NETHERLANDS"),
                         user(500, "PD2XYZ", "Els", "Delft", "Netherlands"),
                         user(600, "PD3QQQ", "Kees", "Gouda", "netherlands"),
                         user(700, "DL1AAA", "Uwe", "Bonn", "Germany")};
        const QString seed = m_dir.filePath(QStringLiteral("seed.json"));
        QVERIFY(writeFile(seed, QJsonDocument(users).toJson()));
        const CliRun update = cli({QStringLiteral("update"), QStringLiteral("radioid"), seed});
        QCOMPARE(update.err, QByteArray());
        QCOMPARE(update.exitCode, 0);
    }

    void exportsToTheDocumentsDirectory()
    {
        const CliRun run = cli({QStringLiteral("export"), QStringLiteral("Anytone")});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        // Without --out the file gets the fixed name of its export inside the data directory.
        const QString path = QDir(dataDir()).filePath(QStringLiteral("userat.csv"));
        QCOMPARE(run.out, QByteArray("7 rows written to " + path.toUtf8() + "\n"));
        const QList<QByteArray> lines = readFile(path).split('\n');
        // A head line and seven rows; a line end after the last row would make a ninth, empty
        // piece. Lines end in CR LF, so splitting at LF leaves the CR on the pieces below.
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines[1], QByteArray("1,100,W1AAA,Ann,Boston,,United States,,Private Call,None\r"));
        // Id 300 is third in id order. The comma forces quotes, the missing city is an empty
        // field, and the country keeps its stored case.
        QCOMPARE(lines[3], QByteArray("3,300,W3CCC,\"Carl, Jr.\",,,UNITED STATES,,Private Call,None\r"));
    }

    void exportsToAGivenFile_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::newRow("--out FILE, relative to the working directory")
            << QStringList{"export", "Pi-Star", "--out", "hotspot.dat"} << "hotspot.dat";
        QTest::newRow("--out=FILE before the name, name in any case")
            << QStringList{"export", "--out=ids.dat", "pi-star"} << "ids.dat";
    }

    void exportsToAGivenFile()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        const CliRun run = cli(arguments);
        QCOMPARE(run.exitCode, 0);
        const QString path = m_dir.filePath(file);
        QCOMPARE(run.out, QByteArray("7 rows written to " + path.toUtf8() + "\n"));
        // Sorted by id, with no line end after the last row. The comma in "Carl, Jr." is written
        // as a blank, which makes two with the one already there.
        QCOMPARE(readFile(path),
                 QByteArray("100\tW1AAA\tAnn\n200\tW2BBB\tBo\n300\tW3CCC\tCarl  Jr.\n"
                            "400\tPD1ABC\tJan\n500\tPD2XYZ\tEls\n600\tPD3QQQ\tKees\n700\tDL1AAA\tUwe"));
    }

    void exportsIntoAFifo()
    {
        QTemporaryDir folder;
        const QString fifo = folder.filePath(QStringLiteral("ids"));
        // The reader has to be there before the program starts, since opening a FIFO for writing
        // waits for a reader.
        FifoReader reader(fifo);
        QVERIFY(reader.isValid());
        const CliRun run =
            cli({QStringLiteral("export"), QStringLiteral("Pi-Star"), QStringLiteral("--out"), fifo});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(reader.readAll().startsWith("100\tW1AAA\tAnn\n"));
        // The FIFO has to be written into. An export that built a file beside it and renamed that
        // over the target would leave a regular file here.
        QVERIFY(isFifo(fifo));
    }

    void fullDeviceFailsInOneLine()
    {
        QTemporaryDir folder;
        const QString device = fullDevice(folder.path());
        const CliRun run =
            cli({QStringLiteral("export"), QStringLiteral("All"), QStringLiteral("--out"), device});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.startsWith("vornalix-cli: cannot write "));
        QCOMPARE(run.err.count('\n'), 1);
        // A failed export must not remove or replace the target, so the device has to be one still
        // afterwards.
        QVERIFY(isCharacterDevice(device));
    }

    void countries_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("expected");
        // Unsorted, the rows come as the database groups them: NULL first, then by stored text.
        QTest::newRow("database order")
            << QStringList{} << QByteArray("Unknown\t1\nGermany\t1\nNetherlands\t3\nUnited States\t2\n");
        // Unknown takes part under its shown name: it follows United States because i sorts before
        // k.
        QTest::newRow("by country") << QStringList{"--sort", "COUNTRY"}
                                    << QByteArray(
                                           "Germany\t1\nNetherlands\t3\nUnited States\t2\nUnknown\t1\n");
        QTest::newRow("by country, descending")
            << QStringList{"--desc"}
            << QByteArray("Unknown\t1\nUnited States\t2\nNetherlands\t3\nGermany\t1\n");
        // Germany and Unknown have one user each and may come in either order, so the expected
        // text stops before them.
        QTest::newRow("by users, descending")
            << QStringList{"--sort=user_count", "--desc"} << QByteArray("Netherlands\t3\nUnited States\t2\n");
    }

    void countries()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, expected);
        const CliRun run = cli(QStringList{"countries"} + options);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        // Equal counts have no order among themselves; compare the part that is determined.
        QVERIFY2(run.out.startsWith(expected), run.out.constData());
        QCOMPARE(run.out.count('\n'), 4);
    }

    void emptyDirectory()
    {
        // Not created here, so the program starts from a path without any data. Having no users is
        // a failure for an export, with exit code 1 and no file left, but a plain empty answer for
        // countries.
        const QString empty = m_dir.filePath(QStringLiteral("empty"));
        const CliRun exported = cli({QStringLiteral("export"), QStringLiteral("All")}, empty);
        QCOMPARE(exported.exitCode, 1);
        QCOMPARE(exported.err, QByteArray("vornalix-cli: No data found to export for All.\n"));
        QVERIFY(!QFile::exists(QDir(empty).filePath(QStringLiteral("exported_data.csv"))));

        const CliRun counted = cli({QStringLiteral("countries")}, empty);
        QCOMPARE(counted.exitCode, 0);
        QCOMPARE(counted.out, QByteArray());
    }

    // A radio that holds 100 contacts: the first 100 Dutch users, whatever case their country is
    // stored in, numbered 1 to 100.
    void exportsACappedCountry()
    {
        const QString data = m_dir.filePath(QStringLiteral("dutch"));
        QJsonArray users;
        const char* spellings[] = {"Netherlands", "NETHERLANDS", "netherlands"};
        // Makes 150 Dutch users with ids 2040000 to 2040149, 50 in each spelling, and as many
        // German ones with higher ids. A search for one spelling finds at most 50, so reaching the
        // 100 takes all three.
        for (int i = 0; i < 150; ++i) {
            users.append(user(2040000 + i, QStringLiteral("PD%1").arg(i), "Jan", "Delft", spellings[i % 3]));
            users.append(user(2620000 + i, QStringLiteral("DL%1").arg(i), "Uwe", "Bonn", "Germany"));
        }
        const QString seed = m_dir.filePath(QStringLiteral("dutch.json"));
        QVERIFY(writeFile(seed, QJsonDocument(users).toJson()));
        QCOMPARE(cli({QStringLiteral("update"), QStringLiteral("radioid"), seed}, data).exitCode, 0);

        const QStringList choice{"--country", "Netherlands", "--max", "100"};
        // --count writes the number an export would hold, the cap included: 100 of the 150, and
        // 150 when --max is left out.
        const CliRun counted = cli(QStringList{"export", "--count"} + choice, data);
        QCOMPARE(counted.err, QByteArray());
        QCOMPARE(counted.out, QByteArray("100\n"));
        QCOMPARE(cli({"export", "--count", "--country=Netherlands"}, data).out, QByteArray("150\n"));

        const CliRun run = cli(QStringList{"export", "Anytone"} + choice, data);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        const QList<QByteArray> lines =
            readFile(QDir(data).filePath(QStringLiteral("userat.csv"))).split('\n');
        QCOMPARE(lines.size(), 101);
        for (int row = 1; row <= 100; ++row) {
            // No seeded value holds a comma, so a plain split finds the fields. Row 1 carries id
            // 2040000 and row 100 carries 2040099, without gaps: the lowest ids are kept and none
            // is skipped for its spelling.
            const QList<QByteArray> fields = lines[row].split(',');
            QCOMPARE(fields[0], QByteArray::number(row));
            QCOMPARE(fields[1], QByteArray::number(2040000 + row - 1));
            QCOMPARE(fields[6].toLower(), QByteArray("netherlands"));
        }
    }

    // Names differing only in case are one country, on the command line as in the table.
    void countryNamesMatchInAnyCase_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QByteArray>("count");
        QTest::newRow("lower case") << "netherlands" << QByteArray("3\n");
        QTest::newRow("upper case") << "NETHERLANDS" << QByteArray("3\n");
        QTest::newRow("two words") << "united states" << QByteArray("2\n");
        // Finds user 200, whose country was seeded as NULL.
        QTest::newRow("no country given") << "unknown" << QByteArray("1\n");
    }

    void countryNamesMatchInAnyCase()
    {
        QFETCH(QString, country);
        QFETCH(QByteArray, count);
        const CliRun run = cli({"export", "--count", "--country", country});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.out, count);
    }

    void aCountryWithoutUsersNamesTheClosest_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("count") << QStringList{"export", "--count", "--country", "Nederland"};
        // Germany has a user, but one country without users beside it is enough to refuse the
        // export, and no file may appear.
        QTest::newRow("export") << QStringList{
            "export",    "All",       "--country", "Germany",
            "--country", "Nederland", "--out",     m_dir.filePath("never.csv")};
    }

    void aCountryWithoutUsersNamesTheClosest()
    {
        QFETCH(QStringList, arguments);
        const CliRun run = cli(arguments);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err, QByteArray("vornalix-cli: no users in 'Nederland'; countries with users include "
                                     "Netherlands, Germany, Unknown\n"));
        QVERIFY(!QFile::exists(m_dir.filePath("never.csv")));
    }

    void exitCodes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("export help") << QStringList{"export", "--help"} << 0;
        QTest::newRow("export count help") << QStringList{"export", "--count", "--help"} << 0;
        QTest::newRow("countries help") << QStringList{"countries", "--help"} << 0;
        QTest::newRow("no export name") << QStringList{"export"} << 2;
        QTest::newRow("unknown export") << QStringList{"export", "Baofeng"} << 2;
        QTest::newRow("two names") << QStringList{"export", "All", "MD380"} << 2;
        QTest::newRow("--out without a file") << QStringList{"export", "All", "--out"} << 2;
        QTest::newRow("--out= empty") << QStringList{"export", "All", "--out="} << 2;
        QTest::newRow("unknown option") << QStringList{"export", "All", "--force"} << 2;
        QTest::newRow("unknown sort column") << QStringList{"countries", "--sort", "CITY"} << 2;
        QTest::newRow("--sort without a column") << QStringList{"countries", "--sort"} << 2;
        QTest::newRow("stray argument") << QStringList{"countries", "Germany"} << 2;
        QTest::newRow("prefix with a letter") << QStringList{"export", "All", "--prefix", "20a"} << 2;
        QTest::newRow("empty country") << QStringList{"export", "All", "--country="} << 2;
        QTest::newRow("empty prefix") << QStringList{"export", "All", "--prefix="} << 2;
        // After splitting, no prefix is left. That is refused, where reading it as no filter would
        // count everyone.
        QTest::newRow("prefix of separators only")
            << QStringList{"export", "--count", "--prefix", ",,,"} << 2;
        QTest::newRow("near id not a number") << QStringList{"export", "All", "--near", "me"} << 2;
        QTest::newRow("near without an id") << QStringList{"export", "All", "--near"} << 2;
        QTest::newRow("max 0") << QStringList{"export", "All", "--max", "0"} << 2;
        QTest::newRow("max negative") << QStringList{"export", "All", "--max=-3"} << 2;
        QTest::newRow("max empty") << QStringList{"export", "All", "--max="} << 2;
        // --count writes no file, so it takes neither a name nor --out.
        QTest::newRow("count with a name") << QStringList{"export", "--count", "All"} << 2;
        QTest::newRow("count with --out") << QStringList{"export", "--count", "--out", "x"} << 2;
        // This and the next are well-formed commands: that nobody is selected, or that the folder
        // is missing, only shows when they run. Hence 1 and not 2.
        QTest::newRow("a filter that selects nobody")
            << QStringList{"export", "All", "--country", "Atlantis"} << 1;
        QTest::newRow("folder that does not exist")
            << QStringList{"export", "All", "--out", "no/such/dir/x.csv"} << 1;
    }

    void exitCodes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        const CliRun run = cli(arguments);
        QCOMPARE(run.exitCode, exitCode);
        // Help goes to standard output. The colon in the pattern below keeps the usage text, where
        // a blank follows vornalix-cli, out of the count of messages.
        if (exitCode == 0)
            QVERIFY(run.out.startsWith("Usage: vornalix-cli"));
        else
            QCOMPARE(run.err.count("vornalix-cli: "), 1);
        // A wrong command line is one line on stderr: the problem, then the usage.
        if (exitCode == 2) {
            QCOMPARE(run.err.count('\n'), 1);
            QVERIFY(run.err.contains("; usage: vornalix-cli "));
        }
    }
};

QTEST_GUILESS_MAIN(TestExportCli)
#include "tst_export_cli.moc"
