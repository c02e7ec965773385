/*
 * Checks the contact list exports at three levels: the pure formatting of a row set into bytes,
 * the export from the database into a file, and the reading of that file by other programs' rules.
 * Tests that touch the database create their own TestContext, put users into the radioid table
 * behind DatabaseHelper, run an export and compare the file in the context's documents folder. The
 * context has to come first, as both the store and the paths depend on it. Failure tests break the
 * table, the folder or the file size limit and look at the error text and at what is left on disk.
 */
#include "export_fixtures.h"
#include "radiodb/radio_contact_export.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <csignal>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

namespace {

// The column order is part of the expected bytes, since the layouts with a header write these
// names as their first line.
const QStringList kAllColumns{"RADIO_ID", "CALLSIGN", "FIRST_NAME", "LAST_NAME", "CITY", "STATE", "COUNTRY"};
const QStringList kPistarColumns{"RADIO_ID", "CALLSIGN", "FIRST_NAME"};

// Ends the whole run on an unknown name, so callers get a valid reference and a mistyped name in a
// data row cannot pass as an empty result.
const ContactExport& exportNamed(const QString& name)
{
    const ContactExport* found = findContactExport(name);
    if (!found)
        qFatal("no export named %s", qPrintable(name));
    return *found;
}

// Three users given out of id order: one without a first name, one without a city, one whose first
// name holds a comma and one whose last name holds quotes.
QJsonArray threeUsers()
{
    // The arguments after the first name are city, country, last name and state. The order 300,
    // 100, 200 makes an export that forgets to sort by id visible in every expected file.
    return {user(300, "W3CCC", "Carl, Jr.", QVariant(), "United States", "Smith", "PA"),
            user(100, "W1AAA", "Ann", "Boston", "United States", "Lee", "MA"),
            user(200, "W2BBB", QVariant(), "Albany", "United States", "\"Bo\"", "NY")};
}

// For exports expected to succeed: waits for the future and takes its result. Tests that expect an
// error call exportContactList() themselves and hand the future to failureOf().
ContactExportResult runExport(TestContext& context, const QString& name)
{
    const ContactExport& contactExport = exportNamed(name);
    return settled(exportContactList(DatabaseHelper::instance(), contactExport,
                                     context.documentPath(contactExport.fileName)))
        .result();
}

// The cells of the store's rows as texts, NULL as empty: what a reader of the file must get back.
QList<QStringList> textRows(const RowSet& rows)
{
    QList<QStringList> texts;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        QStringList cells;
        for (int column = 0; column < rows.columnCount(); ++column)
            cells << QString::fromUtf8(QByteArrayView(rows.utf8(row, column).view()));
        texts << cells;
    }
    return texts;
}

// A field the line did not have is an empty text, the same as a field that was there but empty.
struct HotspotEntry {
    QString id;
    QString callsign;
    QString firstName;
};

// Reads DMRIds.dat the way hotspot software does: a field ends at a tab, a comma or a line end,
// and the first three fields of a line are id, callsign and name.
QList<HotspotEntry> readAsHotspot(const QByteArray& file)
{
    QList<HotspotEntry> entries;
    QList<QByteArray> fields;
    QByteArray field;
    // Closes the field in progress and then the line. Short lines are padded to three fields, and
    // fields past the third are ignored, so a comma left inside a name would cut the name short.
    const auto endLine = [&] {
        fields << field;
        field.clear();
        // A blank line leaves one empty field and makes no entry. That also covers CR LF, where
        // the LF ends a second, empty line.
        if (fields.size() > 1 || !fields[0].isEmpty()) {
            while (fields.size() < 3)
                fields << QByteArray();
            entries.append(
                {QString::fromUtf8(fields[0]), QString::fromUtf8(fields[1]), QString::fromUtf8(fields[2])});
        }
        fields.clear();
    };
    for (const char ch : file) {
        if (ch == '\n' || ch == '\r') {
            endLine();
        } else if (ch == '\t' || ch == ',') {
            fields << field;
            field.clear();
        } else {
            field += ch;
        }
    }
    // The last line may have no line end, and Pi-Star files have none, so without this call the
    // last user would be lost.
    endLine();
    return entries;
}

