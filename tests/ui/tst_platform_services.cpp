/*
 * Drives the desktop's file picker, share sheet and URL launcher through the widgets and handlers
 * a user meets. The picker and the sheet hang off a parent window that init() makes afresh and
 * that some rows destroy midway; their futures feed continuations that count the answers, so a
 * missing answer and a double one both fail. The dialogs and their parts are found by object name
 * or type in the window's child tree. HOME must point at the temporary folder before the first
 * dialog opens, because the tests type bare file names and expect full paths back.
 */
#include "logbook/logbook_data.h"
#include "logbook/screens/export_adif_screen.h"
#include "support/link_cards.h"
#include "support/screen_stack.h"
#include "support/test_files.h"
#include "ui/desktop_file_picker.h"
#include "ui/desktop_share_sheet.h"
#include "ui/desktop_url_launcher.h"
#include "ui/share_sheet_dialog.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Stands where the desktop's browser or mail program would.
class UrlReceiver : public QObject {
    Q_OBJECT
public:
    QList<QUrl> received;
public slots:
    // QDesktopServices finds this by name through the meta-object, so it has to stay a slot that
    // takes one QUrl.
    void receive(const QUrl& url) { received.append(url); }
};

// The desktop's own file dialog and share sheet, as the app's window opens them: the offscreen
// platform shows Qt's own dialogs, so these run the very code a user meets.
class TestPlatformServices : public QObject {
    Q_OBJECT

    // Every answer a future gave, counted by the continuation the app would attach.
    struct Answers {
        // Compared with 1 twice, when the answer arrives and again after the deferred deletes have
        // run, so that a late second answer is caught.
        int count = 0;
        // Empty for a dialog that ended without a choice, but also before any answer, so it means
        // something only once count is 1.
        QString last;
    };

    // Runs the event loop until a child named openFileDialog is visible. On a timeout it returns
    // what the last lookup gave, null if there was no such child, and leaves it to the caller's
    // QVERIFY to fail the test.
    static QFileDialog* openDialog(const QWidget& window)
    {
        QFileDialog* dialog = nullptr;
        (void)QTest::qWaitFor([&] {
            dialog = window.findChild<QFileDialog*>(QStringLiteral("openFileDialog"));
            return dialog && dialog->isVisible();
        });
        return dialog;
    }

    // The continuation is tied to context and is dropped if that object dies first. It holds
    // answers by reference, so the caller has to keep answers alive until the future has ended.
    static QFuture<void> counted(QFuture<QString> future, QObject* context, Answers& answers)
    {
        return future.then(context, [&answers](const QString& path) {
            ++answers.count;
            answers.last = path;
        });
    }

