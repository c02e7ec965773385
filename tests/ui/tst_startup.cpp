/*
 * Checks what happens between the program's start and its first window: the packaged database is
 * copied into place once, its source folder is worked out from the program's own folder, the
 * window is fitted to the screen, and a stored counter picks the first screen. The rules are first
 * tried as plain functions over tables of numbers, then real MyApp windows are built to see them
 * applied. A TestContext plays one profile, so two windows built in turn on the same context stand
 * for two starts, and a second context for another profile.
 */
#include "platform/preferences.h"
#include "radiodb/database_setup.h"
#include "shell/main_screen.h"
#include "shell/my_app.h"
#include "shell/startup.h"
#include "shell/window_placement.h"
#include "support/test_context.h"
#include "support/test_files.h"
#include "ui/navigator.h"

#include <QDir>
#include <QRandomGenerator>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

// Lets the enum travel through the test tables inside a QVariant.
Q_DECLARE_METATYPE(FirstScreen)

class TestStartup : public QObject {
    Q_OBJECT

private:
    // The fixed seed gives the same bytes for the same size in each run, so a failure can be
    // repeated. The array may start uninitialized because the loop writes each byte, with values
    // from 0 to 255.
    static QByteArray randomBytes(int size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        QRandomGenerator generator(42);
        for (char& byte : bytes)
            byte = char(generator.bounded(256));
        return bytes;
    }

private slots:
    void firstStartCopiesThePackagedDatabaseByteForByte()
    {
        QTemporaryDir assets;
        QTemporaryDir documents;
        // Larger than one copy chunk, so the copy loop runs more than once.
        const QByteArray packaged = randomBytes(3 * 1024 * 1024 + 17);
        QVERIFY(writeFile(assets.filePath("radio_database.db"), packaged));
        const QString target = documents.filePath("radio_database.db");

        QCOMPARE(installPackagedDatabase(assets.filePath("radio_database.db"), target),
                 InstallResult::Installed);
        QVERIFY(readFile(target) == packaged);
        // A part file left beside the finished one would show up as a second entry.
        QCOMPARE(QDir(documents.path()).entryList(QDir::Files), QStringList{"radio_database.db"});
    }

    void secondStartLeavesTheExistingDatabaseAlone()
    {
        QTemporaryDir assets;
        QTemporaryDir documents;
        // Differs from the text already in the target, so an overwrite could not go unnoticed.
        QVERIFY(writeFile(assets.filePath("radio_database.db"), randomBytes(4096)));
        const QString target = documents.filePath("radio_database.db");
        const QByteArray downloaded = "a database the user downloaded later";
        QVERIFY(writeFile(target, downloaded));

        QCOMPARE(installPackagedDatabase(assets.filePath("radio_database.db"), target),
                 InstallResult::AlreadyPresent);
        QCOMPARE(readFile(target), downloaded);
    }