// Plain users enough to make files of several megabytes, with a comma and a quote in each so
// that every line goes through the quoting.
void insertDutchUsers(SQLite::Database& db, int count)
{
    // One statement makes all rows: a count of 3 gives ids 8000001 to 8000003 with callsigns PA1
    // to PA3. The recursion starts from a row of its own, so a count of 0 would still insert one
    // user.
    SQLite::Statement insert(db,
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                             "INSERT INTO radioid (RADIO_ID, CALLSIGN, FIRST_NAME, CITY, COUNTRY) "
                             "SELECT 8000000 + i, 'PA' || i, 'Name, ' || i, 'City \"' || i, 'Netherlands' "
                             "FROM n");
    insert.bind(1, count);
    insert.exec();
}
} // namespace

class TestContactExport : public QObject {
    Q_OBJECT

private slots:
    // Rows are handed to the formatter directly, without a database, so values and NULLs can be
    // placed exactly where a layout treats them differently.
    void formatsLayouts_data()
    {
        QTest::addColumn<QString>("exportName");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QList<QVariantList>>("rows");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("All: NULL city is an empty field, no line end after the last row")
            << "All" << kAllColumns
            << QList<QVariantList>{{2041001, "PD1ABC", "Jan", "de Vries", QVariant(), "Utrecht",
                                    "Netherlands"},
                                   {2041002, "PD2XYZ", "Anna", "Bakker", "Delft", QVariant(), "Netherlands"}}
            << QByteArray("RADIO_ID,CALLSIGN,FIRST_NAME,LAST_NAME,CITY,STATE,COUNTRY\r\n"
                          "2041001,PD1ABC,Jan,de Vries,,Utrecht,Netherlands\r\n"
                          "2041002,PD2XYZ,Anna,Bakker,Delft,,Netherlands");
        // The last value is two quotes: doubled they are four, and with the enclosing pair six.
        // Line ends inside a value are kept as they are; only the quoting tells them from the end
        // of a row.
        QTest::newRow("All: comma, quote and line ends are quoted, quotes doubled")
            << "All" << kAllColumns
            << QList<QVariantList>{{1, "K1A", "Jan, Jr.", "O\"Brien", "Line\nbreak", "CR\rhere", "\"\""}}
            << QByteArray("RADIO_ID,CALLSIGN,FIRST_NAME,LAST_NAME,CITY,STATE,COUNTRY\r\n"
                          "1,K1A,\"Jan, Jr.\",\"O\"\"Brien\",\"Line\nbreak\",\"CR\rhere\",\"\"\"\"\"\"");
        // An empty text gives an empty field without quotes, just as NULL does, and leading or
        // trailing blanks are not trimmed. The accented letter has to come out as its two UTF-8
        // bytes.
        QTest::newRow("All: blanks and apostrophes stay bare")
            << "All" << kAllColumns << QList<QVariantList>{{7, "G4O'K", " Se\u00e1n ", "", "a  b", "", ""}}
            << QByteArray("RADIO_ID,CALLSIGN,FIRST_NAME,LAST_NAME,CITY,STATE,COUNTRY\r\n"
                          "7,G4O'K, Se\xc3\xa1n ,,a  b,,");
        // The header is taken from the row set's column names, so it is the read and not the
        // layout that decides on names such as "No.".
        QTest::newRow("Anytone: header of the read's names, empty remarks")
            << "Anytone" << QStringList{"No.",   "Radio ID", "Callsign", "Name",      "City",
                                        "State", "Country",  "Remarks",  "Call Type", "Call Alert"}
            << QList<QVariantList>{{1, 100, "W1AAA", "Ann, Sr.", QVariant(), "MA", "United States", "",
                                    "Private Call", "None"}}
            << QByteArray("No.,Radio ID,Callsign,Name,City,State,Country,Remarks,Call Type,Call Alert\r\n"
                          "1,100,W1AAA,\"Ann, Sr.\",,MA,United States,,Private Call,None");
        // A NULL name still leaves its tab, so the line of M0XYZ keeps three fields. Lines are
        // parted by a bare LF, unlike the CR LF of the CSV layouts.
        QTest::newRow("Pi-Star: one tab between fields, no header, no final line end")
            << "Pi-Star" << kPistarColumns
            << QList<QVariantList>{{1023001, "M0ABC", "Amy"},
                                   {1023002, "M0XYZ", QVariant()},
                                   {1023003, "M1Q", "Bo"}}
            << QByteArray("1023001\tM0ABC\tAmy\n1023002\tM0XYZ\t\n1023003\tM1Q\tBo");
        QTest::newRow("Pi-Star: a single row has no line end")
            << "Pi-Star" << kPistarColumns << QList<QVariantList>{{5, "N0A", "Al"}}
            << QByteArray("5\tN0A\tAl");
        // Each splitting character becomes one blank and nothing is merged: comma plus the blank
        // after it give two, the tab gives one, CR and LF give two.
        QTest::newRow("Pi-Star: what the hotspot splits at becomes a blank")
            << "Pi-Star" << kPistarColumns << QList<QVariantList>{{5, "N0A", "Al, Jr.\tB\r\nC"}}
            << QByteArray("5\tN0A\tAl  Jr. B  C");
        // This layout has no quoting, so the comma in the name reaches the file and the line has
        // four comma-separated parts.
        QTest::newRow("MD380: comma-joined, a first name with a comma stays bare")
            << "MD380" << kPistarColumns
            << QList<QVariantList>{{3100300, "K1ABC", "Jan, Jr."}, {3100301, "K1ABD", QVariant()}}
            << QByteArray("3100300,K1ABC,Jan, Jr.\n3100301,K1ABD,");
        QTest::newRow("MD380: a line end inside a value does not start a line")
            << "MD380" << kPistarColumns << QList<QVariantList>{{9, "K9A", "Two\nlines"}}
            << QByteArray("9,K9A,Two lines");
        QTest::newRow("Ailunce HD1: three columns, comma quoted")
            << "Ailunce HD1" << kPistarColumns
            << QList<QVariantList>{{3100300, "K1ABC", "Jan, Jr."}, {3100301, "K1ABD", QVariant()}}
            << QByteArray("RADIO_ID,CALLSIGN,FIRST_NAME\r\n3100300,K1ABC,\"Jan, Jr.\"\r\n3100301,K1ABD,");
        QTest::newRow("Tytera MD2017: three columns, comma quoted")
            << "Tytera MD2017" << kPistarColumns << QList<QVariantList>{{3100300, "K1ABC", "Jan, Jr."}}
            << QByteArray("RADIO_ID,CALLSIGN,FIRST_NAME\r\n3100300,K1ABC,\"Jan, Jr.\"");
    }

