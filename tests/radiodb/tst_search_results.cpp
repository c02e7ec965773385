/*
 * Checks how database rows become card texts, badges, rewards and detail lines, without opening a
 * window. The badge, reward, tester and detail cases call the formatting functions directly with
 * hand-made values. The card and model cases first seed a fresh database through SearchFixtures
 * and run a real directory search. Special callsigns come from the default settings, so a change
 * to those defaults changes the expectations here.
 */
#include "platform/app_config.h"
#include "radiodb/entry_details.h"
#include "radiodb/search_result_card.h"
#include "radiodb/search_result_model.h"
#include "search_fixtures.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using SearchResultCard::Badge;

// Makes Badge known to QVariant, which is how the data tables hand their columns to the tests.
Q_DECLARE_METATYPE(Badge)

namespace {

SearchResultCard::SpecialCallsigns special()
{
    return SearchResultCard::SpecialCallsigns::from(AppConfig::defaults());
}

// Waits for the search to finish and returns its rows. The caller needs a live TestContext with
// filled tables, because the query goes to the shared DatabaseHelper.
RowSet search(const QString& directory, const QString& column, const QString& term)
{
    return settled(DatabaseHelper::instance().searchDirectory(directory, column, term)).result();
}

// Each card as "title | line | line…", in row order.
QStringList cards(const RowSet& rows)
{
    // The columns are looked up once per row set and then reused for each row.
    const SearchResultCard::Columns columns = SearchResultCard::columnsOf(rows);
    QStringList texts;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        // A row without a callsign gets the title "No Callsign" here, so the expected texts
        // contain that and not an empty string.
        const QString title = SearchResultCard::title(SearchResultCard::callsign(rows, columns, row));
        texts
            << (QStringList{title} + SearchResultCard::lines(rows, columns, row)).join(QStringLiteral(" | "));
    }
    return texts;
}

} // namespace

class TestSearchResults : public QObject {
    Q_OBJECT

private slots:
    // Callsigns are matched exactly: "PD9VNX" earns the medal but "pd9vnx" does not, and
    // "SM5VTR/P" is not taken for "SM5VTR". Whatever matches nothing gets the plain identity
    // badge, and so does an empty callsign.
    void badge_data()
    {
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<Badge>("badge");
        QTest::newRow("maker") << "PD9VNX" << Badge::AwardMedal;
        QTest::newRow("club") << "PI4VNX" << Badge::AwardMedal;
        QTest::newRow("tester") << "DO7VNX" << Badge::AwardMedal;
        QTest::newRow("abc1") << "abc1" << Badge::BlueCrown;
        QTest::newRow("abc2") << "abc2" << Badge::BlueCrown;
        QTest::newRow("abc3") << "abc3" << Badge::BrownCrown;
        QTest::newRow("one of the testers") << "SM5VTR" << Badge::AmberCrown;
        QTest::newRow("maker in other case") << "pd9vnx" << Badge::IdentityBadge;
        QTest::newRow("abc3 in other case") << "ABC3" << Badge::IdentityBadge;
        QTest::newRow("tester with a suffix") << "SM5VTR/P" << Badge::IdentityBadge;
        QTest::newRow("anyone") << "PD1ABC" << Badge::IdentityBadge;
        QTest::newRow("no callsign") << "" << Badge::IdentityBadge;
    }

    void badge()
    {
        QFETCH(QString, callsign);
        QFETCH(Badge, badge);
        QCOMPARE(SearchResultCard::badge(callsign, special()), badge);
    }

    // With the maker and club settings cleared, a plain comparison would find the empty callsign
    // of a row equal to the empty setting. Such a row would then wear a medal and hand out a
    // reward, so an empty callsign must match nothing.
    void emptySettingsMatchNoRowWithoutCallsign()
    {
        AppConfig config = AppConfig::defaults();
        config.makerCallsign.clear();
        config.clubCallsign.clear();
        const auto blank = SearchResultCard::SpecialCallsigns::from(config);
        QCOMPARE(SearchResultCard::badge(QString(), blank), Badge::IdentityBadge);
        QVERIFY(!SearchResultCard::rewardEgg(QString(), blank));
    }

