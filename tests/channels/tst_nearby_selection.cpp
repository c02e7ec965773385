/*
 * Checks how selectNearbyRepeaters picks, merges, orders and counts repeaters around a place, by
 * writing small databases and comparing the selection and its summary text. Before each test, init
 * makes a fresh context and fills its database with the same neighbourhood; some tests then add
 * rows, empty the tables or drop one. A test takes a query from queryAt, narrows it, and passes it
 * to select, which runs it against the shared store and returns the finished selection. The object
 * that writes rows goes out of scope before the store is asked. Most rows lie due north of one
 * centre, so the expected order can be read off their kilometres.
 */
#include "channels/great_circle.h"
#include "channels/nearby_selection.h"
#include "channels/repeater_values.h"
#include "platform/future_result.h"
#include "radiodb/database_helper.h"
#include "repeater_fixtures.h"
#include "support/future_wait.h"
#include "support/test_context.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

// Test tables hold their cells as metatypes, so addColumn and QFETCH need these column types to be
// known to Qt. The macro specialises a Qt template and therefore has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(QList<RepeaterSource>)
Q_DECLARE_METATYPE(QList<RadioBand>)

namespace {

// Where the lists below are made for: the centre of Utrecht.
const GeoPoint kUtrecht{52.0907, 5.1214};

// Latitude that many km due north of the place.
double northKm(double km)
{
    // On a sphere of 6371 km radius one degree of latitude is about 111.195 km, so 1 km adds
    // 0.00899 degrees and gives about 52.0997. The result is that far from the centre only when it
    // is paired with the centre's own longitude.
    return kUtrecht.latitude + km / 111.195;
}

DatabaseHelper& store()
{
    return DatabaseHelper::instance();
}

// Turns the asynchronous selection into a plain call: the future is settled first and its result
// taken after that. A query that is expected to fail goes to failureOf instead, which yields the
// message.
NearbySelection select(const NearbyQuery& query)
{
    return finishedResult(settled(selectNearbyRepeaters(store(), query)));
}

NearbyQuery queryAt(const GeoPoint& point)
{
    NearbyQuery query;
    // The place is made by parsing text, so the centre becomes "52.0907, 5.1214", the same form
    // the summaries print. QString::number keeps six significant digits, so a point given more
    // finely would shift. The dereference relies on parsePlace accepting the text.
    query.place =
        *parsePlace(QString::number(point.latitude) + QLatin1String(", ") + QString::number(point.longitude));
    return query;
}

// Keeps the order and the letter case of the selection. Comparing the names therefore checks the
// sorting too, and "pi1utr" against "PI1UTR" shows which table's row a repeater was listed from.
QStringList callsigns(const NearbySelection& selection)
{
    QStringList names;
    for (const NearbyRepeater& repeater : selection.repeaters)
        names << repeater.callsign;
    return names;
}

// Around Utrecht, due north of its centre, nearest first, with one of each thing that keeps a row
// off a channel list, and one repeater in both tables. Written out of distance order, so that the
// nearest are found wherever they stand in the table.
void writeNeighbourhood(const QString& path)
{
    RepeaterDatabase file(path);
    // The row is taken by value and serves as a template: callsign and position are overwritten,
    // while frequency and offset are filled in only when the caller left them empty. The defaults
    // give an input of 439.0125 - 7.6 = 431.4125 MHz.
    const auto radioId = [&](const QString& callsign, double km, RadioIdMapRow row) {
        row.callsign = callsign;
        row.lat = northKm(km);
        row.lng = kUtrecht.longitude;
        if (row.frequency.isEmpty())
            row.frequency = QStringLiteral("439.01250");
        if (row.offset.isEmpty())
            row.offset = QStringLiteral("-7.600");
        file.add(row);
    };
    const auto repeaterBook = [&](const QString& callsign, double km, RepeaterBookMapRow row) {
        row.callsign = callsign;
        row.lat = northKm(km);
        row.lng = kUtrecht.longitude;
        // Output and input are defaulted as a pair. A caller that names its own frequency has to
        // name the input as well, or the row is written without one.
        if (row.frequency.isEmpty()) {
            row.frequency = QStringLiteral("145.6000");
            row.inputFreq = QStringLiteral("145.0000");
        }
        file.add(row);
    };
    // By distance the rows run pi1utr 0.9, PI1UTR 1.0, PI2OFF 2.1, PI3BAD 3.2, PI4OOB 4.4, PI7FM
    // 5.5, PI8DST 6.6, PI9OFF 7.7, PI5FAR 23 and PE1FAR 45 km. The expected counts of the tests
    // depend on this order, so moving one row changes several summaries.
    radioId("PI5FAR", 23.0, {});
    repeaterBook("PE1FAR", 45.0, {.pl = QStringLiteral("88.5")});
    // The tables mark a silent repeater differently: a status of "Off-Air" in one, an
    // operationalStatus of "No" in the other. One row of each makes up the "2 off the air" of the
    // full list.
    radioId("PI2OFF", 2.1, {.status = QStringLiteral("Off-Air")});
    repeaterBook("PI9OFF", 7.7, {.operationalStatus = QStringLiteral("No")});
    // The default frequency and offset describe the same pair as the RepeaterBook row further
    // down, 439.0125 and 431.4125 MHz, though written with other digits. The two rows can thus be
    // recognised as one repeater.
    radioId("PI1UTR", 1.0, {.colorCode = 3, .tsLinked = QStringLiteral("TS1 TG204 TS2 TG9")});
    radioId("PI3BAD", 3.2, {.frequency = QStringLiteral("unknown")});
    // The zero offset is given explicitly, since an empty one would be replaced by -7.600. Output
    // and input then both lie at 470 MHz, outside the amateur bands.
    radioId("PI4OOB", 4.4, {.frequency = QStringLiteral("470.00000"), .offset = QStringLiteral("0.000")});
    repeaterBook("PI7FM", 5.5, {.pl = QStringLiteral("77.0"), .tsq = QStringLiteral("77.0")});
    // With neither FM nor DMR the row has no mode that a channel list can hold, although its
    // frequencies are usable.
    repeaterBook("PI8DST", 6.6, {.fmAnalog = QStringLiteral("No"), .dmr = QStringLiteral("No")});
    // RepeaterBook lists PI1UTR too, in lower case and a little nearer, with FM beside its DMR.
    repeaterBook("pi1utr", 0.9,
                 {.frequency = QStringLiteral("439.0125"),
                  .inputFreq = QStringLiteral("431.4125"),
                  .pl = QStringLiteral("88.5"),
                  .dmr = QStringLiteral("Yes"),
                  .nearestCity = QStringLiteral("Utrecht Oost")});
    // Added directly, because the helper above would give it a position.
    file.add(RadioIdMapRow{.callsign = QStringLiteral("PI6NOP"),
                           .frequency = QStringLiteral("439.1000"),
                           .offset = QStringLiteral("-7.600")});
    // A numeric longitude beside an unreadable latitude still counts as no position. Together with
    // PI6NOP this makes the "2 without a position", which has no distance and so is reported
    // whatever the radius or count.
    file.add(RepeaterBookMapRow{.callsign = QStringLiteral("PI0TXT"),
                                .lat = QStringLiteral("unknown"),
                                .lng = 5.0,
                                .frequency = QStringLiteral("145.7000"),
                                .inputFreq = QStringLiteral("145.1000")});
}

} // namespace

