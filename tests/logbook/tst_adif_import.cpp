/*
 * Checks how ADIF logs are read and imported, mostly from small files built in memory with
 * record() and compared with exact results. Parsing tests pass bytes to readAdifContents, or
 * single values to modeFromAdif and powerFromAdif, and look at the QSOs, the damage and the fields
 * without a place. Import tests write such bytes to a file, have the LogbookData singleton import
 * it, wait with settled() or failureOf() and read the rows back. A TestContext is made before and
 * dropped after each test and data row, and the expected counts rely on the logbook being empty at
 * that point.
 */
#include "logbook/adif_import.h"
#include "logbook/grouped_number.h"
#include "logbook/logbook_data.h"
#include "logbook/logbook_export_format.h"
#include "logbook/qso_choices.h"
#include "platform/progress_relay.h"
#include "support/future_wait.h"
#include "support/test_context.h"
#include "support/test_files.h"

#include <QDate>
#include <QLocale>
#include <QScopeGuard>
#include <QTest>
#include <QTime>
#include <clocale>

namespace {

// A whole record with the five fields every QSO needs, then the extra ones.
QByteArray record(const QByteArray& call, const QByteArray& date = "20240305",
                  const QByteArray& time = "0915", const QByteArray& band = "20m",
                  const QByteArray& mode = "CW", const QByteArray& extra = {})
{
    // The length is taken from the bytes of the value, so it is right by construction: BAND with
    // 20m becomes <BAND:3>20m. Tests that need a wrong length write the tag out themselves.
    const auto field = [](const char* name, const QByteArray& value) -> QByteArray {
        return '<' + QByteArray(name) + ':' + QByteArray::number(value.size()) + '>' + value;
    };
    // The extra text goes in unchecked between MODE and EOR, so it must bring its own tags. That
    // is where tests place repeated fields and miscounted lengths.
    return field("CALL", call) + field("QSO_DATE", date) + field("TIME_ON", time) + field("BAND", band) +
           field("MODE", mode) + extra + "<EOR>\n";
}

// A log of at least `bytes` bytes, each QSO in its own minute, the callsigns starting with prefix;
// extra(i) gives the fields the i-th record has beside the five every QSO needs.
template <typename Extra> QByteArray logOf(qsizetype bytes, Extra extra, const QByteArray& prefix = "K")
{
    // Day and minute both come from i: record 1500 falls on 2 January 2024 at 01:00, one day and
    // 60 minutes after the start. The size is checked before each record, so the last one may go
    // past the limit. A second log restarts at the same minute, hence the prefix: without another
    // one its QSOs would be duplicates of the first log's.
    QByteArray log;
    for (int i = 0; log.size() < bytes; ++i) {
        const QDate day = QDate(2024, 1, 1).addDays(i / 1440);
        const QByteArray time = QTime(0, 0).addSecs(60 * (i % 1440)).toString("HHmm").toLatin1();
        log += record(prefix + QByteArray::number(i), day.toString("yyyyMMdd").toLatin1(), time, "20m", "SSB",
                      extra(i));
    }
    return log;
}

// The length is a parameter of its own so that a test can declare one that does not fit the text.
QByteArray commentField(const QByteArray& text, qsizetype length)
{
    return "<COMMENT:" + QByteArray::number(length) + '>' + text;
}

QStringList callsigns(const QList<QSO>& qsos)
{
    QStringList list;
    for (const QSO& qso : qsos)
        list << qso.callsign;
    return list;
}

// Comparing the finished sentences covers record number, byte position and reason in one go, and a
// failing test prints them readably.
QStringList damageTexts(const QList<AdifDamagedRecord>& damaged)
{
    QStringList texts;
    for (const AdifDamagedRecord& one : damaged)
        texts << adifDamageText(one);
    return texts;
}

// The text of the bytes in UTF-16 of the given byte order, ahead of it its byte order mark when asked.
QByteArray utf16(const QByteArray& bytes, QSysInfo::Endian order, bool withMark)
{
    const QString text = QString::fromUtf8(bytes);
    QByteArray out;
    if (withMark)
        out += order == QSysInfo::LittleEndian ? "\xFF\xFE" : "\xFE\xFF";
    // Goes through UTF-16 units, so a character outside the basic plane is written as its two
    // surrogates. The unit for ü, 00FC, becomes FC 00 in little-endian order and 00 FC in
    // big-endian.
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xFF);
        const char high = char(c.unicode() >> 8);
        out += order == QSysInfo::LittleEndian ? low : high;
        out += order == QSysInfo::LittleEndian ? high : low;
    }
    return out;
}

// The view points into the array and copies nothing. The array must outlive it; a temporary, as in
// view(record(...)), lasts to the end of the full expression, which is long enough for the call
// that reads it.
std::string_view view(const QByteArray& bytes)
{
    return {bytes.constData(), size_t(bytes.size())};
}

// The defaults match those of record(), 20240305 and 0915 in the logbook's own form. The optional
// fields stay unset, so comparing with such a QSO also checks that the reader filled in none of
// them.
QSO qso(const QString& callsign, const QString& band, const QString& mode, const QString& date = "2024-03-05",
        const QString& time = "09:15")
{
    QSO made;
    made.callsign = callsign;
    made.date = date;
    made.time = time;
    made.band = band;
    made.mode = mode;
    return made;
}

} // namespace

// The helpers stand outside the private slots, because Qt Test runs each private slot as a test.
class TestAdifImport : public QObject {
    Q_OBJECT

    std::unique_ptr<TestContext> m_context;
    LogbookData& store() { return LogbookData::instance(); }