    // How the user ends the dialog.
    enum class Ending { TypedNameAndReturn, OpenButton, CancelButton, Escape, WindowClosed };

private slots:
    // The dialog opens in the home folder, where the user's files are: here, a folder of the test's.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // On Unix, Qt takes the home folder from HOME, so this has to run before a dialog is
        // opened.
        qputenv("HOME", QFile::encodeName(m_home.path()));
    }

    void init() { m_window = std::make_unique<QWidget>(); }
    void cleanup()
    {
        // Does nothing after a row that has closed the window itself.
        m_window.reset();
        // Objects given to deleteLater() would otherwise wait for the event loop. Freeing them
        // here keeps one row's dialog out of the next row.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void filePickerAnswersOnceHoweverTheDialogEnds_data()
    {
        QTest::addColumn<Ending>("ending");
        // True where the answer must be the file's path, false where it must be empty.
        QTest::addColumn<bool>("chosen");
        QTest::newRow("name typed, Return") << Ending::TypedNameAndReturn << true;
        QTest::newRow("Open button") << Ending::OpenButton << true;
        QTest::newRow("Cancel button") << Ending::CancelButton << false;
        QTest::newRow("Escape") << Ending::Escape << false;
        QTest::newRow("window closed with the dialog open") << Ending::WindowClosed << false;
    }

    void filePickerAnswersOnceHoweverTheDialogEnds()
    {
        QFETCH(Ending, ending);
        QFETCH(bool, chosen);
        // Only the bare name is typed below, yet the answer has to be this full path.
        const QString path = m_home.filePath(QStringLiteral("log.adi"));
        QVERIFY(writeFile(path, "<call:4>K1AB<eor>\n"));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

        // The picker is a local object and not a child of the window, so in the WindowClosed row
        // it outlives the window it was given.
        DesktopFilePicker picker(m_window.get());
        QObject receiver;
        Answers answers;
        counted(picker.openFile(QStringLiteral("Import ADIF"), QStringLiteral("ADIF files (*.adi)")),
                &receiver, answers);
        QFileDialog* dialog = openDialog(*m_window);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Import ADIF"));
        // fileNameEdit and buttonBox are the names Qt's own widget dialog gives its parts. A
        // native dialog has no such children, and the test would stop here.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(buttons);

        switch (ending) {
        case Ending::TypedNameAndReturn:
            QTest::keyClicks(name, QStringLiteral("log.adi"));
            QTest::keyClick(name, Qt::Key_Return);
            break;
        case Ending::OpenButton:
            QTest::keyClicks(name, QStringLiteral("log.adi"));
            QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
            break;
        case Ending::CancelButton:
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            break;
        case Ending::Escape:
            QTest::keyClick(name, Qt::Key_Escape);
            break;
        case Ending::WindowClosed:
            // The dialog dies as a child of the window, with no button pressed, and must still
            // give an empty answer. From here on dialog, name and buttons dangle, so nothing below
            // may use them.
            m_window.reset();
            break;
        }
        QTRY_COMPARE(answers.count, 1);
        QCOMPARE(answers.last, chosen ? path : QString());
        // The dialog goes with its answer; going must not answer again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCOMPARE(answers.count, 1);
        // The row that closed the window has no tree left to search.
        if (m_window)
            QVERIFY(!m_window->findChild<QFileDialog*>());
    }

    // The whole path a user takes: the card, the real dialog, the import and its summary, once.
    void importThroughTheRealFileDialog()
    {
        ScreenStack stack;
        QVERIFY(stack.exposed());
        // Has to be in place before the card is clicked, since the click asks the app for its
        // picker.
        stack.app().setFilePicker(std::make_unique<DesktopFilePicker>(&stack.navigator()));
        QVERIFY(writeFile(m_home.filePath(QStringLiteral("offered.adi")),
                          "<call:4>K1AB<qso_date:8>20240305<time_on:4>0915<band:3>20M<mode:3>FT8<eor>\n"));
        auto* screen = stack.push(new ExportAdifScreen(stack.app(), stack.navigator()));
        QTest::mouseClick(cardTitled(screen, QStringLiteral("Import ADIF")), Qt::LeftButton);
        QFileDialog* dialog = openDialog(stack.navigator());
        QVERIFY(dialog);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QTest::keyClicks(name, QStringLiteral("offered.adi"));
        QTest::keyClick(name, Qt::Key_Return);

        QMessageBox* summary = nullptr;
        // The lookup is repeated until the dialog exists; the inner parentheses let the assignment
        // serve as the condition.
        QTRY_VERIFY((summary = stack.navigator().findChild<QMessageBox*>(QStringLiteral("messageDialog"))));
        QCOMPARE(summary->text(), QStringLiteral("Imported 1 QSO"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // A second import, or a second answer to the first, would have put up another message by
        // now.
        QCOMPARE(stack.navigator().findChildren<QMessageBox*>().size(), 1);
        QFuture<QList<QSO>> stored = LogbookData::instance().getAllQSOs();
        // result() on an unfinished future blocks this thread and its event loop, so the end is
        // awaited first.
        QTRY_VERIFY(stored.isFinished());
        QCOMPARE(stored.result().size(), 1);
    }

    void shareSheetCompletesOnceWhenItCloses_data()
    {
        QTest::addColumn<bool>("closedByTheUser");
        QTest::newRow("Close button") << true;
        QTest::newRow("window closed with the sheet open") << false;
    }

    void shareSheetCompletesOnceWhenItCloses()
    {
        QFETCH(bool, closedByTheUser);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("logbook.adi"));
        QVERIFY(writeFile(path, "<eoh>\n"));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

        DesktopShareSheet sheet(m_window.get());
        QObject receiver;
        int completions = 0;
        sheet.share(path, QStringLiteral("Logbook ADIF Export")).then(&receiver, [&completions] {
            ++completions;
        });
        ShareSheetDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_window->findChild<ShareSheetDialog*>()) && dialog->isVisible());
        QCOMPARE(dialog->filePath(), path);
        // Showing the sheet does not complete the share; only its closing does.
        QCOMPARE(completions, 0);
        if (closedByTheUser)
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("shareCloseButton")),
                              Qt::LeftButton);
        else
            m_window.reset();
        QTRY_COMPARE(completions, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCOMPARE(completions, 1);
    }

    // The desktop's own hand-over, with a handler of the test's in place of a browser: web and mail
    // addresses reach it as they are, nothing else does.
    void urlLauncherHandsOnlyWebAndMailToTheDesktop_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("handedOn");
        QTest::newRow("https") << QUrl(QStringLiteral("https://example.org/a?b=c")) << true;
        QTest::newRow("mailto") << QUrl(QStringLiteral("mailto:support@example.org")) << true;
        QTest::newRow("file") << QUrl(QStringLiteral("file:///etc/passwd")) << false;
        QTest::newRow("custom handler") << QUrl(QStringLiteral("x-run:calc")) << false;
    }

    void urlLauncherHandsOnlyWebAndMailToTheDesktop()
    {
        QFETCH(QUrl, url);
        QFETCH(bool, handedOn);
        UrlReceiver receiver;
        // The refused schemes get a handler too. If the launcher passed one on, it would land in
        // receiver.received and fail the comparison instead of starting a real program.
        for (const char* scheme : {"https", "mailto", "file", "x-run"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &receiver, "receive");
        DesktopUrlLauncher launcher;
        QCOMPARE(launcher.launch(url), handedOn);
        QCOMPARE(receiver.received, handedOn ? QList<QUrl>{url} : QList<QUrl>{});
        // Handlers are registered for the whole process, so those pointing at the local receiver
        // are taken out before it goes.
        for (const char* scheme : {"https", "mailto", "file", "x-run"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

private:
    // Shared by the whole run, so a file written by one test is still there for the next; each
    // test therefore writes the file it needs.
    QTemporaryDir m_home;
    // Null once a row has closed the window, so check it before use at the end of a test.
    std::unique_ptr<QWidget> m_window;
};

QTEST_MAIN(TestPlatformServices)
#include "tst_platform_services.moc"
