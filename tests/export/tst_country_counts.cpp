/*
 * Checks how stored country strings and their user counts become the list shown for countries:
 * letter case, merging of spellings, order, and the sort state that taps on the head produce. Rows
 * made by hand go straight into the functions; the tests that need the real query set up a
 * database under a TestContext, call getCountryCounts and hand its rows to the same merge. The
 * merge does no sorting, so its output keeps the order of the rows it was given.
 */
#include "export_fixtures.h"
#include "radiodb/country_counts.h"
#include "radiodb/radio_schema.h"

#include <QTest>
#include <SQLiteCpp/Database.h>

namespace {

using Counts = QList<CountryCount>;

// The store's answer: COUNTRY (a string, or an invalid QVariant for NULL) and user_count.
RowSet countRows(const QList<QVariantList>& rows)
{
    return rowSet({"COUNTRY", "user_count"}, rows);
}

QStringList names(const Counts& counts)
{
    QStringList result;
    for (const CountryCount& count : counts)
        result << count.country;
    return result;
}

// Neither sorted by name nor by count, so a sort that leaves the list as it is fails all four rows
// of sort_data. The counts differ from each other, which leaves no ties, and 9, 10 and 15 tell a
// numeric order from a text one, where 10 and 15 come before 9.
const Counts kMerged{{"Netherlands", 15}, {"Germany", 9},    {"Unknown", 3},
                     {"austria", 10},     {"\u00c5land", 1}, {"Zambia", 2}};

} // namespace

namespace QTest {
// QCOMPARE prints differing list entries through this. A specialization has to be declared before
// the first use that would instantiate the general template, hence its place above the test class.
template <> char* toString(const CountryCount& count)
{
    return QTest::toString(count.country + ": " + QString::number(count.userCount));
}
} // namespace QTest

