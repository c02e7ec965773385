/*
 * Follows a choice of users through its whole life: typed text parsed into an ExportFilter, the
 * filter stored and summarised, turned into SQL clauses, and used to count and to export. The
 * selection tests seed a table, export it as Pi-Star, whose lines begin with the id, and read the
 * ids back, which checks who is chosen and in what order at once. Several tests compare two ways
 * to one answer: the count with the file, the country table with the filter, the id ranges with a
 * plain sort.
 */
#include "export_fixtures.h"
#include "platform/preference_keys.h"
#include "platform/preferences.h"
#include "radiodb/country_counts.h"
#include "radiodb/export_filter.h"
#include "radiodb/export_filter_sql.h"
#include "radiodb/export_selection.h"
#include "radiodb/radio_contact_export.h"

#include <QTest>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <cmath>
#include <limits>

namespace {

const ContactExport& exportNamed(const QString& name)
{
    const ContactExport* found = findContactExport(name);
    if (!found)
        qFatal("no export named %s", qPrintable(name));
    return *found;
}

// Dutch users stored in three spellings, a German one, one without a country, one whose stored
// country reads "unknown" (the table counts it under Unknown too), a country with a quote, and
// ids of different lengths sharing leading digits.
QJsonArray mixedUsers()
{
    // The ids are out of order here, so the order in a file comes from the export. By country
    // there are five users under Netherlands, two under Germany, two under Unknown and one more.
    return {user(2041003, "PD3C", "Cor", "Delft", "NETHERLANDS"),
            user(2041001, "PD1A", "Ann", "Utrecht", "Netherlands"),
            user(204, "PA0S", "Short", "Ede", "netherlands"),
            user(2042001, "PD2X", "Xan", "Gouda", "Netherlands"),
            user(2621001, "DL1A", "Uwe", "Bonn", "Germany"),
            user(2620002, "DL2B", "Bea", "Ulm", "GERMANY"),
            user(3100001, "K1AA", "Al", "Boston", QVariant()),
            user(3100002, "K1BB", "Bo", "Salem", "unknown"),
            user(6120001, "TU1A", "Ali", "Abidjan", "C\u00f4te d'Ivoire"),
            user(20410, "PA1Z", "Zed", "Breda", "Netherlands")};
}

// The RADIO_ID values of a Pi-Star file, line by line in the order written.
QList<qint64> idsOf(const QByteArray& file)
{
    QList<qint64> ids;
    // Splitting an empty array gives one empty piece, which would read as the id 0.
    if (file.isEmpty())
        return ids;
    for (const QByteArray& line : file.split('\n'))
        ids << line.left(line.indexOf('\t')).toLongLong();
    return ids;
}

ExportFilter countries(const QStringList& names)
{
    ExportFilter filter;
    filter.countries = names;
    return filter;
}

ExportFilter prefixes(const QStringList& values)
{
    ExportFilter filter;
    filter.prefixes = values;
    return filter;
}

ExportFilter nearest(const QString& id, std::optional<qint64> max = std::nullopt)
{
    // The order needs both the switch and the id; an id on its own narrows nothing. Without max
    // there is no cap.
    ExportFilter filter;
    filter.nearestFirst = true;
    filter.nearId = id;
    filter.maxEntries = max;
    return filter;
}

ExportFilter capped(qint64 max)
{
    ExportFilter filter;
    filter.maxEntries = max;
    return filter;
}

} // namespace

// addColumn and QFETCH pass values as metatypes. The macro specializes a template of the global
// namespace and therefore stands outside the unnamed one, ahead of the first use.
Q_DECLARE_METATYPE(ExportFilter)
Q_DECLARE_METATYPE(std::optional<qint64>)

class TestExportFilter : public QObject {
    Q_OBJECT