    void aFailedCopyLeavesNothingBehind()
    {
        QTemporaryDir documents;
        const QString target = documents.filePath("radio_database.db");
        // A missing source has a result of its own, NothingPackaged. Failed is kept for a source
        // that exists but cannot be copied, as in the second half of this test.
        QCOMPARE(installPackagedDatabase(documents.filePath("no/such/asset.db"), target),
                 InstallResult::NothingPackaged);
        // Hidden files are listed as well, so a part file with a leading dot would count.
        QVERIFY(QDir(documents.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

        // A target directory that cannot exist (its parent is a file): no file, no crash.
        QTemporaryDir assets;
        QVERIFY(writeFile(assets.filePath("radio_database.db"), randomBytes(100)));
        QVERIFY(writeFile(documents.filePath("blocker"), "x"));
        QCOMPARE(installPackagedDatabase(assets.filePath("radio_database.db"),
                                         documents.filePath("blocker/radio_database.db")),
                 InstallResult::Failed);
        QCOMPARE(QDir(documents.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"blocker"});
    }

    void packagedDatabaseIsFoundThroughTheEnvironment()
    {
        QTemporaryDir assets;
        // The variable has to be read at each call: the same function gives this folder now and,
        // once the variable is unset, the one beside the program.
        qputenv("VORNALIX_ASSETS_DIR", assets.path().toLocal8Bit());
        QCOMPARE(packagedDatabasePath(), assets.filePath("radio_database.db"));
        qunsetenv("VORNALIX_ASSETS_DIR");
        QCOMPARE(packagedDatabasePath(),
                 DatabaseSetup::assetsDirBeside(QCoreApplication::applicationDirPath()) +
                     "/radio_database.db");
    }

    // The packaged files are found from the program's own folder, wherever the tree lies.
    void assetsLieInShareBesideBin_data()
    {
        QTest::addColumn<QString>("executableDir");
        QTest::addColumn<QString>("assetsDir");
        // The last folder of the path gives way to share/vornalix, so /usr/bin becomes
        // /usr/share/vornalix. Only the path's text counts; the folders need not exist where the
        // test runs.
        QTest::newRow("installed") << "/usr/bin"
                                   << "/usr/share/vornalix";
        QTest::newRow("local prefix") << "/home/op/.local/bin"
                                      << "/home/op/.local/share/vornalix";
        QTest::newRow("moved install") << "/tmp/x y/bin"
                                       << "/tmp/x y/share/vornalix";
        QTest::newRow("build tree") << "/src/build/dev/bin"
                                    << "/src/build/dev/share/vornalix";
    }
    void assetsLieInShareBesideBin()
    {
        QFETCH(QString, executableDir);
        QFETCH(QString, assetsDir);
        QCOMPARE(DatabaseSetup::assetsDirBeside(executableDir), assetsDir);
    }

    void firstWindowFitsTheScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("size");
        // The expected sizes leave at least 64 units of the available area free in each direction.
        // The desktop has 1040 - 64 = 976 for the preferred height of 860, which stays; the laptop
        // has 741 - 64 = 677, so the height shrinks and the width of 480 is kept.
        QTest::newRow("desktop") << QRect(0, 0, 1920, 1040) << QSize(480, 860);
        QTest::newRow("laptop 1366x768 with a panel") << QRect(0, 27, 1366, 741) << QSize(480, 677);
        QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024) << QSize(480, 860);
        // The minimum gives way: a window beyond the screen's edge hides its bottom navigation.
        QTest::newRow("smaller than the minimum") << QRect(0, 0, 400, 500) << QSize(336, 436);
    }
    void firstWindowFitsTheScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, size);
        // 360 x 560 is the minimum. The 400 x 500 screen still gets 400 - 64 = 336 by 500 - 64 =
        // 436, below the minimum both ways.
        QCOMPARE(WindowPlacement::fittedSize(WindowPlacement::kPreferredSize, QSize(360, 560), available),
                 size);
    }

    void firstWindowOpensWithinItsScreen()
    {
        TestContext context;
        MyApp window(context.app(), 0);
        // The window is never shown here, so its geometry has to be right as soon as it is
        // constructed.
        const QRect available = window.screen()->availableGeometry();
        // A bare contains() would only report false, so the message adds the size and position
        // that failed.
        QVERIFY2(available.contains(window.geometry()), qPrintable(QString("%1x%2 at %3,%4")
                                                                       .arg(window.width())
                                                                       .arg(window.height())
                                                                       .arg(window.x())
                                                                       .arg(window.y())));
    }

    // The next start of the same profile opens the window as it was left; another profile does not
    // see it.
    void windowOpensWhereItWasLeft()
    {
        TestContext context;
        QRect left;
        {
            MyApp window(context.app(), 0);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // 400 x 580 lies above the 360 x 560 minimum and differs from the preferred size, so
            // neither the default nor a clamp to the minimum could pass for a restored window.
            window.setGeometry(40, 30, 400, 580);
            // Read back instead of reusing the numbers above, because the window system may not
            // grant exactly what was asked for.
            left = window.geometry();
            window.close();
        }
        // The first window has been closed and destroyed by now, as it would be before a second
        // start.
        MyApp again(context.app(), 0);
        QCOMPARE(again.geometry().size(), left.size());
        QCOMPARE(again.geometry().topLeft(), left.topLeft());

        TestContext otherProfile;
        MyApp fresh(otherProfile.app(), 0);
        // The other profile has nothing stored, so its window must not take the size left in the
        // first.
        QVERIFY(fresh.geometry().size() != left.size());
    }

    // The window as it was left, on the screen it opens on now.
    void restoredWindowFitsTheScreen_data()
    {
        QTest::addColumn<QRect>("left");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("restored");
        const QRect desktop(0, 0, 1920, 1040);
        QTest::newRow("fits: as it was left")
            << QRect(40, 30, 412, 860) << desktop << QRect(40, 30, 412, 860);
        // 1280x900 device pixels at QT_SCALE_FACTOR=2 are 640x450 units.
        QTest::newRow("twice the scale")
            << QRect(40, 30, 412, 860) << QRect(0, 0, 640, 450) << QRect(40, 30, 412, 386);
        // The height becomes 426 - 64 = 362. The top stays at 30, since that is below the panel's
        // 24 and 30 + 362 = 392 still lies above the lower edge at 450.
        QTest::newRow("twice the scale, a panel above")
            << QRect(40, 30, 412, 860) << QRect(0, 24, 640, 426) << QRect(40, 30, 412, 362);
        // Both sides shrink, to 1366 - 64 = 1302 and 741 - 64 = 677.
        QTest::newRow("wider and taller than the screen")
            << QRect(0, 0, 2000, 1200) << QRect(0, 0, 1366, 741) << QRect(0, 0, 1302, 677);
        // The size fits and is kept; only the position moves, to 1920 - 412 = 1508 and 1040 - 860
        // = 180, so the window touches both edges.
        QTest::newRow("beyond the right and bottom edges")
            << QRect(1800, 900, 412, 860) << desktop << QRect(1508, 180, 412, 860);
        QTest::newRow("above and left of the screen")
            << QRect(-300, -50, 412, 860) << desktop << QRect(0, 0, 412, 860);
        // Positions count from the origin of the whole desktop, so x = 2000 is 80 units into a
        // screen that starts at 1920.
        QTest::newRow("on a second screen to the right")
            << QRect(2000, 100, 480, 860) << QRect(1920, 0, 1280, 1024) << QRect(2000, 100, 480, 860);
        // Only x has to move, to 1920 - 480 = 1440. The y of 100 stays, because 100 + 860 = 960 is
        // within 1040.
        QTest::newRow("left on a second screen, now gone")
            << QRect(2000, 100, 480, 860) << desktop << QRect(1440, 100, 480, 860);
        // The position is judged by the reduced size: 10 + 336 = 346 and 10 + 436 = 446 lie inside
        // 400 x 500, so the window need not move.
        QTest::newRow("screen smaller than the minimum")
            << QRect(10, 10, 412, 860) << QRect(0, 0, 400, 500) << QRect(10, 10, 336, 436);
    }
    void restoredWindowFitsTheScreen()
    {
        QFETCH(QRect, left);
        QFETCH(QRect, available);
        QFETCH(QRect, restored);
        const QRect fitted = WindowPlacement::fittedGeometry(left, QSize(360, 560), available);
        QCOMPARE(fitted, restored);
        // Holds for each row, whatever the expected rectangle says, and so guards the table
        // against a wrong entry.
        QVERIFY(available.contains(fitted));
    }

    // A window left on a larger screen, or at a smaller scale (QT_SCALE_FACTOR), comes back
    // within the screen it opens on, its bottom navigation in sight.
    void windowLeftTallerThanTheScreenComesBackWithinIt()
    {
        TestContext context;
        {
            MyApp window(context.app(), 0);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // Twice the preferred height of 860, to stand for a window left on a much larger
            // screen.
            window.setGeometry(40, 30, 412, 1720);
            window.close();
        }
        MyApp again(context.app(), 0);
        const QRect available = again.screen()->availableGeometry();
        QVERIFY2(available.contains(again.geometry()), qPrintable(QString("%1x%2 at %3,%4")
                                                                      .arg(again.width())
                                                                      .arg(again.height())
                                                                      .arg(again.x())
                                                                      .arg(again.y())));
    }

    void counterIsReadOnce_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<qint64>("counter");
        QTest::newRow("absent") << QVariant() << qint64(0);
        // Values on both sides of nine, the one count that leads to a different first screen.
        for (int value : {0, 1, 8, 9, 10, 11})
            QTest::addRow("%d", value) << QVariant(value) << qint64(value);
    }
    void counterIsReadOnce()
    {
        QFETCH(QVariant, stored);
        QFETCH(qint64, counter);
        TestContext context;
        // The invalid QVariant of the first row means that nothing is stored, and reading must
        // then give 0.
        if (stored.isValid())
            context.preferences().setInt("foundEasterEggs", stored.toLongLong());
        QCOMPARE(readFoundEasterEggs(context.preferences()), counter);
    }

    void counterChoosesTheFirstScreen_data()
    {
        QTest::addColumn<qint64>("counter");
        QTest::addColumn<FirstScreen>("first");
        QTest::newRow("none found") << qint64(0) << FirstScreen::Main;
        QTest::newRow("one") << qint64(1) << FirstScreen::Main;
        QTest::newRow("eight") << qint64(8) << FirstScreen::Main;
        // The choice is an equality and not a threshold: 8 and 10 on either side both open the
        // main screen.
        QTest::newRow("exactly nine") << qint64(9) << FirstScreen::Price;
        QTest::newRow("ten: registered") << qint64(10) << FirstScreen::Main;
        QTest::newRow("eleven") << qint64(11) << FirstScreen::Main;
    }
    void counterChoosesTheFirstScreen()
    {
        QFETCH(qint64, counter);
        QFETCH(FirstScreen, first);
        QCOMPARE(firstScreenFor(counter), first);
    }

    void anyCountButNineOpensTheMainWindow()
    {
        TestContext context;
        MyApp app(context.app(), 8);
        QCOMPARE(app.windowTitle(), QString("Vornalix"));
        QVERIFY(qobject_cast<MainScreen*>(app.navigator().root()));
        // The depth counts the screens above the root, so the main screen is the root itself and
        // nothing lies on top of it.
        QCOMPARE(app.navigator().depth(), 0);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