    void formatsLayouts()
    {
        QFETCH(QString, exportName);
        QFETCH(QStringList, columns);
        QFETCH(QList<QVariantList>, rows);
        QFETCH(QByteArray, expected);
        // The whole output is compared as bytes, so line ends, a missing final line end and the
        // encoding are all part of the check.
        QCOMPARE(formatContactList(rowSet(columns, rows), exportNamed(exportName).layout), expected);
    }

    // The store's real reads, the file names and the layouts together.
    void exportsWriteTheirFiles_data()
    {
        QTest::addColumn<QString>("exportName");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("expected");

        // The last name is stored with its quotes, \"Bo\", so the file holds three quotes on
        // either side: one encloses the field and two stand for one.
        QTest::newRow("All") << "All"
                             << "exported_data.csv"
                             << QByteArray("RADIO_ID,CALLSIGN,FIRST_NAME,LAST_NAME,CITY,STATE,COUNTRY\r\n"
                                           "100,W1AAA,Ann,Lee,Boston,MA,United States\r\n"
                                           "200,W2BBB,,\"\"\"Bo\"\"\",Albany,NY,United States\r\n"
                                           "300,W3CCC,\"Carl, Jr.\",Smith,,PA,United States");
        // The numbers count the rows of the read and are not stored with the user: id 100 was
        // given second, yet becomes number 1.
        QTest::newRow("Anytone numbered by ascending id")
            << "Anytone"
            << "userat.csv"
            << QByteArray("No.,Radio ID,Callsign,Name,City,State,Country,Remarks,Call Type,Call Alert\r\n"
                          "1,100,W1AAA,Ann,Boston,MA,United States,,Private Call,None\r\n"
                          "2,200,W2BBB,,Albany,NY,United States,,Private Call,None\r\n"
                          "3,300,W3CCC,\"Carl, Jr.\",,PA,United States,,Private Call,None");
        QTest::newRow("Pi-Star") << "Pi-Star"
                                 << "DMRIds.dat"
                                 << QByteArray("100\tW1AAA\tAnn\n200\tW2BBB\t\n300\tW3CCC\tCarl  Jr.");
        QTest::newRow("MD380") << "MD380"
                               << "user.bin" << QByteArray("100,W1AAA,Ann\n200,W2BBB,\n300,W3CCC,Carl, Jr.");
        QTest::newRow("Ailunce HD1") << "Ailunce HD1"
                                     << "userhd.csv"
                                     << QByteArray(
                                            "RADIO_ID,CALLSIGN,FIRST_NAME\r\n100,W1AAA,Ann\r\n200,W2BBB,\r\n"
                                            "300,W3CCC,\"Carl, Jr.\"");
        QTest::newRow("Tytera MD2017")
            << "Tytera MD2017"
            << "usermd2017.csv"
            << QByteArray("RADIO_ID,CALLSIGN,FIRST_NAME\r\n100,W1AAA,Ann\r\n200,W2BBB,\r\n"
                          "300,W3CCC,\"Carl, Jr.\"");
    }

