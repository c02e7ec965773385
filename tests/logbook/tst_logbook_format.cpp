/*
 * Pins down the text the logbook code produces: validation messages, the maps built from a form
 * entry, ADIF and CSV exports, and display strings. Qt Test calls the private slots one by one;
 * where a slot has a partner ending in _data, it runs once per row of that table and fetches the
 * columns by name. The builders minimalQso and validEntry hand out fresh values, and a test then
 * changes just the fields it is about, so no state passes between tests. The converters are
 * checked value by value through tables, while whole exports are compared byte by byte or parsed
 * again with readAdif.
 */
#include "adif_reader.h"
#include "logbook/logbook_data.h"
#include "logbook/logbook_export_format.h"
#include "logbook/qso_choices.h"
#include "logbook/qso_display.h"
#include "logbook/qso_entry.h"

#include <QTest>

namespace {

// Sets just the five fields that are written even for the barest record and leaves power,
// frequency, operator, grid square and comment absent. Date and time are in the loose stored form
// on purpose: the ADIF tests expect them as 20240305 and 2105, the CSV test expects them
// untouched, so changing them here breaks several expected texts.
QSO minimalQso()
{
    QSO qso;
    qso.callsign = "OH2ABC";
    qso.date = "2024-3-5";
    qso.time = "9:05 PM";
    qso.band = "70cm";
    qso.mode = "SSB";
    return qso;
}

// All ten fields are filled with values that pass validation, which the "complete" row proves. Any
// problem reported after a test changes one field therefore comes from that change alone.
QsoEntry validEntry()
{
    QsoEntry entry;
    entry.callsign = "PA3XYZ";
    entry.date = "2024-03-05";
    entry.time = "14:05";
    entry.band = "20m";
    entry.mode = "FT8";
    entry.power = "100W";
    entry.frequency = "14.074";
    entry.operatorName = "Anna";
    entry.gridSquare = "JO22";
    entry.comment = "nice QSO, 59";
    return entry;
}

// Keeps the order of the problems, so comparing the result also checks that they are reported in
// form order and that none is added or repeated.
QStringList messages(const QList<QsoEntryProblem>& problems)
{
    QStringList list;
    for (const QsoEntryProblem& problem : problems)
        list << problem.message;
    return list;
}

} // namespace

// Makes QsoEntry storable in a QVariant-style column, which addColumn and QFETCH rely on. The
// macro specialises a template in the global namespace, so it has to stand outside the unnamed
// namespace and ahead of its first use.
Q_DECLARE_METATYPE(QsoEntry)

class TestLogbookFormat : public QObject {
    Q_OBJECT

private slots:
    // The comparison covers order as well as content. Each mode listed here also has a row in
    // adifMode_data, so a mode added to the list needs a row there to have its ADIF form checked.
    void choiceLists()
    {
        // Bands run from the longest wave to the shortest. The unit matters: 6m and 6cm, like
        // 1.25m and 1.25cm, are separate entries.
        QCOMPARE(QsoChoices::bands(), QStringList({"160m", "80m",  "40m", "30m", "20m",   "17m",   "15m",
                                                   "12m",  "10m",  "6m",  "2m",  "1.25m", "70cm",  "33cm",
                                                   "23cm", "13cm", "9cm", "6cm", "3cm",   "1.25cm"}));
        QCOMPARE(QsoChoices::modes(), QStringList({"CW", "SSB", "FM", "AM", "RTTY", "PSK31", "FT8", "FT4",
                                                   "JT65", "SSTV", "Digital Voice", "PACTOR", "Winlink"}));
        // Powers rise from the smallest to the largest and have no blank before the unit;
        // validation compares against exactly this spelling.
        QCOMPARE(QsoChoices::powers(), QStringList({"0.5W", "1W", "2W", "5W", "10W", "20W", "50W", "100W",
                                                    "200W", "400W", "600W", "1kW", "1.5kW"}));
    }