    QByteArray exportBytes(TestContext& context, const QString& name, const ExportFilter& filter)
    {
        const ContactExport& contactExport = exportNamed(name);
        const ContactExportResult result =
            settled(exportContactList(DatabaseHelper::instance(), contactExport,
                                      context.documentPath(contactExport.fileName), filter))
                .result();
        // With no rows the path isn't read, and an empty array stands for nobody selected; idsOf
        // turns that into an empty list.
        return result.rows == 0 ? QByteArray() : readFile(result.path);
    }

private slots:
    // Each case names the users it must select, in the order the file must list them.
    void selectsTheChosenUsers_data()
    {
        QTest::addColumn<ExportFilter>("filter");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("no filter: every user by id")
            << ExportFilter() << QList<qint64>{204,     20410,   2041001, 2041003, 2042001,
                                               2620002, 2621001, 3100001, 3100002, 6120001};
        QTest::newRow("one country, stored in three cases")
            << countries({"Netherlands"}) << QList<qint64>{204, 20410, 2041001, 2041003, 2042001};
        QTest::newRow("two countries differing in case from the stored")
            << countries({"Germany", "Netherlands"})
            << QList<qint64>{204, 20410, 2041001, 2041003, 2042001, 2620002, 2621001};
        // Unknown is the shown name of NULL, so the filter has to look for NULL as well as for the
        // stored text in another case.
        QTest::newRow("Unknown: without a country and stored as unknown")
            << countries({"Unknown"}) << QList<qint64>{3100001, 3100002};
        // The quote must survive as data, and the table's D'ivoire must find the stored d'Ivoire.
        QTest::newRow("a country with a quote")
            << countries({"C\u00f4te D'ivoire"}) << QList<qint64>{6120001};
        QTest::newRow("a name in another case is the same country")
            << countries({"nETHERLANDS"}) << QList<qint64>{204, 20410, 2041001, 2041003, 2042001};
        // A prefix is compared with the leading digits of an id: 20410, 2041001 and 2041003 start
        // with 2041, while 204 is shorter than the prefix and stays out.
        QTest::newRow("one prefix matches ids of every length")
            << prefixes({"2041"}) << QList<qint64>{20410, 2041001, 2041003};
        QTest::newRow("two prefixes")
            << prefixes({"204", "2620"}) << QList<qint64>{204, 20410, 2041001, 2041003, 2042001, 2620002};
        QTest::newRow("prefixes holding one another")
            << prefixes({"2041", "20", "204"}) << QList<qint64>{204, 20410, 2041001, 2041003, 2042001};
        QTest::newRow("prefix of no id") << prefixes({"0", "05"}) << QList<qint64>{};
        // The prefixes decide who is in, the nearness who comes first: 2621001 shares four leading
        // digits with 2621999, 2620002 three, and the ids under 204 one, which leaves them in id
        // order.
        QTest::newRow("nearest first within prefixes")
            << ExportFilter{{}, {"262", "204"}, true, "2621999", {}}
            << QList<qint64>{2621001, 2620002, 204, 20410, 2041001, 2041003, 2042001};
        QTest::newRow("prefix and country together")
            << ExportFilter{{"Germany"}, {"262"}, false, {}, {}} << QList<qint64>{2620002, 2621001};
        // Shared leading digits with 2041003: seven for itself, six for 2041001, five for 20410,
        // three for 204 and 2042001, one for the German ids, none for the rest. Equal nearness
        // falls back to the id.
        QTest::newRow("nearest first, then by id")
            << nearest("2041003") << QList<qint64>{2041003, 2041001, 20410,   204,     2042001,
                                                   2620002, 2621001, 3100001, 3100002, 6120001};
        QTest::newRow("nearest to a short id")
            << nearest("20") << QList<qint64>{204,     20410,   2041001, 2041003, 2042001,
                                              2620002, 2621001, 3100001, 3100002, 6120001};
        // The cap cuts after the ordering. Cutting first would keep the lowest ids, 204, 20410 and
        // 2041001.
        QTest::newRow("nearest with a cap keeps the nearest")
            << nearest("2621999", 3) << QList<qint64>{2621001, 2620002, 204};
        QTest::newRow("cap below the match count") << capped(3) << QList<qint64>{204, 20410, 2041001};
        QTest::newRow("cap above the match count")
            << ExportFilter{{"Germany"}, {}, false, {}, 50} << QList<qint64>{2620002, 2621001};
    }