    void exportsWriteTheirFiles()
    {
        QFETCH(QString, exportName);
        QFETCH(QString, fileName);
        QFETCH(QByteArray, expected);
        TestContext context;
        seedRadioId(context, threeUsers());
        // The name is checked in the table of exports and again in the path of the result, so a
        // change in either place is noticed.
        QCOMPARE(exportNamed(exportName).fileName, fileName);
        const ContactExportResult result = runExport(context, exportName);
        QCOMPARE(result.rows, 3);
        QCOMPARE(result.path, context.documentPath(fileName));
        QCOMPARE(readFile(result.path), expected);
    }

    // Files are formatted while the store steps its rows; they must hold exactly the bytes the
    // layout makes of the store's rows read whole, for every export and every awkward value,
    // a blob and a CR LF among them.
    // The larger files are written in several pieces, whose seams must not show.
    void streamedFilesMatchTheLayoutOfTheReadRows_data()
    {
        QTest::addColumn<QString>("exportName");
        QTest::addColumn<int>("manyUsers");
        // Rows are made from the list of exports itself, so an export added there is tested
        // without a change here.
        for (const ContactExport& contactExport : contactExports()) {
            QTest::newRow(qPrintable(contactExport.name)) << contactExport.name << 0;
            // Even the shortest layouts write about 28 bytes for one of these users, which makes a
            // file of some 2 MB.
            QTest::newRow(qPrintable(contactExport.name + " in pieces")) << contactExport.name << 80000;
        }
    }

    void streamedFilesMatchTheLayoutOfTheReadRows()
    {
        QFETCH(QString, exportName);
        QFETCH(int, manyUsers);
        TestContext context;
        seedRadioId(context, awkwardUsers());
        {
            // The block closes this second connection before the store reads the table.
            SQLite::Database db(DatabaseHelper::instance().databasePath().toStdString(),
                                SQLite::OPEN_READWRITE);
            // Adds what the JSON seed does not bring: a blob as callsign, and a CR LF, a lone
            // quote, a comma and a tab each in a column of its own. The doubled apostrophes are
            // SQL for single ones.
            db.exec("INSERT INTO radioid (RADIO_ID, CALLSIGN, FIRST_NAME, LAST_NAME, CITY, STATE, COUNTRY) "
                    "VALUES (7000001, X'4142', 'CR\r\nLF', '\"', ',', '\t', 'Tr\u00e8s ''loin''')");
            // The check is needed because insertDutchUsers() would insert one user even for a
            // count of 0.
            if (manyUsers > 0)
                insertDutchUsers(db, manyUsers);
        }
        const ContactExport& contactExport = exportNamed(exportName);
        QFuture<RowSet> read;
        // Picks the read that belongs to the export's source. A new source needs its case here, or
        // the future stays default-constructed with no rows to compare.
        switch (contactExport.source) {
        case ContactListSource::All:
            read = DatabaseHelper::instance().getRadioIdDataALL();
            break;
        case ContactListSource::Anytone:
            read = DatabaseHelper::instance().getRadioIdDataAnytone();
            break;
        case ContactListSource::Pistar:
            read = DatabaseHelper::instance().getRadioIdDataPistar();
            break;
        }
        const RowSet rows = settled(read).result();
        // The 1 is the user inserted by SQL above. Without this check, a read that lost rows could
        // agree with an export that lost the same ones.
        QCOMPARE(rows.size(), awkwardUsers().size() + 1 + manyUsers);
        const ContactExportResult result = runExport(context, exportName);
        QCOMPARE(result.rows, rows.size());
        QCOMPARE(readFile(result.path), formatContactList(rows, contactExport.layout));
    }