    void validation_data()
    {
        QTest::addColumn<QsoEntry>("entry");
        QTest::addColumn<QStringList>("expected");

        // An empty field yields its "Please ..." message and nothing more: no second complaint
        // that the empty band is unknown or the empty date malformed.
        QTest::newRow("empty form: all ten at once, in form order")
            << QsoEntry()
            << QStringList{"Please enter Callsign",  "Please select a date",  "Please select a time",
                           "Please select Band",     "Please select Mode",    "Please select Power",
                           "Please enter Frequency", "Please enter Operator", "Please enter Grid Square",
                           "Please enter Comment"};
        QTest::newRow("complete") << validEntry() << QStringList{};

        // The check for a missing value looks at the untrimmed text, so a field holding only
        // blanks counts as filled in. Trimming happens later, in insertMap.
        QsoEntry blanks = validEntry();
        blanks.callsign = "   ";
        blanks.comment = " ";
        QTest::newRow("blanks pass") << blanks << QStringList{};

        QsoEntry half = validEntry();
        half.mode.clear();
        half.comment.clear();
        QTest::newRow("two missing") << half << QStringList{"Please select Mode", "Please enter Comment"};

        // A choice must match its list entry exactly. "100 W" is refused because of the blank,
        // although adifTxPower can read a number with a spaced unit. The message quotes the value
        // and joins the current list, so this row follows changes to the lists.
        QsoEntry unknown = validEntry();
        unknown.band = "21m";
        unknown.power = "100 W";
        QTest::newRow("values outside the lists")
            << unknown
            << QStringList{"Unknown band '21m'; one of: " + QsoChoices::bands().join(", "),
                           "Unknown power '100 W'; one of: " + QsoChoices::powers().join(", ")};

        // Entries need zero-padded dates and 24-hour times. The looser forms can still occur in
        // stored records, which is why adifDate and adifTime go on converting them for export.
        QsoEntry oldForms = validEntry();
        oldForms.date = "2024-3-5";
        oldForms.time = "2:05 PM";
        QTest::newRow("forms the pickers no longer write")
            << oldForms
            << QStringList{"Date '2024-3-5' is not a date as YYYY-MM-DD from 2024-01-01 to 2100-01-01",
                           "Time '2:05 PM' is not a 24-hour time as HH:MM"};

        // Both values are just past a limit: one day before the first allowed date, and one minute
        // after 23:59. They get the same messages as badly formed text.
        QsoEntry outOfRange = validEntry();
        outOfRange.date = "2023-12-31";
        outOfRange.time = "24:00";
        QTest::newRow("outside the pickers' range")
            << outOfRange
            << QStringList{"Date '2023-12-31' is not a date as YYYY-MM-DD from 2024-01-01 to 2100-01-01",
                           "Time '24:00' is not a 24-hour time as HH:MM"};

        // The last allowed date is itself valid, and so is midnight written as 00:00.
        QsoEntry edges = validEntry();
        edges.date = "2100-01-01";
        edges.time = "00:00";
        QTest::newRow("range ends are pickable") << edges << QStringList{};
    }

    void validation()
    {
        QFETCH(QsoEntry, entry);
        QFETCH(QStringList, expected);
        QCOMPARE(messages(validateQsoEntry(entry)), expected);
    }

    // The grid square is spoiled before the mode, yet Mode must come first in the result: order
    // follows the form, not the order of the changes.
    void validationNamesTheFieldAndKind()
    {
        QsoEntry entry = validEntry();
        entry.gridSquare.clear();
        entry.mode = "FT9";
        const QList<QsoEntryProblem> problems = validateQsoEntry(entry);
        // A failed QCOMPARE returns from the test, so this line also guards the two index accesses
        // below.
        QCOMPARE(problems.size(), 2);
        QCOMPARE(problems[0].field, QsoField::Mode);
        QCOMPARE(problems[0].kind, QsoEntryProblem::Kind::Unknown);
        QCOMPARE(problems[1].field, QsoField::GridSquare);
        QCOMPARE(problems[1].kind, QsoEntryProblem::Kind::Missing);
    }

