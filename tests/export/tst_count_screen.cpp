/*
 * Drives the users-per-country screen from outside: it seeds the radioid table, creates the
 * screen, waits until loading is over and reads the table model as plain texts. Counts are read in
 * the background, so a test has to wait for isLoading() to turn false before it looks at rows or
 * taps the head. Taps are sent as real mouse clicks, which need a window that has been shown and
 * laid out. The remaining tests cover an empty table, a failed read and a screen deleted while its
 * read is still waiting.
 */
#include "export_fixtures.h"
#include "radiodb/screens/count_screen.h"
#include "ui/notice_queue.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <SQLiteCpp/Database.h>

namespace {

// Stored spellings: three of the Netherlands, users without a country, a double blank.
QJsonArray countryUsers()
{
    // Only the country matters here. The two spellings of the Netherlands merge into 2 + 1 = 3
    // users, while the double blank is kept as stored, so it also appears in the expected rows.
    return {user(1, "PD1A", "", {}, "NETHERLANDS"),
            user(2, "PD1B", "", {}, "NETHERLANDS"),
            user(3, "PD1C", "", {}, "Netherlands"),
            user(4, "K1A", "", {}, QVariant()),
            user(5, "E71A", "", {}, "BOSNIA AND HERZEGOVINA"),
            user(6, "ZL1A", "", {}, "NEW  ZEALAND"),
            user(7, "ZL1B", "", {}, "NEW  ZEALAND"),
            user(8, "ZL1C", "", {}, "NEW  ZEALAND"),
            user(9, "ZL1D", "", {}, "NEW  ZEALAND")};
}

// The sort arrow is part of the header text, so comparing the texts checks the sorted column and
// its direction as well.
QStringList headTexts(const QTableView* table)
{
    const QAbstractItemModel* model = table->model();
    return {model->headerData(0, Qt::Horizontal).toString(), model->headerData(1, Qt::Horizontal).toString()};
}

// The table's rows as "country: users", top to bottom.
QStringList shownRows(const QTableView* table)
{
    QStringList rows;
    const QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString() + ": " + model->index(row, 1).data().toString();
    return rows;
}

// The click goes to the viewport, which is the part of a header view that receives the mouse. A
// section at 240 with a width of 200 is hit at x = 340.
void clickHead(QTableView* table, int section)
{
    QHeaderView* head = table->horizontalHeader();
    const QPoint centre(head->sectionViewportPosition(section) + head->sectionSize(section) / 2,
                        head->height() / 2);
    QTest::mouseClick(head->viewport(), Qt::LeftButton, {}, centre);
}

} // namespace

class TestCountScreen : public QObject {
    Q_OBJECT

private slots:
    void showsMergedCountsInTheQueryOrder()
    {
        TestContext context;
        seedRadioId(context, countryUsers());
        CountScreen screen;
        QCOMPARE(screen.title(), QStringLiteral("Country User Counts"));
        QTRY_VERIFY(!screen.isLoading());
        // The order is that of the stored texts: no country first, then upper case before lower.
        // The merged Netherlands stand where NETHERLANDS came, ahead of NEW  ZEALAND, although the
        // spelling Netherlands sorts after it.
        QCOMPARE(shownRows(screen.table()), (QStringList{"Unknown: 1", "Bosnia And Herzegovina: 1",
                                                         "Netherlands: 3", "New  Zealand: 4"}));
        // Not sorted yet, yet the head says so, as the rows are already ascending by stored text.
        QCOMPARE(headTexts(screen.table()), (QStringList{"Country \u2191", "Users"}));
        // The screen is never shown here, so isVisible() would be false in any case; isVisibleTo()
        // asks whether the table would appear along with it.
        QVERIFY(screen.table()->isVisibleTo(&screen));
    }

    void headTapsSort_data()
    {
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QStringList>("head");
        QTest::addColumn<QStringList>("rows");
        // The rows count as ascending from the start, so the first tap already turns them. Unknown
        // is sorted by its shown text, which puts it at the top here and at the end when
        // ascending.
        QTest::newRow("Country once: descending")
            << QList<int>{0} << QStringList{"Country \u2193", "Users"}
            << QStringList{"Unknown: 1", "New  Zealand: 4", "Netherlands: 3", "Bosnia And Herzegovina: 1"};
        QTest::newRow("Country twice: ascending")
            << QList<int>{0, 0} << QStringList{"Country \u2191", "Users"}
            << QStringList{"Bosnia And Herzegovina: 1", "Netherlands: 3", "New  Zealand: 4", "Unknown: 1"};
        QTest::newRow("Users once: ascending, no arrow on Country")
            << QList<int>{1} << QStringList{"Country", "Users \u2191"}
            << QStringList{"Unknown: 1", "Bosnia And Herzegovina: 1", "Netherlands: 3", "New  Zealand: 4"};
        QTest::newRow("Users twice: descending")
            << QList<int>{1, 1} << QStringList{"Country", "Users \u2193"}
            << QStringList{"New  Zealand: 4", "Netherlands: 3", "Unknown: 1", "Bosnia And Herzegovina: 1"};
        // A change of column starts ascending again: Country does not take over the descending
        // order that two taps left on Users.
        QTest::newRow("Users then Country: Country ascending")
            << QList<int>{1, 1, 0} << QStringList{"Country \u2191", "Users"}
            << QStringList{"Bosnia And Herzegovina: 1", "Netherlands: 3", "New  Zealand: 4", "Unknown: 1"};
    }