    // The three callsigns with a medal each give their own egg, while the two crowns tried here
    // give none. An empty optional stands for no reward, and case matters as it does for badges.
    void rewardEgg_data()
    {
        using Egg = std::optional<Foxhunt::Egg>;
        QTest::addColumn<QString>("callsign");
        QTest::addColumn<Egg>("egg");
        QTest::newRow("maker") << "PD9VNX" << Egg(Foxhunt::Egg::Maker);
        QTest::newRow("club") << "PI4VNX" << Egg(Foxhunt::Egg::ClubRepeater);
        QTest::newRow("tester") << "DO7VNX" << Egg(Foxhunt::Egg::SundayNetOperator);
        QTest::newRow("brown crown") << "abc3" << Egg();
        QTest::newRow("one of the testers") << "SM5VTR" << Egg();
        QTest::newRow("club in other case") << "pi4vnx" << Egg();
    }

    void rewardEgg()
    {
        QFETCH(QString, callsign);
        QFETCH(std::optional<Foxhunt::Egg>, egg);
        QCOMPARE(SearchResultCard::rewardEgg(callsign, special()), egg);
    }

    void testersListIsTrimmedAndComplete()
    {
        AppConfig config = AppConfig::defaults();
        const QStringList shipped = SearchResultCard::testerCallsigns(config);
        QCOMPARE(shipped.size(), 20);
        // A set drops duplicates, so an equal size proves that the 20 callsigns all differ.
        QCOMPARE(QSet<QString>(shipped.cbegin(), shipped.cend()).size(), 20);
        // Splitting at the commas gives five pieces: " PA1AA ", " ", "PB2BB" and two empty ones.
        // Trimming and dropping the blanks leaves two callsigns.
        config.testerCallsigns = QStringLiteral(" PA1AA , ,PB2BB,,");
        QCOMPARE(SearchResultCard::testerCallsigns(config), (QStringList{"PA1AA", "PB2BB"}));
    }