    // The insert map strips blanks from both ends of the free texts but does not change their
    // case. It keeps a key for a text that becomes empty, hence ten keys even with a blank grid
    // square.
    void insertMapTrimsTextsOnly()
    {
        QsoEntry entry = validEntry();
        entry.callsign = "  pa3xyz ";
        entry.comment = " nice ";
        entry.gridSquare = "   ";
        const QVariantMap map = entry.insertMap();
        QCOMPARE(map.size(), 10);
        QVERIFY(!map.contains("id"));
        QCOMPARE(map.value("callsign").toString(), QString("pa3xyz"));
        QCOMPARE(map.value("comment").toString(), QString("nice"));
        // An absent key would read as an empty string too; the size check above is what shows the
        // key was kept.
        QCOMPARE(map.value("gridSquare").toString(), QString(""));
        // The key is "operator", while the member is called operatorName.
        QCOMPARE(map.value("operator").toString(), QString("Anna"));
        QCOMPARE(map.value("band").toString(), QString("20m"));

        // The update map passes texts on as typed, blanks included, unlike the insert map. isValid
        // is used because a missing key gives an invalid QVariant, whereas a present but blank
        // text gives a valid one.
        const QVariantMap update = entry.updateMap();
        QCOMPARE(update.size(), 10);
        QCOMPARE(update.value("callsign").toString(), QString("  pa3xyz "));
        QVERIFY(update.value("gridSquare").isValid());
    }

    // Values are copied as stored. The old date form is not rewritten, so an entry made from such
    // a record does not validate until its date and time are set again.
    void entryFromQso()
    {
        QSO full = minimalQso();
        full.id = 7;
        full.power = "5W";
        full.frequency = "433.500";
        full.operatorName = "Ari";
        full.gridSquare = "KP20";
        full.comment = "";
        const QsoEntry entry = QsoEntry::fromQso(full);
        QCOMPARE(entry.callsign, QString("OH2ABC"));
        QCOMPARE(entry.date, QString("2024-3-5"));
        QCOMPARE(entry.time, QString("9:05 PM"));
        QCOMPARE(entry.band, QString("70cm"));
        QCOMPARE(entry.mode, QString("SSB"));
        QCOMPARE(entry.power, QString("5W"));
        QCOMPARE(entry.frequency, QString("433.500"));
        QCOMPARE(entry.operatorName, QString("Ari"));
        QCOMPARE(entry.gridSquare, QString("KP20"));
        QCOMPARE(entry.comment, QString(""));

        // Absent optional values become empty fields of the form.
        const QsoEntry sparse = QsoEntry::fromQso(minimalQso());
        // The field key goes into the failure message, since the loop would otherwise not tell
        // which field was at fault.
        for (const QsoField field : {QsoField::Power, QsoField::Frequency, QsoField::Operator,
                                     QsoField::GridSquare, QsoField::Comment})
            QVERIFY2(sparse.value(field).isEmpty(), qPrintable(qsoFieldKey(field)));
        // Guards against a pass for the wrong reason: an entry left wholly empty would satisfy the
        // loop above.
        QCOMPARE(sparse.value(QsoField::Callsign), QString("OH2ABC"));
    }