    QString fileWith(const QByteArray& bytes)
    {
        // Static, so the number keeps rising across tests and a path is not used twice in one run.
        static int count = 0;
        const QString path = m_context->documentPath(QStringLiteral("import-%1.adi").arg(++count));
        // The helper returns a path and has no way to fail the test itself, so a file that cannot
        // be written ends the run at once.
        if (!writeFile(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // For imports that are expected to finish, including those that report damage in the summary.
    // Where the future itself should fail, the tests call failureOf instead.
    AdifImportSummary import(const QByteArray& bytes, AdifImportOptions options = {})
    {
        return settled(store().importAdifFile(fileWith(bytes), options)).result();
    }

    QList<QSO> stored()
    {
        // The ids are cleared because a QSO fresh from a file has none and would otherwise differ
        // from its stored row. The order is left as the store gives it, and several tests expect
        // the order of insertion.
        QList<QSO> qsos = settled(store().getAllQSOs()).result();
        for (QSO& one : qsos)
            one.id.reset();
        return qsos;
    }

    void insert(const QList<QSO>& qsos)
    {
        // Works on a copy of each QSO and waits for each insert before the next, so the rows are
        // in the logbook, in the order given, when this returns.
        for (QSO one : qsos) {
            one.id.reset();
            QVariantMap row = one.toMap();
            row.remove("id");
            settled(store().insertQSO(row)).waitForFinished();
        }
    }

private slots:
    // Qt Test calls a _data function before the first init() of its test, so the rows there can
    // hold bytes but cannot use the context or fileWith().
    void init() { m_context = std::make_unique<TestContext>(); }
    void cleanup() { m_context.reset(); }

    // Files as programs write them, and damaged ones: what is read, and where the damage is named.
    // "@" in a damage text stands for the number of bytes before the marker's last place.
    void oddFiles_data()
    {
        // The calls and comments run in parallel, one entry for each QSO read, with an empty text
        // where there is no comment. A damaged record appears in neither, only in the last column.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("comments");
        QTest::addColumn<QByteArray>("marker");
        QTest::addColumn<QStringList>("damaged");

        const QByteArray good = record("K1AB");
        QTest::newRow("no header") << good << QStringList{"K1AB"} << QStringList{""} << QByteArray()
                                   << QStringList();
        QTest::newRow("header with tags, EOH in any case")
            << "Written by hand <adif_ver:5>3.1.4 <PROGRAMID:4>Test <eOh>\r\n" + good << QStringList{"K1AB"}
            << QStringList{""} << QByteArray() << QStringList();
        // The callsign is expected as k1ab, just as written: the reader recognises tags in any
        // case but leaves this value's case alone.
        QTest::newRow("lower-case tags and eor")
            << QByteArray("<call:4>k1ab <qso_date:8>20240305 <time_on:6>091530 <band:3>20M <mode:3>ft8 <eor>")
            << QStringList{"k1ab"} << QStringList{""} << QByteArray() << QStringList();
        // The lone < in the remark opens no tag and must be passed over like the rest of the text.
        // The D after the length is a data type and not part of the value.
        QTest::newRow("CRLF and text between fields")
            << QByteArray("<CALL:4>K1AB\r\n  a remark < 5 \r\n<QSO_DATE:8:D>20240305\r\n<TIME_ON:4>0915\r\n"
                          "<BAND:3>20m\r\n<MODE:2>CW\r\n<EOR>\r\n")
            << QStringList{"K1AB"} << QStringList{""} << QByteArray() << QStringList();
        // Cuts off the six bytes of the <EOR> and its newline, so the end of the file has to close
        // the last record.
        QTest::newRow("missing EOR at the end")
            << good + record("K2CD").chopped(6) << QStringList{"K1AB", "K2CD"} << QStringList{"", ""}
            << QByteArray() << QStringList();
        // The length promises 40 bytes and nine are left. The record is reported rather than kept
        // with a shortened comment, and the one before it still counts.
        QTest::newRow("length past the end of the file")
            << good + "<CALL:4>K2CD<COMMENT:40>cut short" << QStringList{"K1AB"} << QStringList{""}
            << QByteArray("<COMMENT")
            << QStringList{"record 2 (byte @): the length of COMMENT runs past the end of the file"};
        // Grüße has five characters but seven bytes in UTF-8, as ü and ß take two each.
        QTest::newRow("byte lengths of UTF-8")
            << record("K1AB", "20240305", "0915", "20m", "CW", "<COMMENT:7>Grüße") << QStringList{"K1AB"}
            << QStringList{"Grüße"} << QByteArray() << QStringList();
        // Five bytes end after the first half of ß. The expected value shows that the reader goes
        // on to the end of the word instead of keeping a broken character.
        QTest::newRow("length counting characters, cutting one")
            << record("K1AB", "20240305", "0915", "20m", "CW", "<COMMENT:5>Grüße") << QStringList{"K1AB"}
            << QStringList{"Grüße"} << QByteArray() << QStringList();
        // Harder to notice than the row above: two bytes make exactly one whole ü, so the value is
        // valid UTF-8 as it stands and only the text left over after it gives the miscount away.
        QTest::newRow("length counting characters, between two")
            << record("K1AB", "20240305", "0915", "20m", "CW", "<COMMENT:2>üü\n") << QStringList{"K1AB"}
            << QStringList{"üü"} << QByteArray() << QStringList();
        // The literal is split because a hex escape takes in every hex digit that follows, and the
        // e would become part of \xDF.
        QTest::newRow("Latin-1 bytes")
            << record("K1AB", "20240305", "0915", "20m", "CW",
                      "<COMMENT:5>Gr\xFC\xDF"
                      "e")
            << QStringList{"K1AB"} << QStringList{"Grüße"} << QByteArray() << QStringList();
        QTest::newRow("byte order mark")
            << "\xEF\xBB\xBF" + record("K1AB", "20240305", "0915", "20m", "CW", "<COMMENT:2>73")
            << QStringList{"K1AB"} << QStringList{"73"} << QByteArray() << QStringList();
        QTest::newRow("unknown data-type letter")
            << QByteArray(
                   "<CALL:4:Q>K1AB<QSO_DATE:8:D>20240305<TIME_ON:4:T>0915<BAND:3:E>20m<MODE:2:Z>CW<EOR>")
            << QStringList{"K1AB"} << QStringList{""} << QByteArray() << QStringList();
        // A missing field has no place of its own, so the damage is put at the first tag of the
        // record, which is why the marker is the whole record. The rows for bad values point at
        // the field instead.
        QTest::newRow("record with no CALL")
            << good + "<QSO_DATE:8>20240305<TIME_ON:4>0915<BAND:3>20m<MODE:2>CW<EOR>\n"
            << QStringList{"K1AB"} << QStringList{""}
            << QByteArray("<QSO_DATE:8>20240305<TIME_ON:4>0915<BAND:3>20m<MODE:2>CW<EOR>\n")
            << QStringList{"record 2 (byte @): CALL is missing"};
        QTest::newRow("30 February") << record("K1AB", "20240230") << QStringList() << QStringList()
                                     << QByteArray("<QSO_DATE")
                                     << QStringList{"record 1 (byte @): QSO_DATE '20240230' is not a date"};
        QTest::newRow("date of seven digits")
            << record("K1AB", "2024130") << QStringList() << QStringList() << QByteArray("<QSO_DATE")
            << QStringList{"record 1 (byte @): QSO_DATE '2024130' is not a date"};
        // Hour 24 and minute 60 are each out of range.
        QTest::newRow("time that is no time")
            << record("K1AB", "20240305", "2460") << QStringList() << QStringList() << QByteArray("<TIME_ON")
            << QStringList{"record 1 (byte @): TIME_ON '2460' is not a time"};
        QTest::newRow("no mode") << QByteArray(
                                        "<CALL:4>K1AB<QSO_DATE:8>20240305<TIME_ON:4>0915<BAND:3>20m<EOR>")
                                 << QStringList() << QStringList() << QByteArray("<CALL")
                                 << QStringList{"record 1 (byte @): MODE is missing"};
        // With no BAND the frequency has to supply it, and 1.5 MHz lies below the 160m band. The
        // damage therefore points at FREQ.
        QTest::newRow("no band, frequency in none")
            << QByteArray("<CALL:4>K1AB<QSO_DATE:8>20240305<TIME_ON:4>0915<FREQ:3>1.5<MODE:2>CW<EOR>")
            << QStringList() << QStringList() << QByteArray("<FREQ")
            << QStringList{"record 1 (byte @): BAND is missing and FREQ '1.5' is in no band"};
        // Reading nothing is no damage at this level. It is the import that refuses a file without
        // records, as fileWithoutRecordsFails checks.
        QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList() << QByteArray()
                                    << QStringList();
        QTest::newRow("header only") << QByteArray("Generated by Vornalix App\n<EOH>\n") << QStringList()
                                     << QStringList() << QByteArray() << QStringList();

        // Lengths a writer miscounted: one record never takes in the next.
        const QByteArray next = record("W1AW", "20240306", "1000", "40m", "SSB");
        // Twelve bytes cover Bob, the <EOR> with its newline and three bytes of the next record.
        // The value has to end where the tag begins.
        QTest::newRow("length running over the EOR")
            << record("K1AB", "20240305", "0915", "20m", "CW", "<COMMENT:12>Bob") + next
            << QStringList{"K1AB", "W1AW"} << QStringList{"Bob", ""} << QByteArray() << QStringList();
        // The same with a length that ends 51 bytes into the record of W1AW, which must still be
        // read in full.
        QTest::newRow("length running over the next record")
            << record("K1AB", "20240305", "0915", "20m", "CW", "<COMMENT:60>Bob") + next
            << QStringList{"K1AB", "W1AW"} << QStringList{"Bob", ""} << QByteArray() << QStringList();
        // Six bytes would be Bob and the start of the QSO_DATE tag, and that field would be lost
        // with them.
        QTest::newRow("length running into the next tag")
            << QByteArray("<CALL:4>K1AB<COMMENT:6>Bob<QSO_DATE:8>20240305<TIME_ON:4>0915<BAND:3>20m<MODE:2>CW"
                          "<EOR>")
            << QStringList{"K1AB"} << QStringList{"Bob"} << QByteArray() << QStringList();
        // The five bytes end inside <QSL_RCVD>, which has no length and so is no complete field.
        // Nothing certain marks the end of the comment, so the record is reported, and reading
        // picks up again with the next one.
        QTest::newRow("length running into what only starts like a tag")
            << record("K1AB", "20240305", "0915", "20m", "CW", "<COMMENT:5>73<QSL_RCVD>Y") + next
            << QStringList{"W1AW"} << QStringList{""} << QByteArray("<COMMENT")
            << QStringList{"record 1 (byte @): the length of COMMENT runs into the next field"};
        // The x's and the blanks at the end make the file longer than the 2,000,000 bytes
        // declared. Without them the length would run past the end of the file, which is a
        // different damage.
        QTest::newRow("length of more than a megabyte")
            << good + "<CALL:4>K2CD<COMMENT:2000000>" + QByteArray(1500000, 'x') + "<EOR>\n" + next +
                   QByteArray(600000, ' ')
            << QStringList{"K1AB", "W1AW"} << QStringList{"", ""} << QByteArray("<COMMENT")
            << QStringList{"record 2 (byte @): the length of COMMENT is more than 1 MB"};
        // The fields are tiny; the 17 MB of blanks between the last one and the EOR are what
        // exceed the limit.
        QTest::newRow("record of more than 16 MB")
            << good + "<CALL:4>K2CD<COMMENT:1>x" + QByteArray(qsizetype(17) << 20, ' ') + "<EOR>\n" + next
            << QStringList{"K1AB", "W1AW"} << QStringList{"", ""} << QByteArray("<CALL:4>K2CD")
            << QStringList{"record 2 (byte @): the record is longer than 16 MB"};
        // The first TIME_ON is valid, yet the record is rejected rather than one of the two being
        // chosen. The position is that of the second.
        QTest::newRow("field given twice")
            << record("K1AB", "20240305", "0915", "20m", "CW", "<TIME_ON:4>1100") + next
            << QStringList{"W1AW"} << QStringList{""} << QByteArray("<TIME_ON:4>1100")
            << QStringList{"record 1 (byte @): TIME_ON is given twice"};
        // Names are compared without regard to case, and the rule holds for fields the logbook has
        // no place for as well. The marker is in capitals, so it finds the second tag.
        QTest::newRow("unknown field given twice, in two cases")
            << record("K1AB", "20240305", "0915", "20m", "CW", "<rst_sent:2>59<RST_SENT:2>57") + next
            << QStringList{"W1AW"} << QStringList{""} << QByteArray("<RST_SENT")
            << QStringList{"record 1 (byte @): RST_SENT is given twice"};
    }

    void oddFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, comments);
        QFETCH(QByteArray, marker);
        QFETCH(QStringList, damaged);
        const AdifContents contents = readAdifContents(view(bytes));
        QCOMPARE(callsigns(contents.qsos), calls);
        QStringList read;
        // An absent comment and an empty one look alike here, as both become an empty text.
        for (const QSO& one : contents.qsos)
            read << one.comment.value_or(QString());
        QCOMPARE(read, comments);
        // The last place of the marker is meant because a good record ahead often holds the same
        // tag. The position is grouped as in the message, so 1812 would read 1,812.
        for (QString& text : damaged)
            text.replace("@", groupedNumber(bytes.lastIndexOf(marker)));
        QCOMPARE(damageTexts(contents.damaged), damaged);
    }

    // A file many times the reader's window is read a piece at a time. Whatever lands on a window's
    // edge (a record, a tag, a character, a value longer than the window) reads as it does from
    // memory, damage included.
    void largeFilesReadAsFromMemory_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        constexpr qsizetype kLarge = qsizetype(3) << 20;
        // Comments of every length from 0 to 300 bytes, each with characters beyond ASCII.
        const auto everyLength = [](int i) {
            // The x's number 0 to 300 and Grüße adds seven bytes, so the declared lengths run from
            // 7 to 307. The changing lengths shift the later records, and the window's edges fall
            // on different parts of them.
            const QByteArray text = QByteArray(i % 301, 'x') + "Grüße";
            return commentField(text, text.size());
        };
        QTest::newRow("records of every length") << logOf(kLarge, everyLength);
        QTest::newRow("lengths running over the next tag") << logOf(kLarge, [](int i) {
            // Declares up to eight bytes too many. At i = 8 the comment has eight bytes and claims
            // 16, which covers the six of the <EOR> and newline and two of the next record.
            const QByteArray text = QByteArray(i % 50, 'c') + (i % 3 == 0 ? "Grüße" : "");
            return commentField(text, text.size() + i % 9);
        });
        QTest::newRow("lengths counting characters") << logOf(kLarge, [](int i) {
            // Three characters in nine bytes: two, three and four. The declared length counts each
            // as one, so at i = 0 it is 3 and ends after the first byte of the euro sign.
            const QByteArray text = QByteArray(i % 7, 'y') + "ä€😀";
            return commentField(text, i % 7 + 3);
        });
        QByteArray longValue = logOf(kLarge / 2, everyLength);
        // Comes to 1,047,554 bytes with the two of ö, just under the 1 MB limit for a value, so
        // this comment must be read and not reported.
        const QByteArray huge = QByteArray((qsizetype(1) << 20) - 1024, 'z') + "ö";
        longValue += record("K1AB", "20230101", "1200", "2m", "FM", commentField(huge, huge.size()));
        QTest::newRow("a comment longer than the window") << longValue + logOf(kLarge / 2, everyLength, "W");
        // Everything before this value is UTF-8, so what the reader concluded from the first three
        // megabytes must not decide how the last value is read.
        QTest::newRow("Latin-1 byte near the end")
            << logOf(kLarge, everyLength) +
                   record("K1AB", "20230101", "1200", "2m", "FM", "<COMMENT:3>Caf\xE9");
        QTest::newRow("length past the end of the file")
            << logOf(kLarge, everyLength) + "<CALL:4>K1AB<COMMENT:99999999>cut short";
        QTest::newRow("length of more than a megabyte")
            << logOf(kLarge / 2, everyLength) + "<CALL:4>K1AB<COMMENT:2000000>" + QByteArray(1500000, 'x') +
                   logOf(kLarge / 2, everyLength, "W");
        QByteArray fields;
        // Every field has a new name, N0, N1 and so on. A repeated one would be reported as given
        // twice before the size of the record could matter.
        for (int i = 0; fields.size() < (qsizetype(17) << 20); ++i)
            fields += "<N" + QByteArray::number(i) + ":1>y";
        QTest::newRow("record of more than 16 MB") << logOf(kLarge / 2, everyLength) + "<CALL:4>K1AB" +
                                                          fields + "<EOR>\n" +
                                                          logOf(kLarge / 2, everyLength, "W");
        // Here the bulk is plain text after a field and not a great many fields, so the limit has
        // to hold for what lies between tags too.
        QTest::newRow("16 MB of text in a record") << logOf(kLarge / 2, everyLength) + "<CALL:4>K1AB" +
                                                          QByteArray(qsizetype(17) << 20, 'x') + "<EOR>\n" +
                                                          logOf(kLarge / 2, everyLength, "W");
    }