// Which repeaters a channel list is made of, read from a database file on the store's worker.
class TestNearbySelection : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again for each data row, so rows added by
    // one case never reach the next. The context has to exist first, since it supplies the path
    // the database is written to.
    void init()
    {
        m_context = std::make_unique<TestContext>();
        writeNeighbourhood(m_context->documentPath(QString::fromLatin1(DatabaseHelper::kFileName)));
    }

    void cleanup() { m_context.reset(); }

    // Each row gives the limits and the exact summary. Skipped rows are counted only as far as the
    // search reaches: up to the radius, or up to the last repeater chosen when the count is
    // filled.
    void limitsAndSources_data()
    {
        QTest::addColumn<std::optional<double>>("radiusKm");
        QTest::addColumn<std::optional<int>>("maxCount");
        QTest::addColumn<QList<RepeaterSource>>("sources");
        QTest::addColumn<bool>("fmOnly");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("summary");
        // Empty optionals of the exact column type stand for "no limit". A bare std::nullopt has
        // another type than the column and could not be stored in it.
        const std::optional<double> anyDistance;
        const std::optional<int> anyCount;
        const QList<RepeaterSource> both{RepeaterSource::RadioId, RepeaterSource::RepeaterBook};
        const QList<RepeaterSource> radioId{RepeaterSource::RadioId};
        const QList<RepeaterSource> repeaterBook{RepeaterSource::RepeaterBook};
        QTest::newRow("no limit")
            << anyDistance << anyCount << both << false << QStringList{"PI1UTR", "PI7FM", "PI5FAR", "PE1FAR"}
            << "4 repeaters nearest to 52.0907, 5.1214; left out: 2 off the air, 1 outside "
               "the amateur bands, 1 without a usable frequency, 2 without a position, 1 in "
               "modes a channel list cannot hold, 1 listed in both tables";
        QTest::newRow("within 10 km")
            << std::optional<double>(10) << anyCount << both << false << QStringList{"PI1UTR", "PI7FM"}
            << "2 repeaters within 10 km of 52.0907, 5.1214; left out: 2 off the air, 1 "
               "outside the amateur bands, 1 without a usable frequency, 2 without a "
               "position, 1 in modes a channel list cannot hold, 1 listed in both tables";
        // Only PI2OFF at 2.1 km lies inside the radius among the unusable rows, hence one off the
        // air; PI3BAD at 3.2 km is already beyond it and is not mentioned.
        QTest::newRow("within 3 km")
            << std::optional<double>(3) << anyCount << both << false << QStringList{"PI1UTR"}
            << "1 repeater within 3 km of 52.0907, 5.1214; left out: 1 off the air, 2 "
               "without a position, 1 listed in both tables";
        QTest::newRow("within half a km")
            << std::optional<double>(0.5) << anyCount << both << false << QStringList{}
            << "No repeaters within 0.5 km of 52.0907, 5.1214; left out: 2 without "
               "a position";
        // The search ends at PI1UTR, so PI2OFF at 2.1 km is not counted. The merged pair takes up
        // one place of the count, not two.
        QTest::newRow("nearest one")
            << anyDistance << std::optional<int>(1) << both << false << QStringList{"PI1UTR"}
            << "1 repeater nearest to 52.0907, 5.1214; left out: 2 without a position, 1 "
               "listed in both tables";
        // The second repeater is PI7FM at 5.5 km. PI2OFF, PI3BAD and PI4OOB are passed on the way
        // and counted; PI8DST at 6.6 km and PI9OFF at 7.7 km are not.
        QTest::newRow("nearest two")
            << anyDistance << std::optional<int>(2) << both << false << QStringList{"PI1UTR", "PI7FM"}
            << "2 repeaters nearest to 52.0907, 5.1214; left out: 1 off the air, 1 outside "
               "the amateur bands, 1 without a usable frequency, 2 without a position, 1 "
               "listed in both tables";
        // With both limits set, the summary speaks of the radius rather than of the nearest. The
        // count is filled at PI5FAR, 23 km away, by which point all the unusable rows with a
        // position have been passed.
        QTest::newRow("nearest three within 30 km")
            << std::optional<double>(30) << std::optional<int>(3) << both << false
            << QStringList{"PI1UTR", "PI7FM", "PI5FAR"}
            << "3 repeaters within 30 km of 52.0907, 5.1214; left out: 2 off the air, 1 outside the amateur "
               "bands, "
               "1 without a usable frequency, 2 without a position, 1 in modes a channel list cannot hold, 1 "
               "listed in both tables";
        QTest::newRow("nearest ten, fewer there")
            << std::optional<double>(10) << std::optional<int>(10) << both << false
            << QStringList{"PI1UTR", "PI7FM"}
            << "2 repeaters within 10 km of 52.0907, 5.1214; left out: 2 off "
               "the air, 1 outside the amateur bands, 1 without a usable "
               "frequency, 2 without a position, 1 in modes a channel list "
               "cannot hold, 1 listed in both tables";
        QTest::newRow("RadioID only")
            << anyDistance << anyCount << radioId << false << QStringList{"PI1UTR", "PI5FAR"}
            << "2 repeaters nearest to 52.0907, 5.1214; left out: 1 off the air, 1 "
               "outside the amateur bands, 1 without a usable frequency, 1 without a "
               "position";
        // With RadioID not asked for there is nothing to merge, so the callsign keeps
        // RepeaterBook's lower case and no row is reported as listed twice.
        QTest::newRow("RepeaterBook only")
            << anyDistance << anyCount << repeaterBook << false << QStringList{"pi1utr", "PI7FM", "PE1FAR"}
            << "3 repeaters nearest to 52.0907, 5.1214; left out: 1 off the air, 1 "
               "without a position, 1 in modes a channel list cannot hold";
        // FM only takes the RadioID rows out of consideration altogether: PI2OFF, PI3BAD and
        // PI4OOB are nearer than PI7FM yet go uncounted, and of the two rows without a position
        // only PI0TXT remains.
        QTest::newRow("FM only, nearest two")
            << anyDistance << std::optional<int>(2) << both << true << QStringList{"pi1utr", "PI7FM"}
            << "2 repeaters nearest to 52.0907, 5.1214; left out: 1 without a "
               "position";
        QTest::newRow("FM only from RadioID") << anyDistance << anyCount << radioId << true << QStringList{}
                                              << "No repeaters nearest to 52.0907, 5.1214";
        QTest::newRow("no source") << anyDistance << anyCount << QList<RepeaterSource>{} << false
                                   << QStringList{} << "No repeaters nearest to 52.0907, 5.1214";
        // A count of zero is a real limit and differs from an empty optional: nothing is chosen
        // and no distance is searched, but the rows without a position are still reported.
        QTest::newRow("nearest none")
            << anyDistance << std::optional<int>(0) << both << false << QStringList{}
            << "No repeaters nearest to 52.0907, 5.1214; left out: 2 without a position";
    }

    void limitsAndSources()
    {
        QFETCH(std::optional<double>, radiusKm);
        QFETCH(std::optional<int>, maxCount);
        QFETCH(QList<RepeaterSource>, sources);
        QFETCH(bool, fmOnly);
        QFETCH(QStringList, chosen);
        QFETCH(QString, summary);
        NearbyQuery query = queryAt(kUtrecht);
        query.radiusKm = radiusKm;
        query.maxCount = maxCount;
        query.sources = sources;
        query.fmOnly = fmOnly;
        const NearbySelection selection = select(query);
        QCOMPARE(callsigns(selection), chosen);
        QCOMPARE(nearbySelectionSummary(query, selection), summary);
        // Starting at 1 lets empty and single-entry lists pass. Equal distances are allowed.
        for (qsizetype i = 1; i < selection.repeaters.size(); ++i)
            QVERIFY(selection.repeaters[i - 1].distanceKm <= selection.repeaters[i].distanceKm);
    }

    // The radio's bands: a repeater outside them, or listening in another band, is left out and
    // counted; one on the bands chosen is programmed, with the DCS code of its tone column.
    void theRadiosBandsChooseAndCount_data()
    {
        QTest::addColumn<QList<RadioBand>>("bands");
        QTest::addColumn<bool>("crossBand");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("leftOut");
        const QList<RadioBand> dualBand{RadioBand::TwoMetres, RadioBand::SeventyCentimetres};
        // PI6SIX and PI1QTR are the two outside the bands. PI2XBD has both frequencies on chosen
        // bands but sends on 145.3 and listens on 433.3 MHz, so it is counted as cross-band
        // instead, unless that was asked for.
        QTest::newRow("2 m and 70 cm")
            << dualBand << false << QStringList{"PI3DCS"} << "2 outside the radio's bands, 1 cross-band";
        QTest::newRow("cross-band asked for")
            << dualBand << true << QStringList{"PI3DCS", "PI2XBD"} << "2 outside the radio's bands";
        QTest::newRow("6 m too") << dualBand + QList{RadioBand::SixMetres} << false
                                 << QStringList{"PI3DCS", "PI6SIX"}
                                 << "1 outside the radio's bands, 1 cross-band";
    }

    void theRadiosBandsChooseAndCount()
    {
        QFETCH(QList<RadioBand>, bands);
        QFETCH(bool, crossBand);
        QFETCH(QStringList, chosen);
        QFETCH(QString, leftOut);
        {
            // These rows join the neighbourhood written by init. They start at 60 km, beyond
            // PE1FAR at 45 km, so they come last in the selection and in the order given here.
            RepeaterDatabase file(m_context->documentPath(QString::fromLatin1(DatabaseHelper::kFileName)));
            const auto add = [&file](const QString& callsign, double km, const QString& output,
                                     const QString& input, const QString& tone) {
                file.add(RepeaterBookMapRow{.callsign = callsign,
                                            .lat = northKm(km),
                                            .lng = kUtrecht.longitude,
                                            .frequency = output,
                                            .inputFreq = input,
                                            .pl = tone});
            };
            add("PI3DCS", 60, "438.7000", "431.1000", "D023N");
            add("PI6SIX", 61, "51.5000", "51.0000", "");
            add("PI2XBD", 62, "145.3000", "433.3000", "");
            add("PI1QTR", 63, "224.1000", "222.5000", "");
        }
        NearbyQuery query = queryAt(kUtrecht);
        query.sources = {RepeaterSource::RepeaterBook};
        query.fmOnly = true;
        query.bands = bands;
        query.crossBand = crossBand;
        const NearbySelection selection = select(query);
        // Cuts off the nearer repeaters of the neighbourhood, leaving the rows this test added.
        QCOMPARE(callsigns(selection).mid(callsigns(selection).indexOf("PI3DCS")), chosen);
        // Only a part of the summary is looked for, because the neighbourhood contributes counts
        // of its own, such as the row without a position.
        QVERIFY2(nearbySelectionSummary(query, selection).contains(leftOut),
                 qPrintable(nearbySelectionSummary(query, selection)));
        // The index is valid here, as a failed comparison above would have ended the test and each
        // expected list begins with PI3DCS. "D023N" must give 23 with its digits as written, not
        // the 19 that 023 would be when read as octal.
        QCOMPARE(selection.repeaters[callsigns(selection).indexOf("PI3DCS")].accessDcs, (DcsCode{23, false}));
    }

    void repeaterInBothTablesIsListedOnceWithWhatEachKnows()
    {
        const NearbySelection selection = select(queryAt(kUtrecht));
        // Guards the call to first() below, which requires a non-empty list.
        QVERIFY(!selection.repeaters.isEmpty());
        const NearbyRepeater& merged = selection.repeaters.first();
        QCOMPARE(merged.callsign, "PI1UTR");
        QCOMPARE(merged.source, RepeaterSource::RadioId);
        // RepeaterBook's "Utrecht Oost" does not replace the place when the rows are merged, while
        // a query of RepeaterBook alone does show it.
        QCOMPARE(merged.place, "Utrecht");
        QVERIFY(merged.dmr);
        // FM and the 88.5 Hz access tone are known from RepeaterBook, whereas the colour code and
        // the talkgroups were written to the RadioID row: "TS1 TG204 TS2 TG9" becomes slot 1 with
        // 204 and slot 2 with 9.
        QVERIFY(merged.fm);
        QCOMPARE(merged.colourCode, 3);
        QCOMPARE(merged.talkgroups, (QList<LinkedTalkgroup>{{1, 204}, {2, 9}}));
        QCOMPARE(merged.outputHz, 439'012'500);
        QCOMPARE(merged.inputHz, 431'412'500);
        QCOMPARE(merged.accessToneHz, std::optional<double>(88.5));
        QCOMPARE(merged.squelchToneHz, std::optional<double>());
        // At the nearer of the two positions the tables give.
        QVERIFY2(std::abs(merged.distanceKm - 0.9) < 0.01, qPrintable(QString::number(merged.distanceKm)));
        // Due north is 0 degrees, but rounding may put the bearing just below 360, so both ends of
        // the circle are accepted.
        QVERIFY(merged.bearingDegrees < 0.01 || merged.bearingDegrees > 359.99);
    }

    void repeaterBookRowGivesFrequenciesTonesAndPlace()
    {
        NearbyQuery query = queryAt(kUtrecht);
        query.sources = {RepeaterSource::RepeaterBook};
        const NearbySelection selection = select(query);
        // The three are pi1utr, PI7FM and PE1FAR in order of distance, which is what makes the
        // fixed positions 0 and 1 below valid.
        QCOMPARE(selection.repeaters.size(), 3);
        const NearbyRepeater& fm = selection.repeaters.at(1);
        QCOMPARE(fm.callsign, "PI7FM");
        QCOMPARE(fm.source, RepeaterSource::RepeaterBook);
        QCOMPARE(fm.outputHz, 145'600'000);
        QCOMPARE(fm.inputHz, 145'000'000);
        QCOMPARE(fm.accessToneHz, std::optional<double>(77.0));
        QCOMPARE(fm.squelchToneHz, std::optional<double>(77.0));
        QVERIFY(fm.fm);
        QVERIFY(!fm.dmr);
        QVERIFY2(std::abs(fm.distanceKm - 5.5) < 0.01, qPrintable(QString::number(fm.distanceKm)));
        const NearbyRepeater& both = selection.repeaters.at(0);
        QCOMPARE(both.place, "Utrecht Oost");
        QVERIFY(both.dmr && both.fm);
    }

    void offsetGivesTheInputWhenNoInputIsListed_data()
    {
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<qint64>("inputHz");
        // The expected values are cast because a plain literal of this size is an int and would
        // not match the qint64 column. The first row works out as 439.025 - 7.6 = 431.425 MHz.
        QTest::newRow("70 cm Europe") << "439.02500"
                                      << "-7.600" << qint64(431'425'000);
        QTest::newRow("70 cm North America") << "442.1250"
                                             << "+5.000" << qint64(447'125'000);
        QTest::newRow("2 m") << "145.787500"
                             << "-0.600" << qint64(145'187'500);
        QTest::newRow("simplex gateway") << "433.450"
                                         << "0.000" << qint64(433'450'000);
    }

    void offsetGivesTheInputWhenNoInputIsListed()
    {
        QFETCH(QString, frequency);
        QFETCH(QString, offset);
        QFETCH(qint64, inputHz);
        // Far from Utrecht, so that a count of one picks the added row and none of the
        // neighbourhood. Its negative latitude also takes a minus sign through the place parser.
        const GeoPoint far{-40.0, 170.0};
        {
            RepeaterDatabase file(m_context->documentPath(QString::fromLatin1(DatabaseHelper::kFileName)));
            file.add(RadioIdMapRow{.callsign = QStringLiteral("ZL1ABC"),
                                   .lat = far.latitude,
                                   .lng = far.longitude,
                                   .frequency = frequency,
                                   .offset = offset});
        }
        NearbyQuery query = queryAt(far);
        query.maxCount = 1;
        const NearbySelection selection = select(query);
        QCOMPARE(callsigns(selection), QStringList{"ZL1ABC"});
        // The output is compared with the parser's own reading of the text, while the input is
        // compared with a number worked out by hand.
        QCOMPARE(selection.repeaters.first().outputHz,
                 RepeaterValues::parseMegahertz(frequency.toStdString()).value());
        QCOMPARE(selection.repeaters.first().inputHz, inputHz);
    }

    // Many rows in random order: the nearest count, kept while reading, must be the first of the
    // whole list sorted by distance, and the radius must cut where the distance says.
    void nearestAreTheFirstOfTheWholeListByDistance()
    {
        // A fixed seed gives the same rows on each run, so a failure can be repeated.
        QRandomGenerator random(20261215);
        QList<QPair<double, QString>> everyRow;
        {
            RepeaterDatabase file(m_context->documentPath(QString::fromLatin1(DatabaseHelper::kFileName)));
            // The neighbourhood is removed so that the expected list holds just the rows made
            // here. The inserts then share one transaction, which spares a commit for each of the
            // 3000 rows.
            file.db().exec("DELETE FROM radioidmaps; DELETE FROM repeaterbookmaps; BEGIN");
            for (int i = 0; i < 3000; ++i) {
                const GeoPoint point{50.0 + random.generateDouble() * 5, 2.0 + random.generateDouble() * 8};
                const QString callsign = QStringLiteral("PA%1").arg(i, 4, 10, QLatin1Char('0'));
                // Even numbers go to one table and odd ones to the other, so the nearest have to
                // be gathered across both. Each callsign is used once, so no two rows are merged.
                if (i % 2 == 0)
                    file.add(RadioIdMapRow{.callsign = callsign,
                                           .lat = point.latitude,
                                           .lng = point.longitude,
                                           .frequency = QStringLiteral("439.5000"),
                                           .offset = QStringLiteral("-7.6")});
                else
                    file.add(RepeaterBookMapRow{.callsign = callsign,
                                                .lat = point.latitude,
                                                .lng = point.longitude,
                                                .frequency = QStringLiteral("145.6000"),
                                                .inputFreq = QStringLiteral("145.0000")});
                everyRow.append({greatCircleKm(kUtrecht, point), callsign});
            }
            file.db().exec("COMMIT");
        }
        // Pairs sort by distance first and by callsign when distances are equal. The list is
        // computed here with greatCircleKm over all the rows, independently of how the selection
        // limits its reading.
        std::sort(everyRow.begin(), everyRow.end());
        QStringList expected;
        for (qsizetype i = 0; i < 200; ++i)
            expected << everyRow.at(i).second;

        NearbyQuery query = queryAt(kUtrecht);
        query.maxCount = 200;
        QCOMPARE(callsigns(select(query)), expected);

        // Clearing the count leaves the radius as the sole limit. A row at exactly 60 km belongs
        // to the expected list, since the comparison below includes the edge.
        query.maxCount.reset();
        query.radiusKm = 60;
        QStringList within;
        for (const auto& [km, callsign] : everyRow) {
            if (km <= 60)
                within << callsign;
        }
        // Keeps the radius check from passing on a nearly empty list. The rows are spread over
        // roughly 556 by 540 km, so a circle of 60 km should hold about 113 of the 3000.
        QVERIFY(within.size() > 50);
        QCOMPARE(callsigns(select(query)), within);
    }

    // Far more rows left out than chosen, all nearer than the first that can be programmed: the
    // count is still filled, and every one of them counted.
    void countIsFilledPastManyRowsLeftOut()
    {
        {
            RepeaterDatabase file(m_context->documentPath(QString::fromLatin1(DatabaseHelper::kFileName)));
            // Emptying both tables also removes the neighbourhood, whose skipped rows would
            // otherwise add to the total of 700 checked at the end.
            file.db().exec("DELETE FROM radioidmaps; DELETE FROM repeaterbookmaps; BEGIN");
            // These rows lie from 1 to 7.99 km, all off the air, and the usable ones start at 20
            // km. A search that read only a few times the wanted count would stop before reaching
            // PE0.
            for (int i = 0; i < 700; ++i)
                file.add(RepeaterBookMapRow{.callsign = QStringLiteral("PD%1").arg(i),
                                            .lat = northKm(1 + i * 0.01),
                                            .lng = kUtrecht.longitude,
                                            .frequency = QStringLiteral("145.6000"),
                                            .inputFreq = QStringLiteral("145.0000"),
                                            .operationalStatus = QStringLiteral("No")});
            for (int i = 0; i < 20; ++i)
                file.add(RepeaterBookMapRow{.callsign = QStringLiteral("PE%1").arg(i),
                                            .lat = northKm(20 + i),
                                            .lng = kUtrecht.longitude,
                                            .frequency = QStringLiteral("145.6000"),
                                            .inputFreq = QStringLiteral("145.0000")});
            file.db().exec("COMMIT");
        }
        NearbyQuery query = queryAt(kUtrecht);
        query.maxCount = 3;
        const NearbySelection selection = select(query);
        QCOMPARE(callsigns(selection), (QStringList{"PE0", "PE1", "PE2"}));
        QCOMPARE(selection.skipped.offAir, 700);
        // Equal to the off-air count, so no skipped row was put down to a second reason or counted
        // twice.
        QCOMPARE(selection.skipped.total(), 700);
    }

    // Both tables are the default: a database with one of them lists its repeaters, and one with
    // neither that was asked for says which table it lacks.
    void missingTableIsLeftOutOrNamed()
    {
        {
            RepeaterDatabase file(m_context->documentPath(QString::fromLatin1(DatabaseHelper::kFileName)));
            file.db().exec("DROP TABLE repeaterbookmaps");
        }
        // The query leaves its sources at the default, and what remains is the usable RadioID
        // rows. Asking for RepeaterBook alone turns the same missing table into a failure.
        QCOMPARE(callsigns(select(queryAt(kUtrecht))), (QStringList{"PI1UTR", "PI5FAR"}));
        NearbyQuery query = queryAt(kUtrecht);
        query.sources = {RepeaterSource::RepeaterBook};
        QCOMPARE(failureOf(selectNearbyRepeaters(store(), query)),
                 QStringLiteral("the database has no repeaterbookmaps table"));
    }

private:
    // Owned through a pointer so that init can replace it and cleanup can destroy it between
    // tests, while the test object itself lives on.
    std::unique_ptr<TestContext> m_context;
};

// Supplies a main with a core application and no GUI, so no display is needed. The moc output is
// included below because the class with Q_OBJECT is defined in a source file rather than a header.
QTEST_GUILESS_MAIN(TestNearbySelection)
#include "tst_nearby_selection.moc"