    void pickerTexts_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("dateText");
        QTest::addColumn<QString>("timeText");
        QTest::newRow("leading zeros") << QDate(2024, 3, 5) << QTime(9, 0) << "2024-03-05"
                                       << "09:00";
        QTest::newRow("afternoon") << QDate(2024, 12, 6) << QTime(14, 5) << "2024-12-06"
                                   << "14:05";
        QTest::newRow("midnight") << QDate(2100, 1, 1) << QTime(0, 0) << "2100-01-01"
                                  << "00:00";
    }

    void pickerTexts()
    {
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(QString, dateText);
        QFETCH(QString, timeText);
        QCOMPARE(pickerDateText(date), dateText);
        QCOMPARE(pickerTimeText(time), timeText);
        // Zero padding makes text order equal date order. Without it "2024-3-5" would sort after
        // "2024-12-6", because '3' is greater than '1'.
        QVERIFY(pickerDateText(QDate(2024, 3, 5)) > pickerDateText(QDate(2024, 2, 28)));
    }

    // Dates in year-month-day order become eight digits, with month and day padded when needed.
    // Text that is no real calendar date in that order is returned unchanged, so an export keeps
    // the stored value instead of losing it.
    void adifDate_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        QTest::newRow("picker form") << "2024-12-06"
                                     << "20241206";
        QTest::newRow("no leading zeros") << "2024-3-5"
                                          << "20240305";
        QTest::newRow("mixed") << "2024-03-5"
                               << "20240305";
        QTest::newRow("two-digit day") << "2024-12-6"
                                       << "20241206";
        QTest::newRow("leap day") << "2024-2-29"
                                  << "20240229";
        // 2023 is not a leap year, so the shape is right but the day does not exist. The row above
        // has the same day in a leap year and is converted.
        QTest::newRow("no such day") << "2023-2-29"
                                     << "2023-2-29";
        QTest::newRow("month 13") << "2024-13-01"
                                  << "2024-13-01";
        QTest::newRow("other order") << "06.12.2024"
                                     << "06.12.2024";
        QTest::newRow("already ADIF") << "20241206"
                                      << "20241206";
        QTest::newRow("empty") << ""
                               << "";
    }

    void adifDate()
    {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        // The leading :: is required. Inside the class the plain name finds this test slot, which
        // hides the free function of the same name; the other converter tests do the same.
        QCOMPARE(::adifDate(stored), written);
    }

    // The result is four digits on the 24-hour clock, and text that is no valid time is returned
    // unchanged. With an AM or PM mark the hour must be 1 to 12: 2 PM becomes 14, 12 PM stays 12
    // and 12 AM becomes 00.
    void adifTime_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        QTest::newRow("HH:MM") << "14:00"
                               << "1400";
        QTest::newRow("H:MM") << "9:05"
                              << "0905";
        QTest::newRow("midnight") << "0:00"
                                  << "0000";
        QTest::newRow("PM") << "2:00 PM"
                            << "1400";
        QTest::newRow("AM") << "9:30 AM"
                            << "0930";
        QTest::newRow("noon") << "12:00 PM"
                              << "1200";
        QTest::newRow("midnight AM") << "12:15 AM"
                                     << "0015";
        QTest::newRow("lower case, dotted") << "11:59 p.m."
                                            << "2359";
        // U+202F looks like a blank but is a different character; some locale-aware time
        // formatters put it before the PM mark.
        QTest::newRow("narrow no-break space") << QString("2:00\u202fPM") << "1400";
        QTest::newRow("no space") << "7:45pm"
                                  << "1945";
        QTest::newRow("hour 24") << "24:00"
                                 << "24:00";
        QTest::newRow("minute 60") << "14:60"
                                   << "14:60";
        // 13 is a valid hour on the 24-hour clock but not beside PM, so the text is kept and not
        // read as 1300.
        QTest::newRow("13 PM") << "13:00 PM"
                               << "13:00 PM";
        QTest::newRow("0 AM") << "0:30 AM"
                              << "0:30 AM";
        // A time with seconds is left whole, not cut down to 1400.
        QTest::newRow("seconds") << "14:00:00"
                                 << "14:00:00";
        QTest::newRow("already ADIF") << "1400"
                                      << "1400";
        QTest::newRow("words") << "evening"
                               << "evening";
    }

    void adifTime()
    {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        QCOMPARE(::adifTime(stored), written);
    }

    // The result is a bare number of watts: kW multiplies by 1000, so 1.5kW gives 1500, and mW
    // divides by 1000, so 500mW gives 0.5. A number without a unit already counts as watts.
    void adifTxPower_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("watts"); // empty: left out
        QTest::newRow("100W") << "100W"
                              << "100";
        QTest::newRow("0.5W") << "0.5W"
                              << "0.5";
        QTest::newRow("1.5kW") << "1.5kW"
                               << "1500";
        QTest::newRow("1kW") << "1kW"
                             << "1000";
        QTest::newRow("milliwatts") << "500mW"
                                    << "0.5";
        QTest::newRow("spaced unit") << "5 W"
                                     << "5";
        QTest::newRow("bare number") << "25"
                                     << "25";
        // Trailing zeros after the decimal point are dropped here. Frequencies are treated
        // differently: 14.200 stays 14.200 in the exports.
        QTest::newRow("trailing zeros") << "2.50W"
                                        << "2.5";
        QTest::newRow("small kW") << "0.01kW"
                                  << "10";
        QTest::newRow("unit only") << "W"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("words") << "QRP"
                               << "";
        // Only a point is accepted as decimal mark. The text is refused as a whole, not read as 1
        // or 15.
        QTest::newRow("decimal comma") << "1,5kW"
                                       << "";
        QTest::newRow("negative") << "-5W"
                                  << "";
    }

    void adifTxPower()
    {
        QFETCH(QString, stored);
        QFETCH(QString, watts);
        const std::optional<QString> converted = ::adifTxPower(stored);
        QCOMPARE(converted.value_or(QString()), watts);
        // value_or alone cannot tell a missing result from an empty string. This line insists that
        // unusable text yields no value at all, which lets the export choose another tag for it.
        QCOMPARE(converted.has_value(), !watts.isEmpty());
    }

    // One stored mode name is split into up to three parts. ADIF treats names such as PSK31 and
    // FT4 as submodes of a broader mode, so those need both parts; appMode stays empty except
    // where the mode alone would lose the stored name.
    void adifMode_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("submode");
        QTest::addColumn<QString>("appMode");
        QTest::newRow("PSK31") << "PSK31"
                               << "PSK"
                               << "PSK31"
                               << "";
        QTest::newRow("FT4") << "FT4"
                             << "MFSK"
                             << "FT4"
                             << "";
        QTest::newRow("Digital Voice") << "Digital Voice"
                                       << "DIGITALVOICE"
                                       << ""
                                       << "";
        QTest::newRow("PACTOR") << "PACTOR"
                                << "PAC"
                                << ""
                                << "";
        // Here PKT does not say which stored mode it came from, so the original name travels in
        // appMode.
        QTest::newRow("Winlink") << "Winlink"
                                 << "PKT"
                                 << ""
                                 << "Winlink";
        for (const QString& plain : QStringList{"CW", "SSB", "FM", "AM", "RTTY", "FT8", "JT65", "SSTV"})
            QTest::newRow(qPrintable(plain)) << plain << plain << ""
                                             << "";
        // A stored pair is joined by a slash with a blank on each side and is split into mode and
        // submode again.
        QTest::newRow("kept pair") << "MFSK / JS8"
                                   << "MFSK"
                                   << "JS8"
                                   << "";
        // The slash in 8/250 has no blanks around it and the blank in the name has no slash beside
        // it, so neither one splits the submode.
        QTest::newRow("kept pair, submode with blanks and slash") << "OLIVIA / OLIVIA 8/250"
                                                                  << "OLIVIA"
                                                                  << "OLIVIA 8/250"
                                                                  << "";
        QTest::newRow("kept mode alone") << "MFSK"
                                         << "MFSK"
                                         << ""
                                         << "";
        // With only a submode stored, its parent mode is looked up: JS8 gives MFSK.
        QTest::newRow("submode alone, kept so before") << "JS8"
                                                       << "MFSK"
                                                       << "JS8"
                                                       << "";
        QTest::newRow("import-only, kept so before") << "PSK63"
                                                     << "PSK"
                                                     << "PSK63"
                                                     << "";
    }

    void adifMode()
    {
        QFETCH(QString, stored);
        QFETCH(QString, mode);
        QFETCH(QString, submode);
        QFETCH(QString, appMode);
        const AdifMode written = ::adifMode(stored);
        QCOMPARE(written.mode, mode);
        QCOMPARE(written.submode, submode);
        QCOMPARE(written.appMode, appMode);
    }

    // The header and its end mark are written even when there are no records.
    void adifEmptyLogbook() { QCOMPARE(generateAdif({}), QByteArray("Generated by Vornalix App\n<EOH>\n")); }

    // The number in each tag is the byte length of the value after it, so a changed value also
    // needs its number changed: Operator1 has nine. The last record shows that absent optional
    // fields produce no line at all, and that its date and time are converted.
    void adifGolden()
    {
        // The argument becomes the callsign of the first sample record only; the second keeps its
        // own.
        const QList<QSO> qsos = sampleQSOs("PD9VNX") + QList<QSO>{minimalQso()};
        QCOMPARE(generateAdif(qsos), QByteArray("Generated by Vornalix App\n"
                                                "<EOH>\n"
                                                "<CALL:6>PD9VNX\n"
                                                "<QSO_DATE:8>20241206\n"
                                                "<TIME_ON:4>1400\n"
                                                "<BAND:3>20m\n"
                                                "<MODE:3>SSB\n"
                                                "<FREQ:6>14.200\n"
                                                "<TX_PWR:3>100\n"
                                                "<OPERATOR:9>Operator1\n"
                                                "<GRIDSQUARE:4>JO21\n"
                                                "<COMMENT:12>Sample QSO 1\n"
                                                "<EOR>\n"
                                                "<CALL:6>DK2VNX\n"
                                                "<QSO_DATE:8>20241206\n"
                                                "<TIME_ON:4>1500\n"
                                                "<BAND:3>40m\n"
                                                "<MODE:2>CW\n"
                                                "<FREQ:5>7.050\n"
                                                "<TX_PWR:2>50\n"
                                                "<OPERATOR:9>Operator2\n"
                                                "<GRIDSQUARE:4>JN51\n"
                                                "<COMMENT:12>Sample QSO 2\n"
                                                "<EOR>\n"
                                                "<CALL:6>OH2ABC\n"
                                                "<QSO_DATE:8>20240305\n"
                                                "<TIME_ON:4>2105\n"
                                                "<BAND:4>70cm\n"
                                                "<MODE:3>SSB\n"
                                                "<EOR>\n"));
    }

    // Present but empty differs from absent: the empty frequency is written with length 0, while
    // the unset operator and grid square get no tag. An unconvertible date keeps its tag with the
    // raw text, but an unconvertible power moves to an application-specific tag in place of
    // TX_PWR. Angle brackets in the comment are not escaped, as the length says where the value
    // ends.
    void adifPresentButEmptyAndUnconvertible()
    {
        QSO qso = minimalQso();
        qso.date = "yesterday";
        qso.time = "";
        qso.mode = "PSK31";
        qso.frequency = "";
        qso.power = "QRP";
        qso.comment = "a<b>c";
        QCOMPARE(generateAdif({qso}), QByteArray("Generated by Vornalix App\n<EOH>\n"
                                                 "<CALL:6>OH2ABC\n"
                                                 "<QSO_DATE:9>yesterday\n"
                                                 "<TIME_ON:0>\n"
                                                 "<BAND:4>70cm\n"
                                                 "<MODE:3>PSK\n"
                                                 "<SUBMODE:5>PSK31\n"
                                                 "<FREQ:0>\n"
                                                 "<APP_VORNALIX_TX_PWR:3>QRP\n"
                                                 "<COMMENT:5>a<b>c\n"
                                                 "<EOR>\n"));
    }

    // The expected literal is broken after \x9f because the next letter, e, is a hex digit and
    // would otherwise be read as part of that escape.
    void adifLengthCountsUtf8Bytes()
    {
        QSO qso = minimalQso();
        qso.comment = QString("Grüße 73 \U0001F4FB");
        // Seven ASCII bytes, two 2-byte letters and a 4-byte emoji (two UTF-16 units): 15 bytes.
        QVERIFY(generateAdif({qso}).contains("<COMMENT:15>Gr\xc3\xbc\xc3\x9f"
                                             "e 73 \xf0\x9f\x93\xbb\n<EOR>\n"));
    }

    // Parses the export instead of comparing bytes, so it shows that lengths and values agree for
    // non-ASCII text. One record leaves fields absent, the other has an empty comment and a mode
    // with a submode.
    void adifReadsBackFieldByField()
    {
        QSO nonAscii;
        nonAscii.callsign = "SP5ŁÓD";
        nonAscii.date = "2024-3-5";
        nonAscii.time = "2:30 PM";
        nonAscii.band = "2m";
        nonAscii.mode = "FM";
        nonAscii.frequency = "145.500";
        nonAscii.power = "0.5W";
        // The <73> at the end looks like a tag; a reader that searched for brackets instead of
        // counting bytes would stumble here.
        nonAscii.comment = "Grüße aus Köln, 73 — <73>";
        QSO ft4;
        ft4.callsign = "JA1XYZ";
        ft4.date = "2025-01-02";
        ft4.time = "23:59";
        ft4.band = "15m";
        ft4.mode = "FT4";
        ft4.frequency = "21.140";
        ft4.power = "1.5kW";
        ft4.operatorName = "Ken";
        ft4.gridSquare = "PM95";
        ft4.comment = "";
        const QList<QSO> qsos = sampleQSOs("PD9VNX") + QList<QSO>{nonAscii, ft4};

        const AdifFile file = readAdif(generateAdif(qsos));
        QVERIFY2(file.error.isEmpty(), qPrintable(file.error));
        QCOMPARE(file.header, QByteArray("Generated by Vornalix App\n"));
        // Needed before the loop below, which indexes the records by position.
        QCOMPARE(file.records.size(), 4);

        using Fields = QList<std::pair<QString, QString>>;
        // Lists of pairs are used, not maps, because the order of the fields is checked too.
        const QList<Fields> expected = {
            {{"CALL", "PD9VNX"},
             {"QSO_DATE", "20241206"},
             {"TIME_ON", "1400"},
             {"BAND", "20m"},
             {"MODE", "SSB"},
             {"FREQ", "14.200"},
             {"TX_PWR", "100"},
             {"OPERATOR", "Operator1"},
             {"GRIDSQUARE", "JO21"},
             {"COMMENT", "Sample QSO 1"}},
            {{"CALL", "DK2VNX"},
             {"QSO_DATE", "20241206"},
             {"TIME_ON", "1500"},
             {"BAND", "40m"},
             {"MODE", "CW"},
             {"FREQ", "7.050"},
             {"TX_PWR", "50"},
             {"OPERATOR", "Operator2"},
             {"GRIDSQUARE", "JN51"},
             {"COMMENT", "Sample QSO 2"}},
            {{"CALL", "SP5ŁÓD"},
             {"QSO_DATE", "20240305"},
             {"TIME_ON", "1430"},
             {"BAND", "2m"},
             {"MODE", "FM"},
             {"FREQ", "145.500"},
             {"TX_PWR", "0.5"},
             {"COMMENT", "Grüße aus Köln, 73 — <73>"}},
            {{"CALL", "JA1XYZ"},
             {"QSO_DATE", "20250102"},
             {"TIME_ON", "2359"},
             {"BAND", "15m"},
             {"MODE", "MFSK"},
             {"SUBMODE", "FT4"},
             {"FREQ", "21.140"},
             {"TX_PWR", "1500"},
             {"OPERATOR", "Ken"},
             {"GRIDSQUARE", "PM95"},
             {"COMMENT", ""}},
        };
        for (int r = 0; r < expected.size(); ++r) {
            const AdifRecord& record = file.records[r];
            QStringList names;
            for (const auto& [name, value] : expected[r]) {
                names << name;
                QCOMPARE(record.values.value(name), value);
            }
            // The loop looks values up by name and would miss extra or reordered fields; comparing
            // the complete list of names catches both. It also shows that the empty COMMENT was
            // really written.
            QCOMPARE(record.names, names);
        }
    }

    void readerCatchesLengthsInOtherUnits()
    {
        // The same value with its length in UTF-16 units: one byte short, the reader must notice.
        const QByteArray utf16Counted = "<EOH>\n<CALL:6>PD9VNX\n<COMMENT:5>Grüße\n<EOR>\n";
        // Grüße is five UTF-16 units but seven bytes in UTF-8. A length of 5 ends inside the ß and
        // leaves stray bytes in front of <EOR>.
        QVERIFY(!readAdif(utf16Counted).error.isEmpty());
        // The counterpart with the byte length reads without error, so the failure above is due to
        // the length and not to the letters.
        QVERIFY(readAdif("<EOH>\n<CALL:6>PD9VNX\n<COMMENT:7>Grüße\n<EOR>\n").error.isEmpty());
    }

    void csvEmptyLogbook()
    {
        QCOMPARE(generateCsv({}),
                 QByteArray("Callsign,Date,Time,Band,Mode,Frequency,Power,Operator,GridSquare,Comment\n"));
    }

    // CSV keeps dates, times and powers as stored, without the ADIF conversions. Absent values
    // still take their place, so the bare record ends in five commas and each row keeps ten
    // columns. The last record gives four fields a different reason for quotes each: carriage
    // return, quote, line feed and comma.
    void csvGolden()
    {
        QSO quoted = minimalQso();
        quoted.comment = "nice QSO, 59";
        quoted.operatorName = "Jan \"JJ\" Jansen";
        quoted.gridSquare = "line\nbreak";
        quoted.frequency = "cr\rhere";
        // Non-ASCII letters alone do not cause quoting; they are written as plain UTF-8.
        quoted.power = "Grüße";
        const QList<QSO> qsos = sampleQSOs("PD9VNX") + QList<QSO>{minimalQso(), quoted};
        QCOMPARE(generateCsv(qsos),
                 QByteArray("Callsign,Date,Time,Band,Mode,Frequency,Power,Operator,GridSquare,Comment\n"
                            "PD9VNX,2024-12-06,14:00,20m,SSB,14.200,100W,Operator1,JO21,Sample QSO 1\n"
                            "DK2VNX,2024-12-06,15:00,40m,CW,7.050,50W,Operator2,JN51,Sample QSO 2\n"
                            "OH2ABC,2024-3-5,9:05 PM,70cm,SSB,,,,,\n"
                            "OH2ABC,2024-3-5,9:05 PM,70cm,SSB,\"cr\rhere\",Gr\xc3\xbc\xc3\x9f"
                            "e,\"Jan \"\"JJ\"\" Jansen\",\"line\nbreak\",\"nice QSO, 59\"\n"));
    }

    // A field is quoted only if it holds a comma, a quote, a line feed or a carriage return; other
    // text is passed on bare.
    void csvField_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "Sample QSO 1"
                               << "Sample QSO 1";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("comma") << "a,b"
                               << "\"a,b\"";
        // Quotes inside are doubled and the whole is then wrapped, so the closing hi" turns into
        // three quotes in a row.
        QTest::newRow("quote") << "say \"hi\""
                               << "\"say \"\"hi\"\"\"";
        QTest::newRow("line feed") << "a\nb"
                                   << "\"a\nb\"";
        QTest::newRow("carriage return") << "a\rb"
                                         << "\"a\rb\"";
        QTest::newRow("semicolon stays bare") << "a;b"
                                              << "a;b";
        // Blanks at the ends are part of the value and are neither trimmed nor a reason for
        // quotes.
        QTest::newRow("blanks stay") << " a "
                                     << " a ";
    }

    void csvField()
    {
        QFETCH(QString, value);
        QFETCH(QString, field);
        QCOMPARE(::csvField(value), field);
    }

    void displayTexts()
    {
        const QSO sample = sampleQSOs("PD9VNX").at(1);
        QCOMPARE(QsoDisplay::viewTitle(sample), QString("DK2VNX (CW - 40m)"));
        QCOMPARE(QsoDisplay::viewSubtitle(sample), QString("2024-12-06 at 15:00"));
        QCOMPARE(QsoDisplay::listSubtitle(sample), QString("Date: 2024-12-06, Band: 40m"));
        // Nine rows are the four that a bare record also has, plus one for each of the five
        // optional values. The callsign is not among them; it appears in the title.
        QCOMPARE(QsoDisplay::detailRows(sample).size(), 9);
        // The extra parentheses around the pair keep the preprocessor from taking the comma
        // between its template arguments as a separator of macro arguments.
        QCOMPARE(QsoDisplay::detailRows(sample).last(),
                 (QPair<QString, QString>("Comment:", "Sample QSO 2")));

        // Empty and absent optional values alike give no row.
        QSO bare = minimalQso();
        bare.frequency = "";
        bare.comment = "";
        // Frequency and comment are empty here, while power, operator and grid square are absent,
        // so the four remaining labels cover both cases.
        QStringList labels;
        for (const auto& row : QsoDisplay::detailRows(bare))
            labels << row.first;
        QCOMPARE(labels, QStringList({"Date (UTC):", "Time (UTC):", "Band:", "Mode:"}));
    }

    void exportFileNames()
    {
        QCOMPARE(logbookExportFileName(LogbookExportFormat::Adif), QString("logbook_export.adi"));
        QCOMPARE(logbookExportFileName(LogbookExportFormat::Csv), QString("logbook_export.csv"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLogbookFormat)
#include "tst_logbook_format.moc"
