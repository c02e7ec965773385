// The catalogue of the radio database's tables, and the lists the rest of the app builds from it.
#include "info/database_counts.h"
#include "radiodb/database_download.h"
#include "radiodb/radio_schema.h"
#include "radiodb/table_catalogue.h"

#include <QSet>
#include <QTest>
#include <algorithm>

// Checks the table catalogue against literal expected values, and against the lists built
// elsewhere: the schema's table names, the update order, the count cards and the search
// directories. entries() runs once for each row that entries_data() adds, while the other slots
// take no rows and compare whole lists. The slots share no state, so each can run alone. TableId
// is declared as a metatype here because Qt Test stores the values of a row by their metatype.
Q_DECLARE_METATYPE(TableId)

namespace {

// Keeps the order of the tables, so a comparison with the result checks order as well as content.
QStringList namesOf(const QList<CatalogueTable>& tables)
{
    QStringList names;
    for (const CatalogueTable& table : tables)
        names << table.name;
    return names;
}

// Whether the positions are 0 … count-1, each once.
bool isPermutation(QList<int> positions)
{
    // The list is a copy, so sorting leaves the caller's order alone. Once sorted, a permutation
    // holds i at index i: {2, 0, 1} becomes {0, 1, 2} and passes, while {0, 2, 2} fails at index
    // 1. An empty list passes.
    std::sort(positions.begin(), positions.end());
    for (qsizetype i = 0; i < positions.size(); ++i) {
        if (positions.at(i) != i)
            return false;
    }
    return true;
}

} // namespace

class TestTableCatalogue : public QObject {
    Q_OBJECT

private slots:
    void entries_data()
    {
        // Each row below must stream its values in the order of these columns and with their
        // types; entries() then fetches them by column name.
        QTest::addColumn<TableId>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("updateLabel");
        QTest::addColumn<QString>("clearLabel");
        QTest::addColumn<QString>("keyColumn");
        QTest::addColumn<bool>("appOwned");
        QTest::newRow("radioid") << TableId::RadioId << "radioid"
                                 << "radioid"
                                 << "RadioID"
                                 << "RadioID"
                                 << "RADIO_ID" << true;
        QTest::newRow("hamvoip") << TableId::HamVoip << "hamvoip"
                                 << "hamvoip"
                                 << "Hamvoip"
                                 << "Hamvoip"
                                 << "Extension" << true;
        QTest::newRow("dapnet") << TableId::Dapnet << "dapnet"
                                << "dapnet"
                                << "Dapnet"
                                << "Dapnet"
                                << "callsign" << true;
        // The one row whose key differs from its name, so only here would a mix-up of the two
        // show.
        QTest::newRow("rptrs") << TableId::Repeaters << "rptrs"
                               << "repeaters"
                               << "Repeaters"
                               << "Repeaters"
                               << "id" << true;
        QTest::newRow("nxdn") << TableId::Nxdn << "nxdn"
                              << "nxdn"
                              << "NXDN"
                              << "NXDN"
                              << "RADIO_ID" << true;
        // The two labels differ only in case, and the comparison is case-sensitive.
        QTest::newRow("radioidmaps") << TableId::RadioIdMaps << "radioidmaps"
                                     << "radioidmaps"
                                     << "MAPS"
                                     << "Maps"
                                     << "locator" << true;
        QTest::newRow("hackerspaces") << TableId::Hackerspaces << "hackerspaces"
                                      << "hackerspaces"
                                      << "Hackerspaces"
                                      << "Hackerspaces"
                                      << "id" << true;
        // With appOwned false, entries() expects no columns, a negative update position and a
        // table that is readable but not writable.
        QTest::newRow("repeaterbookmaps") << TableId::RepeaterbookMaps << "repeaterbookmaps"
                                          << "repeaterbookmaps"
                                          << ""
                                          << ""
                                          << "" << false;
    }