    void largeFilesReadAsFromMemory()
    {
        QFETCH(QByteArray, bytes);
        // Reading the bytes in one piece sets the expected result; the import of the same bytes
        // from a file has to agree with it.
        const AdifContents fromMemory = readAdifContents(view(bytes));
        // Damaged records are skipped because some rows contain one, and it would otherwise stop
        // the whole import.
        const AdifImportSummary summary = import(bytes, {.skipDamaged = true});
        // Equal only while the file holds no duplicates, which logOf ensures with a minute for
        // each record and a prefix for each log.
        QCOMPARE(summary.imported, fromMemory.qsos.size());
        QCOMPARE(summary.damagedCount, fromMemory.damaged.size());
        // The summary keeps the first ten damaged records at most, while the parsed contents hold
        // them all, so the list is cut before comparing.
        QCOMPARE(summary.damaged,
                 fromMemory.damaged.first(std::min(fromMemory.damaged.size(), qsizetype(10))));
        QCOMPARE(summary.unplaced, fromMemory.unplaced);
        QCOMPARE(summary.latin1Values, fromMemory.latin1Values);
        const QList<QSO> rows = stored();
        QCOMPARE(rows.size(), fromMemory.qsos.size());
        for (qsizetype i = 0; i < rows.size(); ++i)
            QCOMPARE(rows[i], fromMemory.qsos[i]);
    }