    void selectsTheChosenUsers()
    {
        QFETCH(ExportFilter, filter);
        QFETCH(QList<qint64>, ids);
        TestContext context;
        seedRadioId(context, mixedUsers());
        QCOMPARE(idsOf(exportBytes(context, "Pi-Star", filter)), ids);
        // The dialog's count runs the same clauses.
        QCOMPARE(settled(DatabaseHelper::instance().countRadioIdSelection(filter)).result().users,
                 qint64(ids.size()));

        // A downloaded file whose ids are no rowid: the same users from the statement's own order.
        {
            SQLite::Database db(DatabaseHelper::instance().databasePath().toStdString(),
                                SQLite::OPEN_READWRITE);
            // CREATE TABLE AS copies columns and rows but no keys, so RADIO_ID stops being a name
            // for the rowid. Order and prefix search must not depend on that.
            db.exec("CREATE TABLE plain AS SELECT * FROM radioid; DROP TABLE radioid; "
                    "ALTER TABLE plain RENAME TO radioid");
        }
        QCOMPARE(idsOf(exportBytes(context, "Pi-Star", filter)), ids);
    }

    // A country chosen in the filter selects exactly the users the per-country table counts
    // under that name.
    void countrySelectionMatchesTheCountryTable()
    {
        TestContext context;
        seedRadioId(context, mixedUsers());
        const QList<CountryCount> table =
            mergeCountryCounts(settled(DatabaseHelper::instance().getCountryCounts()).result());
        // mixedUsers gives four names. Without this check an empty table would let the loop below
        // pass with nothing compared.
        QVERIFY(table.size() >= 4);
        for (const CountryCount& row : table) {
            // The table's names are title-cased, so each has to find its way back to the stored
            // spellings: Netherlands to the five users in three cases, Unknown to the NULL and the
            // stored unknown.
            QCOMPARE(settled(DatabaseHelper::instance().countRadioIdSelection(countries({row.country})))
                         .result()
                         .users,
                     row.userCount);
        }
    }

    // With no filter, and with one that selects everyone in id order, every file is the bytes of
    // the whole-file export.
    void unfilteredFilesAreTheWholeFileExport_data()
    {
        QTest::addColumn<QString>("exportName");
        for (const ContactExport& contactExport : contactExports())
            QTest::newRow(qPrintable(contactExport.name)) << contactExport.name;
    }

    void unfilteredFilesAreTheWholeFileExport()
    {
        QFETCH(QString, exportName);
        TestContext context;
        seedRadioId(context, awkwardUsers());
        const ContactExport& contactExport = exportNamed(exportName);
        const QByteArray whole = readFile(settled(exportContactList(DatabaseHelper::instance(), contactExport,
                                                                    context.documentPath("whole")))
                                              .result()
                                              .path);
        QVERIFY(!whole.isEmpty());
        QCOMPARE(exportBytes(context, exportName, ExportFilter()), whole);
        QCOMPARE(exportBytes(context, exportName, capped(1000)), whole);
    }