    void entries()
    {
        QFETCH(TableId, id);
        QFETCH(QString, name);
        QFETCH(QString, key);
        QFETCH(QString, updateLabel);
        QFETCH(QString, clearLabel);
        QFETCH(QString, keyColumn);
        QFETCH(bool, appOwned);
        const CatalogueTable& table = TableCatalogue::table(id);
        QCOMPARE(table.name, name);
        QCOMPARE(table.key, key);
        QCOMPARE(table.updateLabel, updateLabel);
        QCOMPARE(table.clearLabel, clearLabel);
        QCOMPARE(table.keyColumn(), keyColumn);
        QCOMPARE(table.appOwned, appOwned);
        // Only the tables the app creates have columns, and only those are updated.
        QCOMPARE(!table.columns.isEmpty(), appOwned);
        QCOMPARE(table.updateAllPosition >= 0, appOwned);
        QCOMPARE(RadioSchema::isWritableTable(name), appOwned);
        QVERIFY(RadioSchema::isReadableTable(name));
    }

    void namesAndKeysAreUnique()
    {
        // A set drops duplicates, so a repeated name or key leaves it smaller than the catalogue.
        // The search directory test relies on unique keys, as it takes the first match.
        QSet<QString> names;
        QSet<QString> keys;
        for (const CatalogueTable& table : TableCatalogue::all()) {
            names.insert(table.name);
            keys.insert(table.key);
        }
        QCOMPARE(names.size(), TableCatalogue::all().size());
        QCOMPARE(keys.size(), TableCatalogue::all().size());
    }

    // The created (and cleared) tables, "update all" and the count cards all list the catalogue's
    // tables, each once.
    void listsComeFromTheCatalogue()
    {
        const QStringList owned = namesOf(TableCatalogue::appTables());
        // Compares order too: the schema must list the tables as appTables() does.
        QCOMPARE(RadioSchema::tableNames(), owned);

        QList<int> updatePositions;
        for (const CatalogueTable& table : TableCatalogue::appTables())
            updatePositions << table.updateAllPosition;
        QVERIFY(isPermutation(updatePositions));
        QStringList updated = DatabaseDownload::updateAllOrder();
        QCOMPARE(updated, (QStringList{"dapnet", "hamvoip", "radioidmaps", "nxdn", "rptrs", "radioid",
                                       "hackerspaces"}));
        // Update order and catalogue order may differ, so both are sorted before comparing.
        // Sorting keeps duplicates, so a table missing or listed twice still fails.
        std::sort(updated.begin(), updated.end());
        QStringList sortedOwned = owned;
        std::sort(sortedOwned.begin(), sortedOwned.end());
        QCOMPARE(updated, sortedOwned);

        QList<int> cardPositions;
        for (const CatalogueTable& table : TableCatalogue::all())
            cardPositions << table.card.position;
        QVERIFY(isPermutation(cardPositions));
        const QList<CatalogueTable> cards = TableCatalogue::countCardOrder();
        const QList<QPair<QString, QString>>& counted = TableCounts::countedTables();
        // A failed QCOMPARE returns from the slot, so the loop below can't index past the end of
        // counted.
        QCOMPARE(counted.size(), cards.size());
        for (qsizetype i = 0; i < cards.size(); ++i) {
            // Each pair holds the key first and the table name second, such as "repeaters" and
            // "rptrs".
            QCOMPARE(counted.at(i).first, cards.at(i).key);
            QCOMPARE(counted.at(i).second, cards.at(i).name);
        }
    }

    // Each search directory of one table searches the catalogue's table of its key.
    void searchDirectoriesUseTheCatalogue()
    {
        int tables = 0;
        for (const RadioSchema::SearchDirectory& directory : RadioSchema::searchDirectories()) {
            if (directory.table.isEmpty())
                continue;
            ++tables;
            const auto& all = TableCatalogue::all();
            const auto entry = std::find_if(all.begin(), all.end(), [&](const CatalogueTable& table) {
                return table.key == directory.value;
            });
            // Must come before entry is dereferenced, as a failure here leaves the slot.
            QVERIFY(entry != all.end());
            QCOMPARE(directory.table, entry->name);
        }
        // Keeps the loop from passing without checking anything if every directory were skipped.
        // The number changes whenever a directory with a table is added or removed.
        QCOMPARE(tables, 5);
    }
};

// Runs under a QCoreApplication, so the tests need no display and can't create widgets.
QTEST_GUILESS_MAIN(TestTableCatalogue)
#include "tst_table_catalogue.moc"
