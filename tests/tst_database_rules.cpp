/*
 * Runs data-driven checks of the rules around the radio database: how an update time is written as
 * text, when egg 9 becomes due, and when a downloaded file is refused. Qt Test calls each slot
 * whose name ends in _data first, then runs the slot of the same name once per row, with QFETCH
 * reading the row's columns by name. Tests that need preferences or a database file make them in a
 * temporary directory of their own, so no state passes between rows.
 */
#include "foxhunt/foxhunt_rules.h"
#include "platform/preferences.h"
#include "radiodb/database_file_check.h"
#include "radiodb/last_update.h"
#include "radiodb/radio_schema.h"
#include "support/test_files.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <SQLiteCpp/Database.h>

class TestDatabaseRules : public QObject {
    Q_OBJECT

private slots:
    void lastUpdateText_data()
    {
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<int>("micros");
        QTest::addColumn<QString>("text");
        // The time itself carries milliseconds, here 123; the micros column supplies just the
        // three digits after them, so 123 and 456 give .123456.
        const QDateTime moment(QDate(2025, 3, 1), QTime(14, 5, 9, 123));
        QTest::newRow("with microseconds") << moment << 456 << "2025-03-01T14:05:09.123456";
        // Zero microseconds drop the last three digits instead of writing .123000, so the text has
        // two possible lengths.
        QTest::newRow("microseconds zero") << moment << 0 << "2025-03-01T14:05:09.123";
        // Both parts are padded to three digits: 6 ms and 7 µs give .006007, where unpadded
        // numbers would give .67.
        QTest::newRow("leading zeros kept")
            << QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5, 6)) << 7 << "2025-01-02T03:04:05.006007";
    }

    void lastUpdateText()
    {
        QFETCH(QDateTime, local);
        QFETCH(int, micros);
        QFETCH(QString, text);
        QCOMPARE(formatLastUpdate(local, micros), text);
    }

    void recordedChangeIsLocalIsoTime()
    {
        QTemporaryDir dir;
        Preferences prefs(dir.filePath(QStringLiteral("p.ini")));
        recordDatabaseChange(prefs);
        const QString stored = prefs.getString(QStringLiteral("lastUpdateDateTime")).value_or(QString());
        // The last three digits are optional because the real clock may land on zero microseconds.
        QVERIFY2(QRegularExpression(
                     QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}(\\d{3})?$"))
                     .match(stored)
                     .hasMatch(),
                 qPrintable(stored));
        // The first 23 characters end after the milliseconds, as in 2025-03-01T14:05:09.123.
        // Parsing them also rejects impossible values such as month 13, which the pattern lets
        // through.
        QVERIFY(QDateTime::fromString(stored.left(23), Qt::ISODateWithMs).isValid());
    }

    void egg9Condition_data()
    {
        QTest::addColumn<QList<int>>("found");
        QTest::addColumn<bool>("due");
        QTest::newRow("eggs 1 to 8") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << true;
        QTest::newRow("egg 9 already") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << false;
        QTest::newRow("egg 5 missing") << QList<int>{1, 2, 3, 4, 6, 7, 8} << false;
        QTest::newRow("none") << QList<int>{} << false;
        QTest::newRow("egg 10 does not matter") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 10} << true;
    }

    void egg9Condition()
    {
        QFETCH(QList<int>, found);
        QFETCH(bool, due);
        QTemporaryDir dir;
        Preferences prefs(dir.filePath(QStringLiteral("p.ini")));
        // The preferences start empty, so an egg left out of the list has no stored value and must
        // count as not found.
        for (int egg : found)
            prefs.setBool(QStringLiteral("easterEgg%1Found").arg(egg), true);
        QCOMPARE(Foxhunt::isDatabaseUpdateEggDue(prefs), due);
    }

    // A downloaded file replaces the live database only when the app can go on using every table.
    void downloadedFileCheck_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("every table") << "all"
                                     << "";
        QTest::newRow("only radioid") << "radioid"
                                      << "no hamvoip table";
        QTest::newRow("radioid without its key")
            << "keyless"
            << "the downloaded database's radioid table has no RADIO_ID column";
        QTest::newRow("an error page") << "html"
                                       << "not an SQLite database";
    }

    void downloadedFileCheck()
    {
        QFETCH(QString, setup);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString path = dir.filePath("download.db");
        if (setup == "html") {
            QVERIFY(writeFile(path, "<html><body>Rate limited</body></html>"));
        } else {
            // This block ends before the check, which closes the connection so that the finished
            // file is examined.
            SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            // Both damaged variants start from the full schema, so each differs from an accepted
            // file in one known way.
            RadioSchema::createTables(db);
            if (setup == "radioid") {
                for (const QString& table : RadioSchema::tableNames()) {
                    if (table != "radioid")
                        db.exec("DROP TABLE " + table.toStdString());
                }
            } else if (setup == "keyless") {
                db.exec("DROP TABLE radioid");
                db.exec("CREATE TABLE radioid (CALLSIGN TEXT)");
            }
        }
        const QString verdict = checkRadioDatabaseFile(path);
        if (refusal.isEmpty())
            QVERIFY2(verdict.isEmpty(), qPrintable(verdict));
        else
            QVERIFY2(verdict.contains(refusal), qPrintable(verdict));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseRules)
#include "tst_database_rules.moc"