    // Nothing is seeded, so every export finds an empty table: it succeeds with 0 rows and creates
    // no file, not even one with only a header.
    void emptyTableWritesNoFile()
    {
        TestContext context;
        // An earlier file of the name is left as it was.
        QVERIFY(writeFile(context.documentPath(QStringLiteral("userat.csv")), "earlier"));
        for (const ContactExport& contactExport : contactExports()) {
            const ContactExportResult result = runExport(context, contactExport.name);
            QCOMPARE(result.rows, 0);
        }
        QCOMPARE(QDir(context.app().documentsDir()).entryList({"*.csv", "*.dat", "*.bin"}, QDir::Files),
                 QStringList{"userat.csv"});
        QCOMPARE(readFile(context.documentPath(QStringLiteral("userat.csv"))), QByteArray("earlier"));
    }

    void replacesAnEarlierFileWhole()
    {
        TestContext context;
        // The earlier file is far longer than the 8 bytes that replace it, so writing over its
        // start without cutting the rest would show.
        QVERIFY(writeFile(context.documentPath(QStringLiteral("DMRIds.dat")), QByteArray(4096, 'x')));
        seedRadioId(context, {user(7, "N7A", "Al")});
        runExport(context, QStringLiteral("Pi-Star"));
        QCOMPARE(readFile(context.documentPath(QStringLiteral("DMRIds.dat"))), QByteArray("7\tN7A\tAl"));
        // The wildcard and the hidden files are there to catch a temporary file left beside the
        // target under a longer name.
        QCOMPARE(QDir(context.app().documentsDir()).entryList({"DMRIds.dat*"}, QDir::Files | QDir::Hidden),
                 QStringList{"DMRIds.dat"});
    }

    void failedReadFailsTheExport()
    {
        TestContext context;
        seedRadioId(context, threeUsers());
        {
            SQLite::Database db(context.documentPath(QStringLiteral("radio_database.db")).toStdString(),
                                SQLite::OPEN_READWRITE);
            // The store's own connection stays as it is; the table is gone only when the export
            // comes to read it.
            db.exec("DROP TABLE radioid");
        }
        const ContactExport& all = exportNamed(QStringLiteral("All"));
        const QString failure =
            failureOf(exportContactList(DatabaseHelper::instance(), all, context.documentPath(all.fileName)));
        QVERIFY2(failure.contains("radioid"), qPrintable(failure));
        QVERIFY(!QFileInfo::exists(context.documentPath(all.fileName)));
    }

#ifdef Q_OS_LINUX
    // A file that cannot be finished (here: the process may write no more than 1 MiB to a file)
    // fails the export after its first pieces are out, and the earlier file stays whole, with no
    // piece of the new one left beside it.
    void fileFailingHalfwayLeavesTheEarlierFile()
    {
        TestContext context;
        const QString path = context.documentPath(QStringLiteral("userat.csv"));
        QVERIFY(writeFile(path, "earlier"));
        seedRadioId(context, threeUsers());
        {
            SQLite::Database db(DatabaseHelper::instance().databasePath().toStdString(),
                                SQLite::OPEN_READWRITE);
            // The users have to be in before the limit is set, because it holds for every file the
            // process writes, the database included. Anytone lines for them take up to 84 bytes,
            // so the export needs about 5 MB.
            insertDutchUsers(db, 60000);
        }
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write fail with an error that the export can report.
        const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = saved;
        // Only the soft limit is lowered; a process may raise that again up to the hard limit
        // without special rights.
        capped.rlim_cur = 1 << 20;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &capped), 0);
        const QString failure = failureOf(
            exportContactList(DatabaseHelper::instance(), exportNamed(QStringLiteral("Anytone")), path));
        // Both are put back before the checks, as a failing check returns from the test at once
        // and would leave the limit in force for the tests after it.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedHandler);
        QVERIFY2(failure.startsWith("cannot write " + path + ": "), qPrintable(failure));
        QCOMPARE(readFile(path), QByteArray("earlier"));
        QCOMPARE(QDir(context.app().documentsDir()).entryList({"userat.csv*"}, QDir::Files | QDir::Hidden),
                 QStringList{"userat.csv"});
    }