class TestCountryCounts : public QObject {
    Q_OBJECT

private slots:
    // Together the rows fix the rule: a letter at the start or after a blank becomes upper case,
    // other letters become lower case, and the blanks themselves stay as many as they were.
    void titleCase_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("upper case") << "UNITED STATES"
                                    << "United States";
        QTest::newRow("short words too") << "BOSNIA AND HERZEGOVINA"
                                         << "Bosnia And Herzegovina";
        QTest::newRow("two blanks kept") << "NEW  ZEALAND"
                                         << "New  Zealand";
        QTest::newRow("leading and trailing blanks kept") << " chile "
                                                          << " Chile ";
        QTest::newRow("only the first letter upper") << "mcDONALD ISLANDS"
                                                     << "Mcdonald Islands";
        QTest::newRow("letters beyond ASCII") << "\u00c5LAND \u00celes c\u00d4te"
                                              << "\u00c5land \u00celes C\u00f4te";
        QTest::newRow("apostrophe and hyphen are inside a word") << "C\u00d4TE D'IVOIRE GUINEA-BISSAU"
                                                                 << "C\u00f4te D'ivoire Guinea-bissau";
        QTest::newRow("empty") << ""
                               << "";
    }

    void titleCase()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QCOMPARE(toTitleCase(stored), expected);
    }

    void merge_data()
    {
        QTest::addColumn<QList<QVariantList>>("stored");
        QTest::addColumn<Counts>("expected");
        QTest::newRow("case variants are one country")
            << QList<QVariantList>{{"NETHERLANDS", 10}, {"Netherlands", 5}} << Counts{{"Netherlands", 15}};
        // The NULL row comes first and so sets the place of Unknown; the later UNKNOWN adds 4 to
        // its 3 without moving it.
        QTest::newRow("NULL counts as Unknown, and merges with a stored Unknown")
            << QList<QVariantList>{{QVariant(), 3}, {"Germany", 2}, {"UNKNOWN", 4}}
            << Counts{{"Unknown", 7}, {"Germany", 2}};
        // Zambia gets 1 + 3 and Austria 2 + 4. A merge through a sorted map would put Austria
        // first.
        QTest::newRow("order in which names are first met")
            << QList<QVariantList>{{"Zambia", 1}, {"austria", 2}, {"ZAMBIA", 3}, {"Austria", 4}}
            << Counts{{"Zambia", 4}, {"Austria", 6}};
        QTest::newRow("double blanks are another name")
            << QList<QVariantList>{{"NEW ZEALAND", 2}, {"New  Zealand", 1}}
            << Counts{{"New Zealand", 2}, {"New  Zealand", 1}};
        QTest::newRow("empty name stays empty") << QList<QVariantList>{{"", 2}} << Counts{{"", 2}};
        QTest::newRow("no rows") << QList<QVariantList>{} << Counts{};
    }

    void merge()
    {
        QFETCH(QList<QVariantList>, stored);
        QFETCH(Counts, expected);
        QCOMPARE(mergeCountryCounts(countRows(stored)), expected);
    }

    void choicesKeepAChosenCountryWithoutUsers_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<Counts>("expected");
        const Counts table{{"Germany", 2}, {"Netherlands", 15}};
        QTest::newRow("nothing chosen") << QStringList{} << table;
        QTest::newRow("a listed country, in another spelling of the store")
            << QStringList{"Netherlands"} << table;
        // The missing country is appended with a count of 0 behind the table's entries, so the
        // choice stays visible; Germany is already listed and isn't added again.
        QTest::newRow("a country without users now")
            << QStringList{"Atlantis", "Germany"} << (table + Counts{{"Atlantis", 0}});
    }

    void choicesKeepAChosenCountryWithoutUsers()
    {
        QFETCH(QStringList, chosen);
        QFETCH(Counts, expected);
        // Netherlands is met first here, yet the expected table starts with Germany: the choices
        // come sorted by country. 10 + 5 gives the 15.
        const RowSet rows = countRows({{"NETHERLANDS", 10}, {"germany", 2}, {"Netherlands", 5}});
        QCOMPARE(countryChoices(rows, chosen), expected);
    }

    void mergesTheStoresCounts()
    {
        TestContext context;
        // In binary text order the groups are NULL, NETHERLANDS, Netherlands, bosnia and
        // herzegovina, netherlands. Netherlands is therefore met before Bosnia And Herzegovina,
        // and its last spelling joins the entry that is already there.
        seedRadioId(context,
                    {user(1, "A1", "", {}, "NETHERLANDS"), user(2, "A2", "", {}, "Netherlands"),
                     user(3, "A3", "", {}, "netherlands"), user(4, "A4", "", {}, QVariant()),
                     user(5, "A5", "", {}, "bosnia and herzegovina"), user(6, "A6", "", {}, QVariant())});
        const RowSet rows = settled(DatabaseHelper::instance().getCountryCounts()).result();
        // The query's groups come ascending by stored text, NULL first.
        QCOMPARE(mergeCountryCounts(rows),
                 (Counts{{"Unknown", 2}, {"Netherlands", 3}, {"Bosnia And Herzegovina", 1}}));
    }

    // A downloaded file brings its own schema: where RADIO_ID is no key, an id stored twice or
    // not at all still counts as the distinct ids it is.
    void countsDistinctIdsWhereTheIdIsNoKey()
    {
        TestContext context;
        {
            // The inner scope closes this connection before the program's own query reads the
            // file.
            SQLite::Database db(DatabaseHelper::instance().databasePath().toStdString(),
                                SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            db.exec("CREATE TABLE radioid (CALLSIGN TEXT, CITY TEXT, COUNTRY TEXT, FIRST_NAME TEXT, "
                    "LAST_NAME TEXT, RADIO_ID INTEGER, STATE TEXT)");
            // Peru has the ids 1, 1, 2 and NULL. Counting rows would give 4 and counting non-NULL
            // ids 3; the distinct ids are 1 and 2.
            db.exec("INSERT INTO radioid (RADIO_ID, COUNTRY) VALUES (1, 'Peru'), (1, 'Peru'), (2, 'Peru'), "
                    "(NULL, 'Peru'), (3, 'Chile')");
            db.exec("PRAGMA user_version = " + std::to_string(RadioSchema::kSchemaVersion));
        }
        QCOMPARE(mergeCountryCounts(settled(DatabaseHelper::instance().getCountryCounts()).result()),
                 (Counts{{"Chile", 1}, {"Peru", 2}}));
    }

    void emptyTableGivesNoRows()
    {
        // Nothing is seeded: no rows have to give an empty list, not an Unknown with 0.
        TestContext context;
        QCOMPARE(mergeCountryCounts(settled(DatabaseHelper::instance().getCountryCounts()).result()),
                 Counts{});
    }

    void sort_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("expected");
        const int country = int(CountrySortColumn::Country);
        const int users = int(CountrySortColumn::UserCount);
        // By code unit: upper case before lower case, letters beyond ASCII last.
        QTest::newRow("country ascending")
            << country << true
            << QStringList{"Germany", "Netherlands", "Unknown", "Zambia", "austria", "\u00c5land"};
        QTest::newRow("country descending")
            << country << false
            << QStringList{"\u00c5land", "austria", "Zambia", "Unknown", "Netherlands", "Germany"};
        // Numerically: 9 before 10 and 15.
        QTest::newRow("users ascending")
            << users << true
            << QStringList{"\u00c5land", "Zambia", "Unknown", "Germany", "austria", "Netherlands"};
        QTest::newRow("users descending")
            << users << false
            << QStringList{"Netherlands", "austria", "Germany", "Unknown", "Zambia", "\u00c5land"};
    }

    void sort()
    {
        QFETCH(int, column);
        QFETCH(bool, ascending);
        QFETCH(QStringList, expected);
        const Counts sorted = sortCountryCounts(kMerged, {CountrySortColumn(column), ascending});
        QCOMPARE(names(sorted), expected);
        // Sorting moves entries, it never changes them.
        for (const CountryCount& count : kMerged)
            QVERIFY(sorted.contains(count));
    }

    // The rule behind the rows: a tap on the current column turns its direction round, a tap on
    // another column selects that one ascending.
    void headTaps_data()
    {
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("ascending");
        const int country = int(CountrySortColumn::Country);
        const int users = int(CountrySortColumn::UserCount);
        QTest::newRow("untouched: country ascending") << QList<int>{} << country << true;
        QTest::newRow("first tap on Country: descending") << QList<int>{country} << country << false;
        QTest::newRow("second tap on Country: ascending") << QList<int>{country, country} << country << true;
        QTest::newRow("first tap on Users: ascending") << QList<int>{users} << users << true;
        QTest::newRow("second tap on Users: descending") << QList<int>{users, users} << users << false;
        QTest::newRow("back to Country: ascending") << QList<int>{users, users, country} << country << true;
    }

    void headTaps()
    {
        QFETCH(QList<int>, taps);
        QFETCH(int, column);
        QFETCH(bool, ascending);
        // A default CountrySort is Country ascending, which is why one tap on Country already
        // gives descending.
        CountrySort sort;
        for (const int tap : taps)
            sort = sort.toggled(CountrySortColumn(tap));
        QCOMPARE(sort, (CountrySort{CountrySortColumn(column), ascending}));
    }

    void sortKeys()
    {
        CountrySortColumn column = CountrySortColumn::Country;
        QVERIFY(countrySortColumnFromKey("user_count", &column));
        QCOMPARE(column, CountrySortColumn::UserCount);
        QVERIFY(countrySortColumnFromKey("COUNTRY", &column));
        QCOMPARE(column, CountrySortColumn::Country);
        // Text that merely contains a known name is refused, reported by false.
        QVERIFY(!countrySortColumnFromKey("country; DROP TABLE radioid", &column));
    }
};

QTEST_GUILESS_MAIN(TestCountryCounts)
#include "tst_country_counts.moc"