    // Values the app has no choice for keep their text, in UTF-8 whatever the file's encoding.
    void latin1ValuesWithoutAChoiceAreKeptAsText()
    {
        // In Latin-1 the bytes DC and BD are Ü and ½. The first literal is split because b and e
        // are hex digits and would be taken into the escape.
        const AdifContents contents = readAdifContents(view(record("DL1AB", "20240305", "0915",
                                                                   "\xDC"
                                                                   "ber",
                                                                   "M\xDCSIK", "<TX_PWR:1>\xBD")));
        QCOMPARE(contents.qsos.size(), 1);
        QCOMPARE(contents.qsos[0].band, QString("Über"));
        QCOMPARE(contents.qsos[0].mode, QString("MÜSIK"));
        // powerFromAdif answers with an empty text for what is no number, as powers() shows, but
        // the record is expected to keep what the file said.
        QCOMPARE(contents.qsos[0].power, QString("½"));
    }

    // A logger that counted the blank after a value into its length.
    void lengthRunningOverTheNextTagEndsBeforeIt()
    {
        // Seven bytes are the five of M0NOM, the blank and the < of the next tag. The blank must
        // not end up in the name, and the next field must still be found.
        const AdifContents contents = readAdifContents(view(
            record("G4ABC", "20240305", "0915", "20m", "CW", "<OPERATOR:7>M0NOM <MY_GRIDSQUARE:6>JO01aa")));
        QCOMPARE(damageTexts(contents.damaged), QStringList());
        // value(0) gives a default QSO when none was read, so the comparison fails in the ordinary
        // way instead of stopping on an index out of range.
        QCOMPARE(contents.qsos.value(0).operatorName, std::optional<QString>("M0NOM"));
        QCOMPARE(contents.unplaced, (QList<AdifUnplacedField>{{"MY_GRIDSQUARE", 1}}));
    }

    // A log one program wrote in UTF-8 and another added to in Latin-1: each value is read by itself.
    void mixedFileReadsEachValueByItself()
    {
        QByteArray bytes;
        // All 3,000 share one minute, but the callsigns differ and none is a duplicate.
        for (int i = 0; i < 3000; ++i)
            bytes += record("K" + QByteArray::number(i), "20240305", "0915", "20m", "CW", "<COMMENT:7>Grüße");
        bytes += record("DL1AB", "20240306", "0915", "20m", "CW", "<COMMENT:4>Caf\xE9");
        const AdifImportSummary summary = import(bytes);
        QCOMPARE(adifImportSummaryText(summary), QString("Imported 3,001 QSOs; 1 value read as Latin-1"));
        QStringList comments;
        for (const QSO& one : stored())
            comments << one.comment.value_or(QString());
        // Counting both spellings shows that the single Latin-1 value did not change how the 3,000
        // others were decoded.
        QCOMPARE(comments.count("Grüße"), 3000);
        QCOMPARE(comments.count("Café"), 1);
    }