#endif

    void unwritablePathFailsWithItsReason()
    {
        TestContext context;
        seedRadioId(context, threeUsers());
        const QString path = context.documentPath(QStringLiteral("missing-folder/userat.csv"));
        const QString failure = failureOf(
            exportContactList(DatabaseHelper::instance(), exportNamed(QStringLiteral("Anytone")), path));
        // Only the start of the message is compared, since the reason after the colon is worded by
        // the system.
        QVERIFY2(failure.startsWith("cannot write " + path + ": "), qPrintable(failure));
    }

    void findsExportsByNameInAnyCase()
    {
        QCOMPARE(findContactExport(u"pi-star")->fileName, QStringLiteral("DMRIds.dat"));
        QCOMPARE(findContactExport(u"tytera md2017")->name, QStringLiteral("Tytera MD2017"));
        // The whole name has to match, so a text that merely begins with a known name finds
        // nothing and gives null.
        QVERIFY(!findContactExport(u"Pi-Star; rm -rf"));
    }

    void anytoneFileReadsBackThroughPythonCsv()
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty())
            QSKIP("python3 is not installed");
        TestContext context;
        seedRadioId(context, awkwardUsers());
        const ContactExportResult result = runExport(context, QStringLiteral("Anytone"));
        QCOMPARE(result.rows, awkwardUsers().size());

        QProcess reader;
        // newline='' leaves line ends to the csv module, so those inside quoted fields survive,
        // and strict=True turns malformed input into an error. json.dump writes plain ASCII by
        // default, so the output does not depend on the locale.
        reader.start(python, {"-c",
                              "import csv, json, sys\n"
                              "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                              "    json.dump(list(csv.reader(f, strict=True)), sys.stdout)\n",
                              result.path});
        QVERIFY(reader.waitForFinished(30000));
        // Looked at before the exit code, so that a Python traceback appears in the test's own
        // failure text.
        QCOMPARE(reader.readAllStandardError(), QByteArray());
        QCOMPARE(reader.exitCode(), 0);
        const QJsonArray read = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();

        const RowSet rows = settled(DatabaseHelper::instance().getRadioIdDataAnytone()).result();
        // The reader returns the header as its first row, so the column names go in front of the
        // expected rows and users start at index 1.
        QList<QStringList> expected{rows.columns()};
        expected += textRows(rows);
        QCOMPARE(read.size(), expected.size());
        for (qsizetype i = 0; i < read.size(); ++i)
            QCOMPARE(read[i].toVariant().toStringList(), expected[i]);
        // The numbering follows ascending ids whatever order the users came in.
        QCOMPARE(read[1].toArray()[0].toString(), QStringLiteral("1"));
        QCOMPARE(read[1].toArray()[1].toString(), QStringLiteral("1"));
        QCOMPARE(read[2].toArray()[1].toString(), QStringLiteral("2041001"));
    }

    void dmrIdsFileReadsBackAsAHotspotDoes()
    {
        TestContext context;
        seedRadioId(context, awkwardUsers());
        const ContactExportResult result = runExport(context, QStringLiteral("Pi-Star"));
        const QByteArray file = readFile(result.path);
        QVERIFY(!file.endsWith('\n'));

        const QList<HotspotEntry> entries = readAsHotspot(file);
        const RowSet rows = settled(DatabaseHelper::instance().getRadioIdDataPistar()).result();
        // A line end left inside a name would show up here as an extra entry.
        QCOMPARE(entries.size(), rows.size());
        for (qsizetype row = 0; row < rows.size(); ++row) {
            QCOMPARE(entries[row].id, QString::number(rows.integer(row, 0)));
            QCOMPARE(entries[row].callsign, rows.value(row, 1).toString());
            // A hotspot cannot carry a tab, comma or line end in a name: those arrive as blanks.
            QString firstName = rows.value(row, 2).toString();
            // Mirrors the replacement in the layout, one blank for each character, so CR LF has to
            // come back as two blanks.
            for (const QChar splitter : {u'\t', u',', u'\r', u'\n'})
                firstName.replace(splitter, u' ');
            QCOMPARE(entries[row].firstName, firstName);
        }
    }
};

// No widgets are involved, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestContactExport)
#include "tst_contact_export.moc"
