#include "export_fixtures.h"
#include "radiodb/radio_contact_export.h"
#include "radiodb/screens/export_screen.h"
#include "ui/link_card.h"
#include "ui/navigator.h"
#include "ui/notice_queue.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QThreadPool>
#include <SQLiteCpp/Database.h>

namespace {

// The export screen pushed above a window, as the Settings tab opens it.
struct ExportFixture {
    TestContext context;
    Navigator navigator;
    ExportScreen* screen = nullptr;

    ExportFixture()
    {
        navigator.setRoot(new QWidget);
        screen = new ExportScreen(context.app());
        navigator.push(screen);
        navigator.resize(480, 800);
        navigator.show();
    }

    QString notice() { return NoticeQueue::of(&navigator).currentText(); }

    LinkCard* card(const QString& name) const
    {
        for (LinkCard* card : screen->findChildren<LinkCard*>()) {
            if (card->title() == name)
                return card;
        }
        return nullptr;
    }
};

QJsonArray threeUsers()
{
    return {user(300, "W3CCC", "Carl, Jr.", QVariant(), "United States"), user(100, "W1AAA", "Ann", "Boston"),
            user(200, "W2BBB", QVariant(), "Albany")};
}

} // namespace

class TestExportScreen : public QObject {
    Q_OBJECT

private slots:
    void showsTheSixExportsInOrder()
    {
        ExportFixture fixture;
        QCOMPARE(fixture.screen->title(), QStringLiteral("Export Databases"));
        QStringList texts;
        for (LinkCard* card : fixture.screen->findChildren<LinkCard*>()) {
            QVERIFY(card->isEnabled());
            texts << card->title() + " | " + card->subtitle();
        }
        QCOMPARE(
            texts,
            (QStringList{
                "All | Export all user data to \"exported_data.csv\".",
                "Anytone | Export all users for Anytone radios to \"userat.csv\".",
                "Pi-Star | Export all users for WPSD/Pi-Star to \"DMRIds.dat\". Not Yet",
                "MD380 | Export user data for MD380 radios to \"user.bin\". Not Yet",
                "Ailunce HD1 | Export user data for Ailunce HD1 radios to \"userhd.csv\". Not Yet",
                "Tytera MD2017 | Export user data for Tytera MD2017 radios to \"usermd2017.csv\". Not Yet"}));
    }

    void aTapAnnouncesTheExportAndWritesTheFile()
    {
        ExportFixture fixture;
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.navigator));
        seedRadioId(fixture.context, threeUsers());
        LinkCard* anytone = fixture.card(QStringLiteral("Anytone"));
        QVERIFY(anytone);
        QTest::mouseClick(anytone, Qt::LeftButton, {}, anytone->rect().center());
        QCOMPARE(fixture.notice(), QStringLiteral("One moment please, exporting database for Anytone."));
        const QString path = fixture.context.documentPath(QStringLiteral("userat.csv"));
        QTRY_VERIFY(readFile(path).endsWith("3,300,W3CCC,\"Carl, Jr.\",,,United States,,Private Call,None"));
        QVERIFY(
            readFile(path).startsWith("No.,Radio ID,Callsign,Name,City,State,Country,Remarks,Call Type,Call "
                                      "Alert\r\n1,100,W1AAA,Ann,Boston,,,,Private Call,None\r\n"));
    }

    void theKeyboardStartsAnExportToo()
    {
        ExportFixture fixture;
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.navigator));
        LinkCard* piStar = fixture.card(QStringLiteral("Pi-Star"));
        piStar->setFocus();
        QTest::keyClick(piStar, Qt::Key_Return);
        QCOMPARE(fixture.notice(), QStringLiteral("One moment please, exporting database for Pi-Star."));
    }

    void outcomes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("fileWritten");
        QTest::newRow("written") << "All"
                                 << "users"
                                 << "All exported successfully: %path" << true;
        QTest::newRow("empty table: no file") << "MD380"
                                              << "empty"
                                              << "No data found to export for MD380." << false;
        QTest::newRow("read fails") << "Pi-Star"
                                    << "no table"
                                    << "Failed to export Pi-Star: no such table: radioid" << false;
        QTest::newRow("write fails") << "Ailunce HD1"
                                     << "folder in the way"
                                     << "Failed to export Ailunce HD1: cannot write %path: " << false;
    }

    void outcomes()
    {
        QFETCH(QString, name);
        QFETCH(QString, setup);
        QFETCH(QString, expected);
        QFETCH(bool, fileWritten);
        ExportFixture fixture;
        const QString path = fixture.context.documentPath(findContactExport(name)->fileName);
        if (setup != "empty")
            seedRadioId(fixture.context, threeUsers());
        if (setup == "no table") {
            SQLite::Database db(fixture.context.documentPath("radio_database.db").toStdString(),
                                SQLite::OPEN_READWRITE);
            db.exec("DROP TABLE radioid");
        }
        if (setup == "folder in the way")
            QVERIFY(QDir().mkpath(path + "/taken"));

        fixture.screen->_exportToCSV(name);
        expected.replace("%path", path);
        QTRY_VERIFY2(fixture.notice().startsWith(expected), qPrintable(fixture.notice()));
        QCOMPARE(QFileInfo(path).isFile(), fileWritten);
    }

    void aClosedScreenShowsNoOutcome()
    {
        ExportFixture fixture;
        seedRadioId(fixture.context, threeUsers());
        fixture.screen->_exportToCSV(QStringLiteral("All"));
        fixture.navigator.pop();
        QCOMPARE(fixture.navigator.depth(), 0);
        // The export itself goes on: the file arrives, the closed screen says nothing of it.
        QTRY_VERIFY(QFileInfo::exists(fixture.context.documentPath(QStringLiteral("exported_data.csv"))));
        // Once the pool has finished the job its result has been handed on; a continuation bound to
        // the screen would now be waiting in the event queue.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(fixture.notice(), QString());
    }
};

QTEST_MAIN(TestExportScreen)
#include "tst_export_screen.moc"