    // The reader takes UTF-8 and Latin-1; UTF-16 would read as no records at all.
    void utf16FileIsRefusedInWords_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray log = "Written in UTF-16\n<EOH>\n" +
                               record("K1AB", "20240305", "0915", "20m", "CW", "<COMMENT:7>Grüße");
        QTest::newRow("little-endian with a byte order mark") << utf16(log, QSysInfo::LittleEndian, true);
        QTest::newRow("big-endian with a byte order mark") << utf16(log, QSysInfo::BigEndian, true);
        // Without a mark the bytes themselves have to give the encoding away: in UTF-16 every
        // ASCII character carries a zero byte, the second of its pair here and the first in the
        // big-endian row.
        QTest::newRow("little-endian without a byte order mark") << utf16(log, QSysInfo::LittleEndian, false);
        QTest::newRow("big-endian without a byte order mark") << utf16(log, QSysInfo::BigEndian, false);
    }

    void utf16FileIsRefusedInWords()
    {
        QFETCH(QByteArray, bytes);
        const QString path = fileWith(bytes);
        QCOMPARE(failureOf(store().importAdifFile(path, {})),
                 "cannot read " + path + ": the file is UTF-16; save it as UTF-8 to import it");
        QVERIFY(stored().isEmpty());
    }

    void fileWithoutRecordsFails_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header only") << QByteArray("Generated by Vornalix App\n<EOH>\n");
        // All the values of a QSO are there, but with no tag there is no record.
        QTest::newRow("text without tags") << QByteArray("CALL K1AB 20240305 0915 20m CW\n");
    }

    void fileWithoutRecordsFails()
    {
        QFETCH(QByteArray, bytes);
        const QString path = fileWith(bytes);
        QCOMPARE(failureOf(store().importAdifFile(path, {})), "no QSO records found in " + path);
    }

    // However many records are damaged, the summary keeps the first few and counts the rest.
    void manyDamagedRecordsAreCountedAndTheFirstKept()
    {
        QByteArray bytes;
        for (int i = 0; i < 20000; ++i)
            bytes += record("K" + QByteArray::number(i), "20240230");
        const AdifImportSummary summary = import(bytes, {.skipDamaged = true});
        QCOMPARE(summary.damagedCount, 20000);
        // Ten records are kept and the count goes on, so the text ends with 20,000 less 10, or
        // 19,990 more.
        QCOMPARE(summary.damaged.size(), 10);
        // Records are numbered from 1, so the tenth one kept is record 10.
        QCOMPARE(summary.damaged.last().record, 10);
        QVERIFY(
            adifImportSummaryText(summary).endsWith("QSO_DATE '20240230' is not a date; and 19,990 more"));
    }

    // One record of a great many names without a place: counted by name, the first few named.
    void manyUnknownNamesAreCountedAndTheFirstNamed()
    {
        QByteArray names;
        for (int i = 0; i < 20000; ++i)
            names += "<X" + QByteArray::number(i) + ":1>y";
        const AdifImportSummary summary = import(record("K1AB", "20240305", "0915", "20m", "CW", names));
        QCOMPARE(summary.unplacedCount, 20000);
        // Names with equal counts come in text order and not by number, so X10, X100 and X1000
        // stand before X2. With ten of the 20,000 named, 19,990 remain.
        QCOMPARE(
            adifImportSummaryText(summary),
            QString("Imported 1 QSO; fields without a place: X0 (1), X1 (1), X10 (1), X100 (1), X1000 (1), "
                    "X10000 (1), X10001 (1), X10002 (1), X10003 (1), X10004 (1), and 19,990 more"));
    }

    // A frequency is a plain decimal number whatever the locale: under one that writes a decimal
    // comma it still has its point, and a number in another form is in no band.
    void frequenciesAreReadAlikeUnderEveryLocale_data()
    {
        QTest::addColumn<QByteArray>("frequency");
        QTest::addColumn<QString>("band");
        QTest::newRow("decimal point") << QByteArray("14.074") << "20m";
        QTest::newRow("whole megahertz") << QByteArray("7") << "40m";
        // 0x1C is 28, a frequency in the 10m band for a parser as lenient as strtod. The exponent
        // in the next row would likewise come out as 14.074.
        QTest::newRow("hexadecimal") << QByteArray("0x1C") << "";
        QTest::newRow("exponent") << QByteArray("1.4074e1") << "";
        // Under the German locale a parser that follows it would read this as 14.074, and would
        // stop at the point in the first row.
        QTest::newRow("decimal comma") << QByteArray("14,074") << "";
        QTest::newRow("signed") << QByteArray("+14.074") << "";
    }

    void frequenciesAreReadAlikeUnderEveryLocale()
    {
        QFETCH(QByteArray, frequency);
        QFETCH(QString, band);
        // Copied into an array because the string setlocale returns may be overwritten by the next
        // call.
        const QByteArray previous = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
            QSKIP("the locale de_DE.UTF-8 is not installed (localedef -i de_DE -f UTF-8 de_DE.UTF-8)");
        // QCOMPARE leaves the function when it fails, so the locale is put back by a guard. It
        // covers the whole process and would carry over into later tests.
        const auto restore = qScopeGuard([&] { std::setlocale(LC_ALL, previous.constData()); });
        const QByteArray bytes = "<CALL:4>K1AB<QSO_DATE:8>20240305<TIME_ON:4>0915<MODE:2>CW<FREQ:" +
                                 QByteArray::number(frequency.size()) + '>' + frequency + "<EOR>";
        const AdifContents contents = readAdifContents(view(bytes));
        QCOMPARE(contents.qsos.value(0).band, band);
        // A frequency in no band leaves the record without one, which makes it damaged. The
        // comparison above then sees the empty band of a default QSO.
        QCOMPARE(contents.damaged.size(), band.isEmpty() ? 1 : 0);
    }

    void modes_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QByteArray>("submode");
        QTest::addColumn<QByteArray>("appMode");
        QTest::addColumn<QString>("expected");
        // A mode and submode that match one of the app's choices become that choice. Otherwise
        // both are kept as MODE / SUBMODE, as in the PSK63 and DMR rows.
        QTest::newRow("MFSK FT4") << QByteArray("MFSK") << QByteArray("FT4") << QByteArray() << "FT4";
        QTest::newRow("FT4 as mode, old files") << QByteArray("FT4") << QByteArray() << QByteArray() << "FT4";
        QTest::newRow("PSK PSK31") << QByteArray("PSK") << QByteArray("PSK31") << QByteArray() << "PSK31";
        QTest::newRow("PSK PSK63 outside the choices")
            << QByteArray("PSK") << QByteArray("PSK63") << QByteArray() << "PSK / PSK63";
        // Some files give as the mode what is a submode of another one. PSK63 gets its parent mode
        // back and ends up as the pair in the row above, while PSK31 is a choice by itself.
        QTest::newRow("PSK63, import-only")
            << QByteArray("psk63") << QByteArray() << QByteArray() << "PSK / PSK63";
        QTest::newRow("PSK31, import-only") << QByteArray("PSK31") << QByteArray() << QByteArray() << "PSK31";
        QTest::newRow("DIGITALVOICE DMR")
            << QByteArray("DIGITALVOICE") << QByteArray("DMR") << QByteArray() << "DIGITALVOICE / DMR";
        QTest::newRow("DIGITALVOICE")
            << QByteArray("DIGITALVOICE") << QByteArray() << QByteArray() << "Digital Voice";
        // Which sideband was used is dropped, whether it comes as a submode or, as in old files,
        // as the mode.
        QTest::newRow("SSB USB") << QByteArray("SSB") << QByteArray("USB") << QByteArray() << "SSB";
        QTest::newRow("SSB LSB") << QByteArray("SSB") << QByteArray("LSB") << QByteArray() << "SSB";
        QTest::newRow("USB as mode, old files") << QByteArray("USB") << QByteArray() << QByteArray() << "SSB";
        QTest::newRow("LSB as mode, old files") << QByteArray("lsb") << QByteArray() << QByteArray() << "SSB";
        QTest::newRow("PAC") << QByteArray("PAC") << QByteArray() << QByteArray() << "PACTOR";
        // PKT alone stays PKT; it takes the third value to tell a Winlink contact from plain
        // packet.
        QTest::newRow("PKT marked Winlink")
            << QByteArray("PKT") << QByteArray() << QByteArray("Winlink") << "Winlink";
        QTest::newRow("plain PKT") << QByteArray("PKT") << QByteArray() << QByteArray() << "PKT";
        QTest::newRow("JT65 with a submode")
            << QByteArray("JT65") << QByteArray("JT65B") << QByteArray() << "JT65 / JT65B";
        QTest::newRow("lower-case ft8") << QByteArray("ft8") << QByteArray() << QByteArray() << "FT8";
        QTest::newRow("MFSK JS8 outside the choices")
            << QByteArray("MFSK") << QByteArray("JS8") << QByteArray() << "MFSK / JS8";
        // The blanks around the submode are removed, and its own text stays whole even though it
        // repeats the mode.
        QTest::newRow("OLIVIA 8/250") << QByteArray("OLIVIA") << QByteArray(" OLIVIA 8/250 ") << QByteArray()
                                      << "OLIVIA / OLIVIA 8/250";
        QTest::newRow("OLIVIA outside the choices")
            << QByteArray("olivia") << QByteArray() << QByteArray() << "OLIVIA";
    }

    void modes()
    {
        QFETCH(QByteArray, mode);
        QFETCH(QByteArray, submode);
        QFETCH(QByteArray, appMode);
        QFETCH(QString, expected);
        QCOMPARE(modeFromAdif(view(mode), view(submode), view(appMode)), expected);
    }

    void powers_data()
    {
        QTest::addColumn<QByteArray>("watts");
        QTest::addColumn<QString>("power");
        QTest::newRow("100") << QByteArray("100") << "100W";
        QTest::newRow("100.0") << QByteArray("100.0") << "100W";
        QTest::newRow("0.5") << QByteArray("0.5") << "0.5W";
        QTest::newRow(".5") << QByteArray(".5") << "0.5W";
        // Watts are matched against the choices by amount and not by spelling, so 1000 becomes
        // 1kW. An amount that is no choice is written in watts, as 2000W below.
        QTest::newRow("1000 is a choice in kW") << QByteArray("1000") << "1kW";
        QTest::newRow("1500 is a choice in kW") << QByteArray("1500") << "1.5kW";
        QTest::newRow("2000 is no choice") << QByteArray("2000") << "2000W";
        QTest::newRow("7 is no choice") << QByteArray("7") << "7W";
        QTest::newRow("50w") << QByteArray("50w") << "50W";
        QTest::newRow("50 W") << QByteArray("50 W") << "50W";
        QTest::newRow("0.5W") << QByteArray("0.5W") << "0.5W";
        QTest::newRow("1.5kw") << QByteArray("1.5kw") << "1.5kW";
        // Units are converted first: 250 mW is 0.25 W.
        QTest::newRow("250 mW") << QByteArray("250 mW") << "0.25W";
        QTest::newRow("2 kW is no choice") << QByteArray("2 kW") << "2000W";
        QTest::newRow("not a number") << QByteArray("high") << "";
        QTest::newRow("a unit alone") << QByteArray("W") << "";
        // Ending in W does not make it a power: what stands before the unit has to be a number.
        QTest::newRow("text ending in W") << QByteArray("100% EFLW") << "";
    }

    void powers()
    {
        QFETCH(QByteArray, watts);
        QFETCH(QString, power);
        QCOMPARE(powerFromAdif(view(watts)), power);
    }

    void bands_data()
    {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QString>("band");
        QTest::newRow("BAND in capitals") << QByteArray("<BAND:3>20M") << "20m";
        QTest::newRow("BAND outside the choices") << QByteArray("<BAND:3>60M") << "60m";
        // 14.074 MHz would give 20m, so the expected 40m shows that the frequency is not consulted
        // when BAND is present.
        QTest::newRow("BAND wins over FREQ") << QByteArray("<BAND:3>40m<FREQ:6>14.074") << "40m";
        QTest::newRow("FREQ alone") << QByteArray("<FREQ:6>14.074") << "20m";
        // 144 MHz is the lower edge of the 2m band and has to count as inside it.
        QTest::newRow("FREQ at a band edge") << QByteArray("<FREQ:5>144.0") << "2m";
        QTest::newRow("FREQ in 70cm") << QByteArray("<FREQ:7>432.200") << "70cm";
        QTest::newRow("FREQ in 60m") << QByteArray("<FREQ:5>5.357") << "60m";
    }

    void bands()
    {
        QFETCH(QByteArray, extra);
        QFETCH(QString, band);
        const QByteArray bytes =
            "<CALL:4>K1AB<QSO_DATE:8>20240305<TIME_ON:4>0915<MODE:2>CW" + extra + "<EOR>";
        const AdifContents contents = readAdifContents(view(bytes));
        QCOMPARE(damageTexts(contents.damaged), QStringList());
        QCOMPARE(contents.qsos.value(0).band, band);
    }

    // What the export writes comes back the same: every band and mode of the choices, each power,
    // free text beyond ASCII, and the optional fields present or absent.
    void exportReadsBackTheSame()
    {
        QList<QSO> qsos;
        const QStringList& bands = QsoChoices::bands();
        const QStringList& modes = QsoChoices::modes();
        const QStringList& powers = QsoChoices::powers();
        // The longer list sets the count and the shorter one is gone through again from its start,
        // so every band and every mode appears at least once.
        const qsizetype count = std::max(bands.size(), modes.size());
        for (qsizetype i = 0; i < count; ++i) {
            // Date and time follow from i: at 5 they are 2024-12-15 and 05:54. The day is 10 + i,
            // so this holds for up to 22 entries; a 23rd would fall on the 32nd.
            QSO one = qso("DL" + QString::number(i) + "ABC", bands[i % bands.size()], modes[i % modes.size()],
                          "2024-12-" + QString::number(10 + i),
                          QString("%1:%2").arg(i, 2, 10, QChar('0')).arg(59 - i));
            // Every fourth QSO keeps its optional fields unset, and these have to come back absent
            // and not as empty texts.
            if (i % 4 != 3) {
                one.frequency = "14.07" + QString::number(i);
                one.power = powers[i % powers.size()];
                one.operatorName = "Jörg " + QString::number(i);
                one.gridSquare = "JO62qm";
                // The comment has text that looks like a tag, and a character that is two units in
                // UTF-16 but four bytes in UTF-8. A length counted in anything but bytes would
                // show up here.
                one.comment = "Grüße aus Łódź — <73> \U0001F4FB " + QString::number(i);
            }
            qsos << one;
        }
        const QByteArray adif = generateAdif(qsos);
        const AdifContents contents = readAdifContents(view(adif));
        QCOMPARE(damageTexts(contents.damaged), QStringList());
        // Nothing may be left without a place: each field the export writes has to be one the
        // import can store.
        QCOMPARE(contents.unplaced, QList<AdifUnplacedField>());
        QCOMPARE(contents.qsos.size(), qsos.size());
        for (qsizetype i = 0; i < qsos.size(); ++i)
            QCOMPARE(contents.qsos[i], qsos[i]);
    }

    // The log a digital-mode program appends to after each contact: lower-case tags, no header,
    // reports and station fields the logbook has no place for.
    void digitalModeProgramLog()
    {
        const QByteArray bytes =
            "<call:5>JA1XY <gridsquare:4>PM95 <mode:3>FT8 <rst_sent:3>-10 <rst_rcvd:3>-07 "
            "<qso_date:8>20240305 <time_on:6>091530 <qso_date_off:8>20240305 <time_off:6>091645 "
            "<band:3>20m <freq:9>14.075612 <station_callsign:6>DL1ABC <my_gridsquare:6>JO62qm "
            "<tx_pwr:2>50 <comment:25>FT8  Sent: -10  Rcvd: -07 <eor>\n"
            "<call:4>K1AB <gridsquare:4>FN42 <mode:4>MFSK <submode:3>FT4 <rst_sent:3>+02 <rst_rcvd:3>-03 "
            "<qso_date:8>20240305 <time_on:6>093000 <qso_date_off:8>20240305 <time_off:6>093045 "
            "<band:3>20m <freq:9>14.081000 <station_callsign:6>DL1ABC <my_gridsquare:6>JO62qm "
            "<eor>\n";
        const AdifContents contents = readAdifContents(view(bytes));
        QCOMPARE(damageTexts(contents.damaged), QStringList());
        QCOMPARE(contents.qsos.size(), 2);
        // The seconds of 091530 are dropped, since the logbook keeps times to the minute.
        QSO first = qso("JA1XY", "20m", "FT8", "2024-03-05", "09:15");
        first.frequency = "14.075612";
        first.power = "50W";
        first.gridSquare = "PM95";
        first.comment = "FT8  Sent: -10  Rcvd: -07";
        QCOMPARE(contents.qsos[0], first);
        QSO second = qso("K1AB", "20m", "FT4", "2024-03-05", "09:30");
        // The frequency stays the text from the file, trailing zeros included, and is not turned
        // into a number and back.
        second.frequency = "14.081000";
        second.gridSquare = "FN42";
        QCOMPARE(contents.qsos[1], second);
        // The names are in alphabetical order, each with the number of times it occurred, here
        // once in each of the two records.
        QCOMPARE(contents.unplaced, (QList<AdifUnplacedField>{{"MY_GRIDSQUARE", 2},
                                                              {"QSO_DATE_OFF", 2},
                                                              {"RST_RCVD", 2},
                                                              {"RST_SENT", 2},
                                                              {"STATION_CALLSIGN", 2},
                                                              {"TIME_OFF", 2}}));
    }

    void notesStandInForAMissingComment()
    {
        const QByteArray bytes =
            record("K1AB", "20240305", "0915", "20m", "CW", "<NOTES:5>notes") +
            record("K2CD", "20240305", "0915", "20m", "CW", "<NOTES:5>notes<COMMENT:4>mine");
        const AdifContents contents = readAdifContents(view(bytes));
        QCOMPARE(contents.qsos.value(0).comment, std::optional<QString>("notes"));
        QCOMPARE(contents.qsos.value(1).comment, std::optional<QString>("mine"));
        // In the first record NOTES found a place as the comment and is not counted. In the second
        // it stands before COMMENT and still gives way to it, so the order in the file does not
        // decide.
        QCOMPARE(contents.unplaced, (QList<AdifUnplacedField>{{"NOTES", 1}}));
    }

    void summaryTexts_data()
    {
        QTest::addColumn<bool>("skipDamaged");
        QTest::addColumn<bool>("dryRun");
        QTest::addColumn<qint64>("imported");
        QTest::addColumn<qint64>("duplicates");
        QTest::addColumn<int>("damaged");
        QTest::addColumn<QString>("text");
        // The position 812 is below a thousand and stays ungrouped, while the counts of 1204 get
        // their comma.
        QTest::newRow("everything") << true << false << qint64(1204) << qint64(3) << 1
                                    << "Imported 1,204 QSOs; 3 duplicates skipped; 1 damaged record skipped: "
                                       "record 7 (byte 812): CALL is missing; fields without a place: "
                                       "RST_RCVD (1,204), RST_SENT (1,204)";
        QTest::newRow("one QSO") << false << false << qint64(1) << qint64(1) << 0
                                 << "Imported 1 QSO; 1 duplicate skipped; fields without a place: "
                                    "RST_RCVD (1,204), RST_SENT (1,204)";
        // The summary counts five imported QSOs, but with damage present and skipping off the text
        // has to say that nothing was imported.
        QTest::newRow("stopped by damage")
            << false << false << qint64(5) << qint64(0) << 2
            << "Nothing imported: 2 damaged records: record 7 (byte 812): CALL is "
               "missing; record 8 (byte 1,812): CALL is missing; fields without "
               "a place: RST_RCVD (1,204), RST_SENT (1,204)";
        QTest::newRow("dry run") << false << true << qint64(12) << qint64(0) << 0
                                 << "Dry run, nothing changed: would import 12 QSOs; fields without a place: "
                                    "RST_RCVD (1,204), RST_SENT (1,204)";
        // Ten of the twelve are named, records 7 to 16, and the rest become "and 2 more".
        QTest::newRow("many damaged named in part")
            << true << false << qint64(0) << qint64(0) << 12
            << "Imported 0 QSOs; 12 damaged records skipped: record 7 (byte 812): CALL is missing; "
               "record 8 (byte 1,812): CALL is missing; record 9 (byte 2,812): CALL is missing; "
               "record 10 (byte 3,812): CALL is missing; record 11 (byte 4,812): CALL is missing; "
               "record 12 (byte 5,812): CALL is missing; record 13 (byte 6,812): CALL is missing; "
               "record 14 (byte 7,812): CALL is missing; record 15 (byte 8,812): CALL is missing; "
               "record 16 (byte 9,812): CALL is missing; and 2 more; fields without a place: "
               "RST_RCVD (1,204), RST_SENT (1,204)";
    }

    void summaryTexts()
    {
        QFETCH(bool, skipDamaged);
        QFETCH(bool, dryRun);
        QFETCH(qint64, imported);
        QFETCH(qint64, duplicates);
        QFETCH(int, damaged);
        QFETCH(QString, text);
        AdifImportSummary summary;
        summary.options = {skipDamaged, dryRun};
        summary.records = imported + duplicates + damaged;
        summary.imported = imported;
        summary.duplicates = duplicates;
        // Added through addDamaged, which counts every record but keeps only the first few, so the
        // list and the count part ways as in a real import. The second one is record 8 at byte
        // 1,812.
        for (int i = 0; i < damaged; ++i)
            summary.addDamaged({7 + i, 812 + 1000 * i, "CALL is missing"});
        summary.unplaced = {{"RST_RCVD", 1204}, {"RST_SENT", 1204}};
        // The count is held apart from the list, which may be shortened, so a summary filled in by
        // hand has to set both.
        summary.unplacedCount = summary.unplaced.size();
        QCOMPARE(adifImportSummaryText(summary), text);
    }

    // Counts are grouped the same way under a locale that groups with "." or not at all.
    void groupedNumbersIgnoreTheLocale_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("under a thousand") << qint64(999) << "999";
        QTest::newRow("thousands") << qint64(1204) << "1,204";
        QTest::newRow("millions") << qint64(1234567) << "1,234,567";
        // The minus sign is no digit and must not shift the groups.
        QTest::newRow("negative") << qint64(-1204) << "-1,204";
    }

    void groupedNumbersIgnoreTheLocale()
    {
        QFETCH(qint64, number);
        QFETCH(QString, grouped);
        // A default-constructed QLocale is the current default, which the guard puts back even
        // when the comparison fails.
        const QLocale previous;
        const auto restore = qScopeGuard([&] { QLocale::setDefault(previous); });
        // German groups with a point, so any use of the default locale would turn 1,204 into
        // 1.204.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(groupedNumber(number), grouped);
    }

    // A QSO is a duplicate when callsign (any case), date, band, mode and minute agree, whether the
    // other one is in the logbook or earlier in the file.
    void duplicates_data()
    {
        QTest::addColumn<QList<QSO>>("logbook");
        QTest::addColumn<QByteArray>("file");
        // Holds the callsigns of the whole logbook after the import, the ones stored before
        // included, so a skipped duplicate leaves a single K1AB.
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<qint64>("duplicates");

        // Made with the defaults of qso(), which describe the same contact as record("K1AB"). Each
        // row below then changes one thing.
        const QList<QSO> one = {qso("K1AB", "20m", "CW")};
        QTest::newRow("same minute, other band: both kept")
            << one << record("K1AB", "20240305", "0915", "40m") << QStringList{"K1AB", "K1AB"} << qint64(0);
        QTest::newRow("same minute, other mode: both kept")
            << one << record("K1AB", "20240305", "0915", "20m", "SSB") << QStringList{"K1AB", "K1AB"}
            << qint64(0);
        QTest::newRow("next minute: both kept")
            << one << record("K1AB", "20240305", "0916") << QStringList{"K1AB", "K1AB"} << qint64(0);
        QTest::newRow("other day: both kept")
            << one << record("K1AB", "20240306") << QStringList{"K1AB", "K1AB"} << qint64(0);
        QTest::newRow("same everything: skipped")
            << one << record("K1AB") << QStringList{"K1AB"} << qint64(1);
        // The spelling already in the logbook stays; the skipped record does not overwrite it.
        QTest::newRow("callsign in other case: skipped")
            << one << record("k1ab") << QStringList{"K1AB"} << qint64(1);
        QTest::newRow("seconds within the minute: skipped")
            << one << record("K1AB", "20240305", "091559") << QStringList{"K1AB"} << qint64(1);
        QTest::newRow("band in capitals: skipped")
            << one << record("K1AB", "20240305", "0915", "20M") << QStringList{"K1AB"} << qint64(1);
        // Stored rows are compared by the date and minute they mean, not by their text: 2024-3-5
        // at 9:15 AM is the 20240305 and 0915 of the file.
        QTest::newRow("stored in an older form: skipped")
            << QList<QSO>{qso("K1AB", "20m", "CW", "2024-3-5", "9:15 AM")} << record("K1AB")
            << QStringList{"K1AB"} << qint64(1);
        // The logbook is empty, so the second record can only be matched against the first one of
        // the same file, and its 30 seconds do not set it apart.
        QTest::newRow("twice in the file: once")
            << QList<QSO>() << record("K1AB") + record("K1AB", "20240305", "091530") << QStringList{"K1AB"}
            << qint64(1);
    }

    void duplicates()
    {
        QFETCH(QList<QSO>, logbook);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, added);
        QFETCH(qint64, duplicates);
        insert(logbook);
        const AdifImportSummary summary = import(file);
        QCOMPARE(summary.duplicates, duplicates);
        QCOMPARE(callsigns(stored()), added);
    }

    void reimportAddsNothing()
    {
        const QByteArray file = record("K1AB") + record("K2CD", "20240305", "0916") +
                                record("K3EF", "20240305", "0917", "2m", "FM");
        const AdifImportSummary first = import(file);
        QCOMPARE(first.imported, 3);
        const QList<QSO> before = stored();
        const AdifImportSummary second = import(file);
        QCOMPARE(second.imported, 0);
        QCOMPARE(second.duplicates, 3);
        // Comparing all rows shows more than the counts do: the second import neither replaced nor
        // reordered anything.
        QCOMPARE(stored(), before);
        QCOMPARE(adifImportSummaryText(second), QString("Imported 0 QSOs; 3 duplicates skipped"));
    }

    // A damaged record stops the whole file unless damaged records are skipped.
    void damagedFileImportsNothing()
    {
        insert({qso("DL1ABC", "40m", "SSB")});
        const QList<QSO> before = stored();
        const QByteArray file = record("K1AB") + record("K2CD", "20240230") + record("K3EF");
        const AdifImportSummary summary = import(file);
        // The import ran to its end and its future holds a result, so the refusal has to be read
        // from the summary.
        QVERIFY(!summary.succeeded());
        QVERIFY(!summary.changedLogbook());
        QCOMPARE(stored(), before);
        // Searched with its value because the first record has a QSO_DATE tag too. That record
        // takes 74 bytes and the CALL field of the second 12, so the position is 86.
        const QString where = groupedNumber(file.indexOf("<QSO_DATE:8>20240230"));
        QCOMPARE(adifImportSummaryText(summary), "Nothing imported: 1 damaged record: record 2 (byte " +
                                                     where + "): QSO_DATE '20240230' is not a date");

        // The same file as before, now skipping the damage. That K1AB and K3EF are imported and
        // not taken for duplicates confirms that the first attempt stored neither.
        const AdifImportSummary skipped = import(file, {.skipDamaged = true});
        QVERIFY(skipped.succeeded());
        QCOMPARE(callsigns(stored()), (QStringList{"DL1ABC", "K1AB", "K3EF"}));
        QCOMPARE(adifImportSummaryText(skipped),
                 "Imported 2 QSOs; 1 damaged record skipped: record 2 (byte " + where +
                     "): QSO_DATE '20240230' is not a date");
    }

    void dryRunChangesNothing_data()
    {
        QTest::addColumn<bool>("skipDamaged");
        QTest::newRow("plain") << false;
        QTest::newRow("skipping damaged records") << true;
    }

    void dryRunChangesNothing()
    {
        QFETCH(bool, skipDamaged);
        insert({qso("K1AB", "20m", "CW")});
        const QList<QSO> before = stored();
        const AdifImportSummary summary = import(record("K1AB") + record("K2CD") + record("K3EF"),
                                                 {.skipDamaged = skipDamaged, .dryRun = true});
        // In a dry run this is the number that would be imported: K2CD and K3EF, with K1AB already
        // in the logbook. changedLogbook() therefore has to be false although the count is not
        // zero.
        QCOMPARE(summary.imported, 2);
        QCOMPARE(summary.duplicates, 1);
        QVERIFY(!summary.changedLogbook());
        QCOMPARE(stored(), before);
        QCOMPARE(adifImportSummaryText(summary),
                 QString("Dry run, nothing changed: would import 2 QSOs; 1 duplicate skipped"));
    }

    void importedRowsAreTheQsosRead()
    {
        // One record goes through all the conversions at once: the band's case, the sideband, 1500
        // watts to 1.5kW and the dropped seconds. The length of OPERATOR counts the four
        // characters of Jörg, which has five bytes, so the name also has to be completed.
        const QByteArray file =
            record("K1AB", "20240305", "091530", "20M", "SSB",
                   "<SUBMODE:3>USB<FREQ:6>14.200<TX_PWR:4>1500<OPERATOR:4>Jörg<GRIDSQUARE:6>JO62qm"
                   "<COMMENT:7>Grüße<RST_SENT:2>59");
        const AdifImportSummary summary = import(file);
        QCOMPARE(summary.imported, 1);
        QSO expected = qso("K1AB", "20m", "SSB", "2024-03-05", "09:15");
        expected.frequency = "14.200";
        expected.power = "1.5kW";
        expected.operatorName = "Jörg";
        expected.gridSquare = "JO62qm";
        expected.comment = "Grüße";
        QCOMPARE(stored(), QList<QSO>{expected});
        QCOMPARE(summary.unplaced, (QList<AdifUnplacedField>{{"RST_SENT", 1}}));
    }

    void progressCountsTheFileBytes()
    {
        QByteArray file;
        for (int i = 0; i < 200; ++i)
            file += record("K" + QByteArray::number(i), "20240305", "0915");
        // Shared with the running import, which updates the counter while this side keeps it to
        // read afterwards.
        auto progress = std::make_shared<ProgressCounter>();
        const AdifImportSummary summary =
            settled(store().importAdifFile(fileWith(file), {}, progress)).result();
        QCOMPARE(summary.imported, 200);
        // Progress is measured in bytes of the file, not in records, and has to arrive exactly at
        // the total.
        QCOMPARE(progress->total.load(), file.size());
        QCOMPARE(progress->done.load(), file.size());
    }

    void unreadableFileFailsWithItsName()
    {
        const QString missing = m_context->documentPath("nowhere.adi");
        const QString failure = failureOf(store().importAdifFile(missing, {}));
        // The reason for the failure is left open; the message just has to name the file.
        QVERIFY2(failure.contains(missing), qPrintable(failure));
        QVERIFY(stored().isEmpty());
    }
};

// Runs without a GUI application, as these tests show no window, so no display is needed.
QTEST_GUILESS_MAIN(TestAdifImport)
#include "tst_adif_import.moc"