    void headTapsSort()
    {
        QFETCH(QList<int>, taps);
        QFETCH(QStringList, head);
        QFETCH(QStringList, rows);
        TestContext context;
        seedRadioId(context, countryUsers());
        CountScreen screen;
        screen.resize(480, 800);
        // Section positions and sizes are only dependable once the window is laid out, and
        // clickHead() computes its point from them.
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QTRY_VERIFY(!screen.isLoading());
        for (const int section : taps)
            clickHead(screen.table(), section);
        QCOMPARE(headTexts(screen.table()), head);
        const QStringList shown = shownRows(screen.table());
        // Equal counts have no order among themselves: compare the counts, and the names where the
        // count is unique.
        QCOMPARE(shown.size(), rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows[i].endsWith(": 1"))
                QVERIFY2(shown[i].endsWith(": 1"), qPrintable(shown.join(", ")));
            else
                QCOMPARE(shown[i], rows[i]);
        }
    }

    // No users is not an error: the table stays visible with its head, and no message takes its
    // place.
    void emptyTableShowsTheHeadOnly()
    {
        TestContext context;
        CountScreen screen;
        QTRY_VERIFY(!screen.isLoading());
        QCOMPARE(screen.table()->model()->rowCount(), 0);
        QCOMPARE(headTexts(screen.table()), (QStringList{"Country \u2191", "Users"}));
        QVERIFY(screen.table()->isVisibleTo(&screen));
    }

    void failedReadEndsInAMessage()
    {
        TestContext context;
        seedRadioId(context, countryUsers());
        {
            SQLite::Database db(context.documentPath("radio_database.db").toStdString(),
                                SQLite::OPEN_READWRITE);
            db.exec("DROP TABLE radioid");
        }
        CountScreen screen;
        QTRY_VERIFY(!screen.isLoading());
        auto* message = screen.findChild<QLabel*>("stateMessage");
        QVERIFY(message->isVisibleTo(&screen));
        QVERIFY(!screen.table()->isVisibleTo(&screen));
        // The text after the blank line is the database's own error, passed on unchanged.
        QCOMPARE(message->text(),
                 QStringLiteral("The users per country could not be read from the database.\n\n"
                                "no such table: radioid"));
    }

    void closingWhileLoadingIsHarmless_data()
    {
        QTest::addColumn<bool>("readFails");
        QTest::newRow("counts arrive") << false;
        QTest::newRow("read fails") << true;
    }
    void closingWhileLoadingIsHarmless()
    {
        QFETCH(bool, readFails);
        TestContext context;
        seedRadioId(context, countryUsers());
        // This connection stays open for the whole test, as its lock is what holds the read back.
        // The table is dropped before the lock is taken, so the read meets the missing table only
        // after COMMIT.
        SQLite::Database db(context.documentPath("radio_database.db").toStdString(), SQLite::OPEN_READWRITE);
        if (readFails)
            db.exec("DROP TABLE radioid");
        // Another connection holds the file, so the screen's read waits until the screen is gone.
        db.exec("BEGIN EXCLUSIVE");
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* screen = new CountScreen;
        layout->addWidget(screen);
        window.show();
        // The spy watches the window's queue, which outlives the screen, so a notice raised after
        // the deletion would still be caught.
        QSignalSpy notices(&NoticeQueue::of(&window), &NoticeQueue::shown);
        // Makes sure the read really is pending; otherwise the deletion below would test nothing.
        QVERIFY(screen->isLoading());
        delete screen;
        db.exec("COMMIT");

        // The store answers in the order asked: once this later question is answered, the counts
        // (or their failure) have arrived and found no screen to show them on.
        settledAfterEarlierJobs(DatabaseHelper::instance().getRowCount(QStringLiteral("hamvoip")));
        QVERIFY(window.findChildren<QTableView*>().isEmpty());
        QVERIFY(window.findChildren<QLabel*>(QStringLiteral("stateMessage")).isEmpty());
        QCOMPARE(notices.size(), 0);
        QCOMPARE(NoticeQueue::of(&window).currentText(), QString());
        // A late answer could also open a window of its own, so apart from the test's window no
        // top-level widget may be visible.
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY2(top == &window || !top->isVisible(), qPrintable(top->objectName()));
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestCountScreen)
#include "tst_count_screen.moc"