    // Each row names a directory, a column and a term, and the cards expected for them in the form
    // that cards() writes.
    void cardsOfEachDirectory_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("radioid") << "radioid"
                                 << "callsign"
                                 << "PD1ABC" << QStringList{"PD1ABC | Radio ID: 2041001 | First Name: Jan"};
        // Found by first name, because a callsign search cannot reach a row whose callsign is
        // null.
        QTest::newRow("radioid without callsign")
            << "radioid"
            << "first_name"
            << "Nobody" << QStringList{"No Callsign | Radio ID: 2049999 | First Name: Nobody"};
        // A card prints a null field as the word "null", whereas the details leave such a field
        // out.
        QTest::newRow("hamvoip with null name")
            << "hamvoip"
            << "city"
            << "Zwolle" << QStringList{"PA3HV | Extension: 4711 | Name: null"};
        QTest::newRow("repeaters") << "repeaters"
                                   << "callsign"
                                   << "PI3UTR"
                                   << QStringList{"PI3UTR | Frequency: 439.1000 | Offset: -7.600"};
        // "lazy" searches all the tables. The term matches here without a star although it is just
        // the start of a callsign, and PI3UTR is listed because its trustee is PD1ABC. Each card
        // names the table its row came from.
        QTest::newRow("all tables: repeaters by trustee")
            << "lazy"
            << "callsign"
            << "pd1"
            << QStringList{"PD1ABC | Found in radioid database", "pd1abcd | Found in radioid database",
                           "PI3UTR | Found in rptrs database"};
    }

    void cardsOfEachDirectory()
    {
        QFETCH(QString, directory);
        QFETCH(QString, column);
        QFETCH(QString, term);
        QFETCH(QStringList, cards);
        TestContext context;
        SearchFixtures::fillAll(context);
        // The fetched column named cards hides the helper of the same name, hence the leading
        // "::".
        QCOMPARE(::cards(search(directory, column, term)), cards);
    }

    void modelServesTheRows()
    {
        TestContext context;
        SearchFixtures::fillAll(context);
        SearchResultModel model(special());
        // Attached before the first setRows, so the tester watches both changes of the model and
        // reports a broken model rule as a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        model.setRows(search(QStringLiteral("radioid"), QStringLiteral("callsign"), QStringLiteral("*")));
        QCOMPARE(reset.size(), 1);
        // The table holds seven rows. The one with a null callsign is not matched, even by "*".
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(model.lineCount(), 2);
        // value(0) gives an invalid index when nothing matches, so the next check fails cleanly
        // instead of reading past an empty list.
        const QModelIndex club =
            model.match(model.index(0), SearchResultModel::CallsignRole, "PI4VNX").value(0);
        QVERIFY(club.isValid());
        QCOMPARE(club.data(SearchResultModel::TitleRole).toString(), QStringLiteral("PI4VNX"));
        // The role delivers the badge as a plain integer, so it is cast back before the
        // comparison.
        QCOMPARE(Badge(club.data(SearchResultModel::BadgeRole).toInt()), Badge::AwardMedal);
        QCOMPARE(club.data(SearchResultModel::LinesRole).toStringList(),
                 (QStringList{"Radio ID: 2049002", "First Name: Club"}));

        // An empty row set must clear the earlier rows and not leave them standing.
        model.setRows(RowSet());
        QCOMPARE(model.rowCount(), 0);
    }

    // A QVariantMap sorts its keys, so the order written in these rows has no effect. The order of
    // the expected lines is the one that EntryDetails sets.
    void detailLines_data()
    {
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("lines");
        // The empty CITY and the null STATE give no line, and LAST_NAME is not among the fields
        // shown. The numeric id comes out as plain digits.
        QTest::newRow("radioid: number, empty and null fields, unshown columns")
            << QVariantMap{{"CALLSIGN", "DL2XYZ"},  {"CITY", ""},
                           {"COUNTRY", "Germany"},  {"FIRST_NAME", "Jürgen"},
                           {"LAST_NAME", "Müller"}, {"RADIO_ID", qint64(2621003)},
                           {"STATE", QVariant()}}
            << "DL2XYZ" << QStringList{"Radio ID: 2621003", "First Name: Jürgen", "Country: Germany"};
        QTest::newRow("all tables, repeater")
            << QVariantMap{{"TableName", "rptrs"}, {"callsign", "PI3UTR"}, {"trustee", "PD1ABC"}} << "PI3UTR"
            << QStringList{"Found in rptrs database", "Trustee: PD1ABC"};
        // A null trustee gives no line, so just the table's name remains.
        QTest::newRow("all tables, no callsign")
            << QVariantMap{{"TableName", "hamvoip"}, {"callsign", QVariant()}, {"trustee", QVariant()}}
            << "No Callsign" << QStringList{"Found in hamvoip database"};
        // The keys sort as callsign, city, color_code and so on, but the lines start with the
        // city, state and country and end with the network. Neither map_info nor lat is shown.
        QTest::newRow("repeater, every field in order")
            << QVariantMap{{"ts_linked", "TS1"},   {"offset", "-7.6"},     {"color_code", qint64(1)},
                           {"frequency", 439.1},   {"ipsc_network", "BM"}, {"trustee", "PD1ABC"},
                           {"country", "NL"},      {"state", "UT"},        {"city", "Utrecht"},
                           {"callsign", "PI3UTR"}, {"map_info", "x"},      {"lat", 52.1}}
            << "PI3UTR" << QStringList{"City: Utrecht",   "State: UT",        "Country: NL",
                                       "Trustee: PD1ABC", "Frequency: 439.1", "Offset: -7.6",
                                       "Color Code: 1",   "Timeslot: TS1",    "Network: BM"};
        // Column names are recognised whatever their case: "Callsign" here, "CALLSIGN" and
        // "callsign" in the rows above.
        QTest::newRow("hamvoip, mixed-case columns")
            << QVariantMap{{"Extension", "4711"},
                           {"Callsign", "PA3HV"},
                           {"Name", QVariant()},
                           {"City", "Zwolle"}}
            << "PA3HV" << QStringList{"Extension: 4711", "City: Zwolle"};
        // A missing callsign column is treated like a null callsign, and the title still has a
        // text.
        QTest::newRow("without a callsign column")
            << QVariantMap{{"name", "Space"}} << "No Callsign" << QStringList{"Name: Space"};
    }

    void detailLines()
    {
        QFETCH(QVariantMap, row);
        QFETCH(QString, title);
        QFETCH(QStringList, lines);
        QCOMPARE(EntryDetails::title(row), title);
        QCOMPARE(EntryDetails::lines(row), lines);
    }
};

// A QCoreApplication is enough, since nothing here creates a widget.
QTEST_GUILESS_MAIN(TestSearchResults)
#include "tst_search_results.moc"
