/*
 * Checks the functions that turn typed places and directory columns into values, and those that
 * measure distances and bearings between points. Each test reads rows of input and expected result
 * from its _data partner, calls one or two functions and compares. The parsers answer with an
 * optional, so many tests fold "not readable" into a number that no valid row uses, such as -1,
 * and compare once. No state is shared between tests, so they can run in any order. Rows with odd
 * spellings are there to fix what is refused as much as what is read.
 */
#include "channels/great_circle.h"
#include "channels/place.h"
#include "channels/repeater_values.h"

#include <QTest>

// Needed for these types to be stored in test table columns, the second one as the element of a
// QList.
Q_DECLARE_METATYPE(GeoPoint)
Q_DECLARE_METATYPE(LinkedTalkgroup)

// The values channel lists are made from: places as they are typed, distances and bearings on the
// earth, and the repeater columns in the forms the published directories write them.
class TestChannelValues : public QObject {
    Q_OBJECT

private slots:
    // A locator stands for the centre of its square, and its label is put into one form: field
    // letters in upper case, subsquare letters in lower case, blanks removed.
    void locators_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        // J is the 10th letter: 9 x 20 - 180 = 0 degrees east, and the digit 2 adds 2 x 2, giving
        // 4. O gives 14 x 10 - 90 = 50, and the second 2 makes 52. Adding half a square, 1 and 0.5
        // degrees, leads to 5.0 and 52.5.
        QTest::newRow("square") << "JO22"
                                << "JO22" << 52.5 << 5.0;
        QTest::newRow("square in lower case") << "jo22"
                                              << "JO22" << 52.5 << 5.0;
        QTest::newRow("blanks around") << "  JO22 "
                                       << "JO22" << 52.5 << 5.0;
        // A subsquare is 5 minutes wide and 2.5 high. From the corner 4, 52 the letter n adds 13 x
        // 5 minutes and e adds 4 x 2.5; with half a subsquare on top that is 5.125 and 52.1875.
        QTest::newRow("subsquare") << "JO22ne"
                                   << "JO22ne" << 52.1875 << 5.125;
        QTest::newRow("subsquare in upper case") << "JO22NE"
                                                 << "JO22ne" << 52.1875 << 5.125;
        // The last digits split a subsquare into tenths, the first digit counting east and the
        // second north. Swapping them would give another point, which is why 4 and 5 differ here.
        QTest::newRow("extended square") << "jo22NE45"
                                         << "JO22ne45" << 52.18958333 << 5.12083333;
        // The lowest square of the grid: its corner is -90, -180, and half a square is added to
        // each.
        QTest::newRow("south-west corner of the grid") << "AA00"
                                                       << "AA00" << -89.5 << -179.0;
        QTest::newRow("north-west edge, extended") << "AR00aa99"
                                                   << "AR00aa99" << 80.03958333 << -179.92083333;
        // The last cell there is. Its centre stays just inside 90 and 180.
        QTest::newRow("north-east corner of the grid") << "RR99xx99"
                                                       << "RR99xx99" << 89.99791667 << 179.99583333;
        QTest::newRow("southern hemisphere") << "QF56od"
                                             << "QF56od" << -33.8542 << 151.2083;
    }

    void locators()
    {
        QFETCH(QString, text);
        QFETCH(QString, label);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        const std::optional<Place> place = parsePlace(text);
        QVERIFY(place);
        QCOMPARE(place->label, label);
        // The rows give rounded decimals, so a small difference is allowed. The smallest cell is
        // about 0.004 degrees high, so 0.0001 still tells a centre from a corner or a neighbouring
        // cell.
        QVERIFY2(std::abs(place->point.latitude - latitude) < 1e-4,
                 qPrintable(QString::number(place->point.latitude)));
        QVERIFY2(std::abs(place->point.longitude - longitude) < 1e-4,
                 qPrintable(QString::number(place->point.longitude)));
    }

    // Whatever separates the numbers, the label comes out as "latitude, longitude" with one comma
    // and one blank, so equal places get equal labels.
    void coordinates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::newRow("comma and blank") << "52.0907, 5.1214"
                                         << "52.0907, 5.1214" << 52.0907 << 5.1214;
        QTest::newRow("comma only") << "52.0907,5.1214"
                                    << "52.0907, 5.1214" << 52.0907 << 5.1214;
        QTest::newRow("blank only") << "52.0907 5.1214"
                                    << "52.0907, 5.1214" << 52.0907 << 5.1214;
        QTest::newRow("blanks around the comma") << " 52.0907 ,  5.1214 "
                                                 << "52.0907, 5.1214" << 52.0907 << 5.1214;
        QTest::newRow("south and west") << "-33.92,-70.6"
                                        << "-33.92, -70.6" << -33.92 << -70.6;
        QTest::newRow("whole degrees") << "52 5"
                                       << "52, 5" << 52.0 << 5.0;
        // The limits themselves are valid places; notPlaces_data has the values just beyond them.
        QTest::newRow("the pole") << "90, 0"
                                  << "90, 0" << 90.0 << 0.0;
        QTest::newRow("the date line") << "0, -180"
                                       << "0, -180" << 0.0 << -180.0;
    }

    void coordinates()
    {
        QFETCH(QString, text);
        QFETCH(QString, label);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        const std::optional<Place> place = parsePlace(text);
        QVERIFY(place);
        QCOMPARE(place->label, label);
        // QCOMPARE allows doubles a tiny relative difference, which for an expected 0 means
        // exactly 0.
        QCOMPARE(place->point.latitude, latitude);
        QCOMPARE(place->point.longitude, longitude);
    }

    void notPlaces_data()
    {
        QTest::addColumn<QString>("text");
        // An empty text is no place for the parser. That an empty field means the map's pin is
        // decided by its caller, which passes the pin separately.
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << "   ";
        // The grid has 18 fields each way, A to R, because 18 x 20 degrees make 360 and 18 x 10
        // make 180.
        QTest::newRow("field letter past R") << "JZ22";
        QTest::newRow("field letter past R, first") << "SA00";
        // Only 4, 6 and 8 characters make a locator; the lengths in between and beyond are refused
        // and not cut to a shorter one.
        QTest::newRow("three characters") << "JO2";
        QTest::newRow("five characters") << "JO22A";
        QTest::newRow("seven characters") << "JO22ne4";
        QTest::newRow("ten characters") << "JO22ne45aa";
        // A square is divided into 24 subsquares each way, so the letters end at X.
        QTest::newRow("subsquare past X") << "JO22ny";
        QTest::newRow("letters for square digits") << "JOAA";
        QTest::newRow("digits for subsquare letters") << "JO2211";
        QTest::newRow("letter in the extended square") << "JO22ne4x";
        QTest::newRow("one number") << "52.09";
        QTest::newRow("three numbers") << "52, 5, 3";
        QTest::newRow("latitude past the pole") << "90.5, 5";
        QTest::newRow("longitude past the date line") << "52, 180.1";
        QTest::newRow("words") << "abc, def";
        // Common number readers accept "nan" and "inf" as numbers, so they have to be refused
        // afterwards. For nan a test such as "greater than 90" is false, so a range check must ask
        // whether the value is inside, not whether it is outside.
        QTest::newRow("not a number") << "nan, 5";
        QTest::newRow("infinite") << "inf, 5";
        // One comma may separate the numbers; a second one is not skipped like a blank.
        QTest::newRow("two commas") << "52,,5";
    }

    void notPlaces()
    {
        QFETCH(QString, text);
        QVERIFY(!parsePlace(text));
    }

    void placeAtNamesItsSubsquare_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("label");
        // 5.1214 is 1.1214 degrees east of the corner of JO22; times 12 is 13.5, which is letter
        // n. 0.0907 north times 24 is 2.2, which is letter c.
        QTest::newRow("Utrecht") << 52.0907 << 5.1214 << "JO22nc";
        QTest::newRow("Sydney") << -33.8688 << 151.2093 << "QF56od";
        // Exactly on the upper edge the arithmetic would give a 19th field, S, which does not
        // exist. The point has to go to the last cell instead.
        QTest::newRow("the north-east edge") << 90.0 << 180.0 << "RR99xx";
        QTest::newRow("the south-west edge") << -90.0 << -180.0 << "AA00aa";
        // Longitude 0 lies on the border of two fields and belongs to the eastern one, J, not to
        // I.
        QTest::newRow("Greenwich") << 51.4779 << 0.0 << "JO01al";
    }

    void placeAtNamesItsSubsquare()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, label);
        const Place place = placeAt({latitude, longitude});
        QCOMPARE(place.label, label);
        // The place keeps the exact point and is not moved to the centre of its subsquare. The
        // extra parentheses keep the macro from splitting the braces at their comma.
        QCOMPARE(place.point, (GeoPoint{latitude, longitude}));
        // The label reads back as a square that holds the point.
        const std::optional<Place> square = parsePlace(place.label);
        QVERIFY(square);
        // A subsquare is 1/24 degree high and 1/12 wide, so its centre is at most half of that
        // from a point in it. The rows at the poles lie exactly on a corner, where the limit is
        // reached and rounding needs the 1e-9.
        QVERIFY(std::abs(square->point.latitude - latitude) <= 1.0 / 48 + 1e-9);
        QVERIFY(std::abs(square->point.longitude - longitude) <= 1.0 / 24 + 1e-9);
    }

    void distanceAndBearing_data()
    {
        QTest::addColumn<GeoPoint>("from");
        QTest::addColumn<GeoPoint>("to");
        QTest::addColumn<double>("km");
        QTest::addColumn<double>("bearing");
        QTest::newRow("London to Paris")
            << GeoPoint{51.5074, -0.1278} << GeoPoint{48.8566, 2.3522} << 343.557 << 148.116;
        // Both points are on the same parallel, yet the bearing is not 90: the shortest way from
        // west to east bends north here, so it starts 0.793 degrees to the left.
        QTest::newRow("JO22 to JO32") << GeoPoint{52.5, 5.0} << GeoPoint{52.5, 7.0} << 135.378 << 89.207;
        QTest::newRow("due north") << GeoPoint{52.0907, 5.1214} << GeoPoint{52.3, 5.1214} << 23.273 << 0.0;
        QTest::newRow("due south") << GeoPoint{52.3, 5.1214} << GeoPoint{52.0907, 5.1214} << 23.273 << 180.0;
        // A quarter of the equator, 10007.557 km, fixes the earth's mean radius at about 6371.009
        // km. Another radius in the code would fail here.
        QTest::newRow("a quarter round the equator")
            << GeoPoint{0, 0} << GeoPoint{0, 90} << 10007.557 << 90.0;
        // The points are 1 degree apart across the date line, 111.195 km. Subtracting the
        // longitudes gives 359, which must not send the way round the earth.
        QTest::newRow("west over the date line")
            << GeoPoint{0, -179.5} << GeoPoint{0, 179.5} << 111.195 << 270.0;
        // There is no direction from a point to itself; 0 is the value agreed on, so that callers
        // get a number and not nan.
        QTest::newRow("the same point")
            << GeoPoint{52.0907, 5.1214} << GeoPoint{52.0907, 5.1214} << 0.0 << 0.0;
        // Half way round the earth all directions are equally short; the row settles on 90.
        QTest::newRow("to the antipode") << GeoPoint{0, 0} << GeoPoint{0, 180} << 20015.114 << 90.0;
    }

    void distanceAndBearing()
    {
        QFETCH(GeoPoint, from);
        QFETCH(GeoPoint, to);
        QFETCH(double, km);
        QFETCH(double, bearing);
        QVERIFY2(std::abs(greatCircleKm(from, to) - km) < 0.01,
                 qPrintable(QString::number(greatCircleKm(from, to))));
        const double initial = initialBearingDegrees(from, to);
        QVERIFY2(std::abs(initial - bearing) < 0.01, qPrintable(QString::number(initial)));
        // The upper end is excluded, so north is 0 and not 360. A way to the west has to come out
        // as 270, not as -90.
        QVERIFY(initial >= 0 && initial < 360);
    }

    // A rank is a number that orders points as their distance does, so comparing ranks is as good
    // as comparing kilometres. kmOfRank leads back to the distance.
    void ranksFollowDistances()
    {
        const GeoPoint from{52.0907, 5.1214};
        const DistancesFrom distances(from);
        // Below the lowest rank, so that the first distance, 0 km, passes the same check as the
        // others.
        double previous = -1;
        for (double km : {0.0, 0.3, 1.0, 12.0, 250.0, 5000.0, 19000.0}) {
            // Ranks grow with the distance, and a distance's rank reads back as that distance.
            const double rank = DistancesFrom::rankOfKm(km);
            QVERIFY(rank > previous);
            QVERIFY(std::abs(DistancesFrom::kmOfRank(rank) - km) < 1e-6);
            previous = rank;
        }
        // No two points are farther apart than about 20015 km, so a longer distance gets the
        // highest rank, 1, and a radius of that size leaves nothing out.
        QCOMPARE(DistancesFrom::rankOfKm(30000), 1.0);
        const GeoPoint paris{48.8566, 2.3522};
        // The rank of a point must lead to the same distance as greatCircleKm, so both have to use
        // the same earth radius.
        QVERIFY(std::abs(DistancesFrom::kmOfRank(distances.rank(paris)) - greatCircleKm(from, paris)) < 1e-9);
    }

    void compassPoints_data()
    {
        QTest::addColumn<double>("bearing");
        QTest::addColumn<QString>("point");
        QTest::newRow("0") << 0.0 << "N";
        // Eight points share the circle, 45 degrees each and centred on their direction, so N
        // reaches from 337.5 up to 22.5. A border belongs to the next point clockwise: 22.49 is N
        // and 22.5 is NE.
        QTest::newRow("22.49") << 22.49 << "N";
        QTest::newRow("22.5") << 22.5 << "NE";
        QTest::newRow("45") << 45.0 << "NE";
        QTest::newRow("90") << 90.0 << "E";
        QTest::newRow("148") << 148.0 << "SE";
        QTest::newRow("180") << 180.0 << "S";
        QTest::newRow("225") << 225.0 << "SW";
        QTest::newRow("270") << 270.0 << "W";
        QTest::newRow("337.49") << 337.49 << "NW";
        QTest::newRow("337.5") << 337.5 << "N";
        QTest::newRow("359.99") << 359.99 << "N";
        // Bearings outside 0 to 360 are folded back: 360 is 0 again, and -45 is 315, which is NW.
        QTest::newRow("360") << 360.0 << "N";
        QTest::newRow("-45") << -45.0 << "NW";
    }

    void compassPoints()
    {
        QFETCH(double, bearing);
        QFETCH(QString, point);
        QCOMPARE(QString::fromLatin1(compassPoint(bearing)), point);
    }

    // Frequencies are read to whole hertz, so that 145.6, 145.600 and "145.600 MHz" become one
    // number and can be compared exactly.
    void frequencies_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("hertz");
        QTest::newRow("five decimals") << "439.02500" << qint64(439'025'000);
        QTest::newRow("three decimals") << "145.600" << qint64(145'600'000);
        QTest::newRow("four decimals") << "145.6125" << qint64(145'612'500);
        QTest::newRow("six decimals") << "430.037500" << qint64(430'037'500);
        QTest::newRow("one decimal") << "145.6" << qint64(145'600'000);
        QTest::newRow("whole MHz") << "1297" << qint64(1'297'000'000);
        // A seventh decimal is accepted as long as it is zero, because nothing is lost; the row
        // with 439.0250001 is refused and not rounded.
        QTest::newRow("trailing zeros past the hertz") << "439.0250000" << qint64(439'025'000);
        QTest::newRow("with the unit") << "145.600 MHz" << qint64(145'600'000);
        QTest::newRow("with the unit, no blank") << "145.6MHz" << qint64(145'600'000);
        QTest::newRow("blanks around") << " 439.025 " << qint64(439'025'000);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("a dot") << "." << qint64(-1);
        QTest::newRow("words") << "unknown" << qint64(-1);
        QTest::newRow("finer than a hertz") << "439.0250001" << qint64(-1);
        // Refused for its sign. Had it been read, the result would be -145600000 and not the -1
        // expected here.
        QTest::newRow("negative") << "-145.6" << qint64(-1);
        QTest::newRow("two dots") << "145.6.0" << qint64(-1);
        // The comma is not taken as a decimal point, nor as a thousands separator, which would
        // make it 145600 MHz.
        QTest::newRow("comma decimal") << "145,600" << qint64(-1);
        QTest::newRow("kHz") << "145600 kHz" << qint64(-1);
    }

    void frequencies()
    {
        QFETCH(QString, text);
        QFETCH(qint64, hertz);
        const std::optional<qint64> parsed = RepeaterValues::parseMegahertz(text.toStdString());
        // -1 stands for "not readable" and cannot be mistaken for a result, since negative
        // frequencies are refused.
        QCOMPARE(parsed.value_or(-1), hertz);
    }

    void offsets_data()
    {
        QTest::addColumn<QString>("text");
        // Needed because 0 is a real offset, that of a simplex channel, and so cannot also stand
        // for a text that was not read.
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("hertz");
        QTest::newRow("70 cm Europe") << "-7.600" << true << qint64(-7'600'000);
        QTest::newRow("70 cm North America") << "+5.000" << true << qint64(5'000'000);
        QTest::newRow("2 m") << "-0.600" << true << qint64(-600'000);
        QTest::newRow("short") << "+0.6" << true << qint64(600'000);
        QTest::newRow("with the unit") << "-5 MHz" << true << qint64(-5'000'000);
        QTest::newRow("simplex") << "0.000" << true << qint64(0);
        QTest::newRow("simplex, signed") << "+0.000" << true << qint64(0);
        QTest::newRow("simplex, bare") << "0" << true << qint64(0);
        // Without a sign it is unknown whether the input lies above or below the output, so the
        // text is refused. Only zero may go unsigned.
        QTest::newRow("no sign") << "5.000" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("sign only") << "-" << false << qint64(0);
        QTest::newRow("words") << "minus" << false << qint64(0);
    }

    void offsets()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(qint64, hertz);
        const std::optional<qint64> parsed = RepeaterValues::parseOffsetMegahertz(text.toStdString());
        QCOMPARE(parsed.has_value(), readable);
        if (readable)
            QCOMPARE(*parsed, hertz);
    }

    // A tone of 0.0 stands for none, whether the column is empty, says something else or gives a
    // number that is not a standard tone.
    void tones_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("tone");
        QTest::newRow("with its tenth") << "88.5" << 88.5;
        QTest::newRow("whole") << "100" << 100.0;
        QTest::newRow("whole with a tenth") << "100.0" << 100.0;
        QTest::newRow("two decimals") << "67.00" << 67.0;
        QTest::newRow("highest") << "254.1" << 254.1;
        QTest::newRow("low extra") << "62.5" << 62.5;
        QTest::newRow("with the unit") << "77.0 Hz" << 77.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("carrier squelch") << "CSQ" << 0.0;
        // Not a tone but a digital code, which parseDcsCode reads; dcsCodes_data in turn has a row
        // where 88.5 is no code.
        QTest::newRow("DCS code") << "D023" << 0.0;
        // Close to 88.5 but not moved to it: a radio set to a guessed tone would not open the
        // repeater.
        QTest::newRow("not a standard tone") << "88.6" << 0.0;
        QTest::newRow("between two tones") << "88.55" << 0.0;
        QTest::newRow("1750 Hz tone burst") << "1750" << 0.0;
    }

    void tones()
    {
        QFETCH(QString, text);
        QFETCH(double, tone);
        const std::optional<double> parsed = RepeaterValues::parseCtcssTone(text.toStdString());
        QCOMPARE(parsed.value_or(0.0), tone);
    }

    // A DCS code read as its code and polarity; -1 for text that names none.
    void dcsCodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("inverted");
        // The code keeps its printed digits as a decimal number: D023 is 23, not 19, the value of
        // octal 023. Whoever writes it out has to pad it to three digits again.
        QTest::newRow("D and the code") << "D023" << 23 << false;
        QTest::newRow("normal") << "D023N" << 23 << false;
        QTest::newRow("inverted") << "D754I" << 754 << true;
        QTest::newRow("reversed") << "d754r" << 754 << true;
        QTest::newRow("code then DCS") << "023 DCS" << 23 << false;
        QTest::newRow("DCS then code") << "DCS 411" << 411 << false;
        QTest::newRow("blanks around") << " D125 " << 125 << false;
        QTest::newRow("a tone") << "88.5" << -1 << false;
        // Digits alone are not enough; a D or the word DCS has to mark them as a code.
        QTest::newRow("a bare number") << "023" << -1 << false;
        // Made of valid octal digits but not among the standard codes, so it fails for another
        // reason than D089, whose 8 and 9 are not octal.
        QTest::newRow("not a standard code") << "D024" << -1 << false;
        QTest::newRow("not octal") << "D089" << -1 << false;
        QTest::newRow("unknown polarity") << "D023X" << -1 << false;
        QTest::newRow("carrier squelch") << "CSQ" << -1 << false;
        QTest::newRow("empty") << "" << -1 << false;
    }

    void dcsCodes()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        QFETCH(bool, inverted);
        const std::optional<DcsCode> parsed = RepeaterValues::parseDcsCode(text.toStdString());
        QCOMPARE(parsed ? parsed->code : -1, code);
        // The polarity is compared only when there is a code; in the rows with -1 the last column
        // is just a filler.
        if (parsed)
            QCOMPARE(parsed->inverted, inverted);
    }

    void statuses_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("offAir");
        QTest::newRow("RadioID off the air") << "Off-Air" << true;
        QTest::newRow("RepeaterBook off the air") << "Off-air" << true;
        QTest::newRow("spelt apart") << "off air" << true;
        // The answer of a yes-or-no column, as seeded for PI3OFF in the dialog's tests, is read by
        // the same function as the status words.
        QTest::newRow("operational no") << "No" << true;
        QTest::newRow("RadioID active") << "Active" << false;
        QTest::newRow("operational yes") << "Yes" << false;
        QTest::newRow("on the air") << "On-air" << false;
        // Only a clear statement counts as off the air. A word such as this one, or an empty
        // column, leaves the repeater in the lists.
        QTest::newRow("testing") << "Testing" << false;
        QTest::newRow("empty") << "" << false;
    }

    void statuses()
    {
        QFETCH(QString, status);
        QFETCH(bool, offAir);
        QCOMPARE(RepeaterValues::saysOffAir(status.toStdString()), offAir);
    }

    void bands_data()
    {
        QTest::addColumn<qint64>("hertz");
        QTest::addColumn<bool>("amateur");
        QTest::newRow("10 m") << qint64(29'620'000) << true;
        QTest::newRow("6 m") << qint64(53'010'000) << true;
        QTest::newRow("2 m") << qint64(145'600'000) << true;
        QTest::newRow("2 m lower edge") << qint64(144'000'000) << true;
        // Both edges belong to the band; one hertz more, in the next row, is outside.
        QTest::newRow("2 m upper edge") << qint64(148'000'000) << true;
        QTest::newRow("just above 2 m") << qint64(148'000'001) << false;
        QTest::newRow("1.25 m") << qint64(224'500'000) << true;
        QTest::newRow("70 cm") << qint64(439'025'000) << true;
        QTest::newRow("33 cm") << qint64(927'000'000) << true;
        QTest::newRow("23 cm") << qint64(1'297'000'000) << true;
        // Not an amateur service, but 446.00625 MHz lies inside the range taken for 70 cm. The
        // function looks at the number alone and cannot tell the use.
        QTest::newRow("PMR446") << qint64(446'006'250) << true;
        QTest::newRow("marine VHF") << qint64(156'800'000) << false;
        QTest::newRow("UHF business") << qint64(460'000'000) << false;
        QTest::newRow("broadcast FM") << qint64(100'000'000) << false;
        QTest::newRow("zero") << qint64(0) << false;
    }

    void bands()
    {
        QFETCH(qint64, hertz);
        QFETCH(bool, amateur);
        QCOMPARE(RepeaterValues::inAmateurBand(hertz), amateur);
    }

    void colourCodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::newRow("one") << "1" << 1;
        // Zero is a valid colour code, so a missing one must stay distinguishable from it; hence
        // -1 in the comparison.
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("highest") << "15" << 15;
        QTest::newRow("too high") << "16" << -1;
        QTest::newRow("empty") << "" << -1;
        // The whole text has to be the number; a prefix is not skipped.
        QTest::newRow("words") << "CC1" << -1;
    }

    void colourCodes()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        QCOMPARE(RepeaterValues::parseColourCode(text.toStdString()).value_or(-1), code);
    }

    void talkgroups_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<LinkedTalkgroup>>("linked");
        QTest::newRow("one on each slot") << "TS1 TG202 TS2 TG9" << QList<LinkedTalkgroup>{{1, 202}, {2, 9}};
        // A slot stays in force until another is named, so both talkgroups before TS2 belong to
        // slot 1. The word after TG9 is passed over.
        QTest::newRow("two on one slot")
            << "TS1 TG91, TG262 TS2 TG9 local" << QList<LinkedTalkgroup>{{1, 91}, {1, 262}, {2, 9}};
        // Slot 1 is named but has no talkgroup with a number, so it adds nothing to the list.
        QTest::newRow("dynamic and static")
            << "TS1: dynamic only | TS2: TG2620 (static)" << QList<LinkedTalkgroup>{{2, 2620}};
        QTest::newRow("regional") << "TS1 TG262 TS2 TG8 Regional" << QList<LinkedTalkgroup>{{1, 262}, {2, 8}};
        QTest::newRow("slot 2 first") << "TS2 TG9 TS1 TG204" << QList<LinkedTalkgroup>{{2, 9}, {1, 204}};
        // Slot 1 is assumed until the text names one.
        QTest::newRow("no slot named") << "TG204" << QList<LinkedTalkgroup>{{1, 204}};
        QTest::newRow("lower case") << "ts2 tg3100" << QList<LinkedTalkgroup>{{2, 3100}};
        QTest::newRow("listed twice") << "TS1 TG9 TG9" << QList<LinkedTalkgroup>{{1, 9}};
        // TG counts only at the start of a word, so the one inside STG5 is ignored.
        QTest::newRow("a word holding TG") << "TS1 STG5" << QList<LinkedTalkgroup>{};
        // TS3 does not change the slot, so TG1 is still listed under slot 2.
        QTest::newRow("slot 3 is no slot") << "TS2 TG9 TS3 TG1" << QList<LinkedTalkgroup>{{2, 9}, {2, 1}};
        QTest::newRow("talkgroup zero") << "TS1 TG0" << QList<LinkedTalkgroup>{};
        QTest::newRow("empty") << "" << QList<LinkedTalkgroup>{};
        QTest::newRow("TG at the very end") << "TS1 TG" << QList<LinkedTalkgroup>{};
    }

    void talkgroups()
    {
        QFETCH(QString, text);
        QFETCH(QList<LinkedTalkgroup>, linked);
        // Lists are compared element by element, so the order matters too: talkgroups are expected
        // in the order of the text, not sorted by slot.
        QCOMPARE(RepeaterValues::parseLinkedTalkgroups(text.toStdString()), linked);
    }
};

// A QCoreApplication is enough because no widgets are used, so these tests also run without a
// display.
QTEST_GUILESS_MAIN(TestChannelValues)
#include "tst_channel_values.moc"
