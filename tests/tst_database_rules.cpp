#include "foxhunt/foxhunt_rules.h"
#include "platform/preferences.h"
#include "radiodb/last_update.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestDatabaseRules : public QObject {
    Q_OBJECT

private slots:
    void lastUpdateText_data()
    {
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<int>("micros");
        QTest::addColumn<QString>("text");
        const QDateTime moment(QDate(2025, 3, 1), QTime(14, 5, 9, 123));
        QTest::newRow("with microseconds") << moment << 456 << "2025-03-01T14:05:09.123456";
        QTest::newRow("microseconds zero") << moment << 0 << "2025-03-01T14:05:09.123";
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
        QVERIFY2(QRegularExpression(
                     QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}(\\d{3})?$"))
                     .match(stored)
                     .hasMatch(),
                 qPrintable(stored));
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
        for (int egg : found)
            prefs.setBool(QStringLiteral("easterEgg%1Found").arg(egg), true);
        QCOMPARE(Foxhunt::isEgg9Due(prefs), due);
    }
};

QTEST_GUILESS_MAIN(TestDatabaseRules)
#include "tst_database_rules.moc"