    // The Anytone numbers count the rows as written, whatever order the filter gives them.
    void anytoneNumbersFollowTheWrittenOrder()
    {
        TestContext context;
        seedRadioId(context, mixedUsers());
        // Nearest to 2621001: itself with seven digits, 2620002 with three, then 204 and 20410
        // with one each, in id order. The cap of 4 stops there, and the head line makes five
        // lines.
        const QList<QByteArray> lines = exportBytes(context, "Anytone", nearest("2621001", 4)).split('\n');
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines[1].startsWith("1,2621001,"));
        QVERIFY(lines[2].startsWith("2,2620002,"));
        QVERIFY(lines[3].startsWith("3,204,"));
        QVERIFY(lines[4].startsWith("4,20410,"));
    }

    // The nearness order is read as id ranges: they must cover every id exactly once.
    void nearnessRangesCoverEveryIdOnce_data()
    {
        QTest::addColumn<QString>("nearId");
        for (const char* id : {"1", "9", "204", "2041234", "3100001", "4294967295", "1000000000"})
            QTest::newRow(id) << QString::fromLatin1(id);
    }

    void nearnessRangesCoverEveryIdOnce()
    {
        QFETCH(QString, nearId);
        // Ids that share a prefix form one range for each length: for 20 these are 20, 200 to 209,
        // 2000 to 2099 and so on. The check below compares neighbours, so the ranges are first
        // sorted by where they start.
        QList<IdRange> ranges = nearnessRanges(nearId);
        std::sort(ranges.begin(), ranges.end(),
                  [](const IdRange& a, const IdRange& b) { return a.first < b.first; });
        QCOMPARE(ranges.first().first, std::numeric_limits<qint64>::min());
        QCOMPARE(ranges.last().last, std::numeric_limits<qint64>::max());
        // first and last both belong to a range, so the next one has to start exactly one higher:
        // less is an id read twice, more is an id lost.
        for (qsizetype i = 1; i < ranges.size(); ++i)
            QCOMPARE(ranges[i].first, ranges[i - 1].last + 1);
    }

    // Read range by range, the nearness order is the one the sort by shared leading digits gives.
    void nearnessByRangesMatchesTheSort_data()
    {
        QTest::addColumn<QString>("nearId");
        QTest::addColumn<std::optional<qint64>>("max");
        QTest::newRow("seven digits") << "2041234" << std::optional<qint64>();
        QTest::newRow("seven digits, capped") << "2041234" << std::optional<qint64>(37);
        QTest::newRow("short") << "20" << std::optional<qint64>();
        QTest::newRow("not in the table") << "9999999" << std::optional<qint64>();
        QTest::newRow("an id of the table") << "2620418" << std::optional<qint64>();
    }

    void nearnessByRangesMatchesTheSort()
    {
        QFETCH(QString, nearId);
        QFETCH(std::optional<qint64>, max);
        TestContext context;
        QJsonArray users;
        // Ids of one to nine digits sharing more or fewer leading digits with each other.
        qint64 id = 1;
        for (int i = 0; i < 400; ++i) {
            // A fixed recurrence gives the same ids in every run. The first is 112648, the second
            // 892164241; the product stays far below the limit of qint64, as id is under a
            // billion.
            id = (id * 7919 + 104729) % 999999937;
            // Cuts off 0 to 8 digits in turn: the second value, 892164241, is stored as 89216424.
            const qint64 stored = id / qint64(std::pow(10, i % 9));
            users.append(user(stored == 0 ? i + 1 : stored, QStringLiteral("C%1").arg(i), "N"));
        }
        // Adds ids close to the ones asked for, since the computed ones may share few digits with
        // them: 2041230 and 204123 share six with 2041234, 2041 shares four.
        for (const qint64 near : {2041234, 2041230, 204123, 2041, 2620418, 262, 2})
            users.append(user(near, "NEAR", "N"));
        seedRadioId(context, users);

        ExportFilter filter = nearest(nearId, max);
        // The yardstick: the same filter as one statement with an ORDER BY, run here directly and
        // compared with what the export writes. No countries are chosen, so the second argument
        // stays empty.
        const ExportFilterSql sorted = exportFilterSql(filter, {});
        SQLite::Database db(DatabaseHelper::instance().databasePath().toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement statement(
            db, QString("SELECT RADIO_ID FROM radioid" + sorted.where + sorted.orderBy + sorted.limit)
                    .toStdString());
        // Placeholders count from 1, the list from 0. Integers are bound as integers, because
        // SQLite takes a number and a text for different kinds of value and sorts any number
        // before any text.
        for (int i = 0; i < sorted.values.size(); ++i) {
            if (sorted.values[i].typeId() == QMetaType::LongLong)
                statement.bind(i + 1, static_cast<int64_t>(sorted.values[i].toLongLong()));
            else
                statement.bind(i + 1, sorted.values[i].toString().toStdString());
        }
        QList<qint64> expected;
        while (statement.executeStep())
            expected << statement.getColumn(0).getInt64();
        // Guards against comparing next to nothing. The capped case yields 37 at most, so its cap
        // must stay above this 30.
        QVERIFY(expected.size() > 30);
        QCOMPARE(idsOf(exportBytes(context, "Pi-Star", filter)), expected);
    }

    // The text of the clauses depends on how many values there are, never on what they are.
    void valuesNeverBecomeSqlText()
    {
        // The two filters fill the same members but with values of different content and length.
        // The second arguments differ as well, with one spelling against two and the flag turned
        // over, and still the texts have to match: such values must travel as bound values.
        const ExportFilter hostile{{"x') OR 1=1 --"}, {"1"}, true, "1", 5};
        const ExportFilter plain{{"Germany"}, {"2620"}, true, "2621001", 100};
        const ExportFilterSql hostileSql = exportFilterSql(hostile, {{"x') OR 1=1 --"}, false});
        const ExportFilterSql plainSql = exportFilterSql(plain, {{"Germany", "GERMANY"}, true});
        QCOMPARE(hostileSql.where, plainSql.where);
        QCOMPARE(hostileSql.orderBy, plainSql.orderBy);
        QCOMPARE(hostileSql.limit, plainSql.limit);
        QVERIFY(!plainSql.where.contains("Germany"));
        QVERIFY(!plainSql.orderBy.contains("2621001"));
    }

    void parsesTheInput_data()
    {
        // The first four columns are the input as entered, the last two the outcome; an empty
        // problem means that the input is accepted.
        QTest::addColumn<QString>("prefixes");
        QTest::addColumn<bool>("nearestFirst");
        QTest::addColumn<QString>("nearId");
        QTest::addColumn<QString>("maxEntries");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QStringList>("parsedPrefixes");
        QTest::newRow("nothing") << "" << false << ""
                                 << ""
                                 << "" << QStringList();
        // Commas, blanks and semicolons separate. The second 204 is dropped and the order of first
        // mention kept; 262 stays beside 2620 although it takes that in.
        QTest::newRow("prefixes by commas and blanks, repeats once")
            << " 204, 2620 204;262 " << false << ""
            << ""
            << "" << QStringList{"204", "2620", "262"};
        // One bad piece refuses the whole input, even with the good 204 before it, and the message
        // quotes that piece.
        QTest::newRow("letter in a prefix")
            << "204, 26a" << false << ""
            << ""
            << "\"26a\" is not an ID prefix: use digits only, such as 204 or 2620." << QStringList();
        QTest::newRow("wildcard in a prefix")
            << "20*" << false << ""
            << ""
            << "\"20*\" is not an ID prefix: use digits only, such as 204 or 2620." << QStringList();
        QTest::newRow("prefix longer than any id")
            << "204, 12345678901234567890" << false << ""
            << ""
            << "\"12345678901234567890\" is not an ID prefix: a DMR ID has at most 10 digits."
            << QStringList();
        QTest::newRow("nearest without an id")
            << "" << true << " "
            << ""
            << "Enter your DMR ID to put the nearest users first." << QStringList();
        QTest::newRow("id with a letter")
            << "" << true << "204x"
            << ""
            << "\"204x\" is not a DMR ID: use its digits only, such as 2041234." << QStringList();
        QTest::newRow("id of zeros") << "" << true << "000"
                                     << ""
                                     << "\"000\" is not a DMR ID: use its digits only, such as 2041234."
                                     << QStringList();
        QTest::newRow("id too long")
            << "" << true << "12345678901"
            << ""
            << "\"12345678901\" is not a DMR ID: use its digits only, such as 2041234." << QStringList();
        QTest::newRow("remembered id while the order is off") << "" << false << "2041234"
                                                              << ""
                                                              << "" << QStringList();
        const QString badMax = "The most users must be a whole number above 0, or empty for no limit.";
        QTest::newRow("cap 0") << "" << false << ""
                               << "0" << badMax << QStringList();
        QTest::newRow("cap negative") << "" << false << ""
                                      << "-5" << badMax << QStringList();
        QTest::newRow("cap not a number") << "" << false << ""
                                          << "ten" << badMax << QStringList();
        QTest::newRow("cap 1") << "" << false << ""
                               << " 1 "
                               << "" << QStringList();
    }

    void parsesTheInput()
    {
        QFETCH(QString, prefixes);
        QFETCH(bool, nearestFirst);
        QFETCH(QString, nearId);
        QFETCH(QString, maxEntries);
        QFETCH(QString, problem);
        QFETCH(QStringList, parsedPrefixes);
        const ParsedExportFilter parsed = parseExportFilter({{}, prefixes, nearestFirst, nearId, maxEntries});
        QCOMPARE(parsed.problem, problem);
        if (problem.isEmpty())
            QCOMPARE(parsed.filter.prefixes, parsedPrefixes);
    }

    void summarisesTheChoice_data()
    {
        QTest::addColumn<ExportFilter>("filter");
        QTest::addColumn<QString>("summary");
        ExportFilter onlyId;
        onlyId.nearId = "2041234";
        QTest::newRow("none") << ExportFilter() << "All users";
        QTest::newRow("an id alone narrows nothing") << onlyId << "All users";
        // Three countries are named and the rest counted, so four give "and 1 more". Prefixes end
        // in an ellipsis, and semicolons part the criteria.
        QTest::newRow("everything") << ExportFilter{{"Netherlands", "Germany", "Belgium", "France"},
                                                    {"204", "2620"},
                                                    true,
                                                    "2041234",
                                                    10000}
                                    << "Netherlands, Germany, Belgium and 1 more; IDs 204…, 2620…; nearest "
                                       "to 2041234 first; at most 10000";
    }

    void summarisesTheChoice()
    {
        QFETCH(ExportFilter, filter);
        QFETCH(QString, summary);
        QCOMPARE(exportFilterSummary(filter), summary);
    }

    void remembersTheChoice()
    {
        TestContext context;
        Preferences& preferences = context.preferences();
        // Nothing saved yet gives the default filter, so the caller needs no special case for the
        // first use.
        QCOMPARE(loadExportFilter(preferences), ExportFilter());
        // All five members differ from their defaults, so one lost on the way through the
        // preferences would show.
        const ExportFilter choice{{"Netherlands", "C\u00f4te D'ivoire"}, {"204"}, true, "2041234", 250};
        saveExportFilter(preferences, choice);
        QCOMPARE(loadExportFilter(preferences), choice);
        // A value edited by hand into what the dialog refuses is no filter at all.
        preferences.setString(PreferenceKeys::contactExportFilter(),
                              R"({"prefixes":["20%"],"maxEntries":"-1"})");
        QCOMPARE(loadExportFilter(preferences), ExportFilter());
        preferences.setString(PreferenceKeys::contactExportFilter(), "not json");
        QCOMPARE(loadExportFilter(preferences), ExportFilter());
        // The key still holds the broken text. Saving a default filter removes it rather than
        // storing an empty filter.
        saveExportFilter(preferences, ExportFilter());
        QVERIFY(!preferences.contains(PreferenceKeys::contactExportFilter()));
    }

    // Values without quotes make the estimate exact: it counts every separator and line end.
    void estimatesTheFileSizes()
    {
        TestContext context;
        QJsonArray plainUsers = mixedUsers();
        // Drops 20410 and the user from Côte d'Ivoire, the one value outside ASCII, whose ô takes
        // two bytes in UTF-8. Eight users remain.
        while (plainUsers.size() > 8)
            plainUsers.removeLast();
        seedRadioId(context, plainUsers);
        const ExportSelection selection =
            settled(DatabaseHelper::instance().countRadioIdSelection(ExportFilter())).result();
        QCOMPARE(selection.users, 8);
        for (const ContactExport& contactExport : contactExports())
            QCOMPARE(approximateExportBytes(selection, contactExport),
                     qint64(exportBytes(context, contactExport.name, ExportFilter()).size()));
        // Nobody selected means an estimate of 0, so not even a head line is counted.
        QCOMPARE(approximateExportBytes({}, exportNamed("All")), 0);
    }
};

QTEST_GUILESS_MAIN(TestExportFilter)
#include "tst_export_filter.moc"
