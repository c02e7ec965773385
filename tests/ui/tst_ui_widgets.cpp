/*
 * Tries the shared widgets with real clicks, keys and events and checks what a user would see or a
 * caller would be told. Much of it concerns Navigator, which owns its root and the screens pushed
 * on it and completes a pushForResult future when that screen goes, be it by pop, replace,
 * popToRoot or the end of the stack. A check with QTRY waits for something that may come through
 * the event loop, such as a continuation or a deletion; a plain check right after a call demands
 * that the effect is immediate. The dialog tests run on a ScreenStack, which supplies the window
 * and the app context.
 */
#include "logbook/screens/logbook_view_screen.h"
#include "maps/screens/hackerspaces_screen.h"
#include "radiodb/screens/callsign_photo_view.h"
#include "radiodb/screens/operator_details_dialog.h"
#include "radiodb/screens/search_screen.h"
#include "support/screen_stack.h"
#include "ui/link_card.h"
#include "ui/navigator.h"
#include "ui/notice_queue.h"
#include "ui/plain_label.h"
#include "ui/screen.h"
#include "ui/scroll_column.h"
#include "ui/state_view.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>

// Lets the state be a column of the test table.
Q_DECLARE_METATYPE(StateView::State)

class TestUiWidgets : public QObject {
    Q_OBJECT

private slots:
    // A wrapped label keeps its height per width; whatever the height depends on must still
    // count: the text, the margins and the font.
    void wrappedLabelHeightFollowsWhatItDependsOn()
    {
        // The label has no parent, so the test has to own it.
        std::unique_ptr<QLabel> label(plainLabel(QStringLiteral("short")));
        label->setWordWrap(true);
        const int oneLine = label->heightForWidth(120);
        // Asking twice for one width must give the same height, whether it is measured or
        // remembered.
        QCOMPARE(label->heightForWidth(120), oneLine);

        label->setText(QStringLiteral("a text long enough to wrap onto several lines at this width"));
        const int wrapped = label->heightForWidth(120);
        QVERIFY(wrapped > oneLine);
        // Asked right after 120, so a height remembered for one width must not be handed out for
        // another.
        QVERIFY(label->heightForWidth(400) < wrapped);

        label->setContentsMargins(0, 10, 0, 10);
        // The margins of 10 above and 10 below add exactly 20; the left and right ones stay 0, so
        // the text wraps as before.
        QCOMPARE(label->heightForWidth(120), wrapped + 20);

        QFont larger = label->font();
        // pixelSize() is -1 for a font set in points, and then 40 is used. Otherwise the size is
        // tripled, 14 becoming 42 for example.
        larger.setPixelSize(larger.pixelSize() > 0 ? 3 * larger.pixelSize() : 40);
        label->setFont(larger);
        QVERIFY(label->heightForWidth(120) > wrapped + 20);
    }

    // A window closed with screens still open: a waiter living on the root (a tab waiting for the
    // screen it opened) is gone with it and never called back into the half-destroyed stack; a
    // waiter elsewhere still learns that its screen has gone.
    void closingTheStackEndsTheScreensBeforeTheirWaiters()
    {
        auto navigator = std::make_unique<Navigator>();
        auto* root = new QWidget;
        navigator->setRoot(root);
        bool rootCalledBack = false;
        // The root is the context of this continuation, so it must die with the root and not run
        // while the stack is being taken down.
        navigator->pushForResult(new Screen("From the root", Screen::BackArrow::Shown))
            .then(root, [&](const QVariant&) { rootCalledBack = true; });
        // No context here: the future is held outside the stack and can be read after the stack
        // has gone.
        const QFuture<QVariant> elsewhere =
            navigator->pushForResult(new Screen("From elsewhere", Screen::BackArrow::Shown));
        navigator.reset();
        // Gives a queued callback its chance to run; without this the next check would prove
        // little.
        QCoreApplication::processEvents();
        QVERIFY(!rootCalledBack);
        QVERIFY(elsewhere.isFinished());
        // An invalid QVariant stands for a screen that went without a value.
        QCOMPARE(elsewhere.result(), QVariant());
    }

    void pushForResultCompletesWithThePoppedValue()
    {
        Navigator navigator;
        navigator.setRoot(new QWidget);
        auto* screen = new Screen("Pushed", Screen::BackArrow::Shown);
        QVariant received;
        bool done = false;
        navigator.pushForResult(screen).then(this, [&](const QVariant& value) {
            received = value;
            done = true;
        });
        QCOMPARE(navigator.depth(), 1);
        QCOMPARE(navigator.currentWidget(), screen);
        // Turns null when the screen is deleted, which shows that the navigator frees what it
        // pops.
        QPointer<Screen> watch = screen;
        // The value goes to the future of the screen on top and arrives there as a QVariant
        // holding 42.
        navigator.pop(42);
        QTRY_VERIFY(done);
        QCOMPARE(received, QVariant(42));
        QCOMPARE(navigator.currentWidget(), navigator.root());
        // The screen leaves the stack at once but may be deleted later, so this waits.
        QTRY_VERIFY(watch.isNull());
    }

    void backKeysCloseOnlyPushedScreens_data()
    {
        QTest::addColumn<QKeyCombination>("keys");
        QTest::newRow("escape") << QKeyCombination(Qt::Key_Escape);
        QTest::newRow("alt+left") << QKeyCombination(Qt::AltModifier, Qt::Key_Left);
    }
    void backKeysCloseOnlyPushedScreens()
    {
        QFETCH(QKeyCombination, keys);
        Navigator navigator;
        navigator.setRoot(new QWidget);
        // Two screens, so that one key press can be seen to close one screen and not the whole
        // stack.
        navigator.push(new Screen("One", Screen::BackArrow::Shown));
        navigator.push(new Screen("Two", Screen::BackArrow::Shown));
        navigator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&navigator));
        navigator.activateWindow();
        QTest::keyClick(navigator.top(), keys.key(), keys.keyboardModifiers());
        QCOMPARE(navigator.top()->title(), QString("One"));
        QTest::keyClick(navigator.top(), keys.key(), keys.keyboardModifiers());
        QCOMPARE(navigator.depth(), 0);
        // With nothing left above the root the same keys must do nothing, since the root cannot be
        // closed.
        QTest::keyClick(navigator.root(), keys.key(), keys.keyboardModifiers());
        QCOMPARE(navigator.currentWidget(), navigator.root());
    }

    void backArrowClosesTheScreenAndReplaceSwapsTheTop()
    {
        Navigator navigator;
        navigator.setRoot(new QWidget);
        auto* first = new Screen("First", Screen::BackArrow::Shown);
        bool firstClosed = false;
        navigator.pushForResult(first).then(this, [&](const QVariant&) { firstClosed = true; });
        // The replaced screen has ended as surely as a popped one, so its future has to complete
        // too, while the depth stays at 1.
        navigator.replace(new Screen("Second", Screen::BackArrow::Shown));
        QTRY_VERIFY(firstClosed);
        QCOMPARE(navigator.depth(), 1);
        QTest::mouseClick(navigator.top()->findChild<QToolButton*>("backButton"), Qt::LeftButton);
        QCOMPARE(navigator.depth(), 0);
    }

    void popToRootClosesEveryPushedScreen()
    {
        Navigator navigator;
        navigator.setRoot(new QWidget);
        bool firstClosed = false;
        // This screen lies under another when the stack is cleared, and its waiter must still be
        // told.
        navigator.pushForResult(new Screen("First", Screen::BackArrow::Shown))
            .then(this, [&](const QVariant&) { firstClosed = true; });
        // Pushed without a future, so a QPointer is what tells that it has been deleted.
        QPointer<Screen> second = new Screen("Second", Screen::BackArrow::Shown);
        navigator.push(second);
        navigator.popToRoot();
        QCOMPARE(navigator.depth(), 0);
        QCOMPARE(navigator.currentWidget(), navigator.root());
        QTRY_VERIFY(firstClosed);
        QTRY_VERIFY(second.isNull());
        // Nothing above the root: nothing more to close.
        navigator.popToRoot();
        QCOMPARE(navigator.currentWidget(), navigator.root());
    }

    void linkCardActivation()
    {
        LinkCard card("info", "Title", "Subtitle");
        card.resize(300, 90);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QSignalSpy activated(&card, &LinkCard::activated);
        // The middle of a card of 300 x 90.
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(150, 45));
        QCOMPARE(activated.count(), 1);
        // Pressed on the card, released beside it: cancelled, as with any button.
        QTest::mousePress(&card, Qt::LeftButton, {}, QPoint(150, 45));
        // x = 500 is beyond the card's width of 300.
        QTest::mouseRelease(&card, Qt::LeftButton, {}, QPoint(500, 45));
        QCOMPARE(activated.count(), 1);
        card.setFocus();
        QTest::keyClick(&card, Qt::Key_Return);
        QTest::keyClick(&card, Qt::Key_Space);
        // One click, one Return and one Space make 3; the cancelled press added nothing.
        QCOMPARE(activated.count(), 3);
    }

    void noticesShowOneAtATimeInOrder()
    {
        QWidget window;
        auto* screen = new Screen("Screen", Screen::BackArrow::None, &window);
        window.resize(400, 600);
        window.show();
        screen->notify("first", 30);
        screen->notify("second", 30);
        NoticeQueue& queue = NoticeQueue::of(screen);
        // No events have run since the notices were queued, so the first one's time cannot have
        // ended yet.
        QCOMPARE(queue.currentText(), QString("first"));
        QTRY_COMPARE(queue.currentText(), QString("second"));
        // An empty text means that the queue has run out.
        QTRY_COMPARE(queue.currentText(), QString());
    }

    void noticesOfAClosedScreenAreDropped()
    {
        QWidget window;
        auto* keeper = new Screen("Keeper", Screen::BackArrow::None, &window);
        auto* closing = new Screen("Closing", Screen::BackArrow::None, &window);
        window.show();
        // One queue, reached through the window, takes the notices of both screens; that is why
        // closing one screen must pick out its own notices and leave the other's.
        NoticeQueue& queue = NoticeQueue::of(&window);
        // Far longer than the test runs, so only the deletion of its screen can take this notice
        // away.
        closing->notify("shown now", 60000);
        closing->notify("waiting, never shown", 30);
        keeper->notify("after the closed screen", 30);
        QCOMPARE(queue.currentText(), QString("shown now"));
        // Deleting a child also takes it off its parent's list, so the window will not delete it
        // again.
        delete closing;
        // The notice on display goes with its screen; the queued one of that screen is skipped.
        QCOMPARE(queue.currentText(), QString("after the closed screen"));
    }

    void stateViewShowsOneStateAtATime_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<StateView::State>("state");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        // Takes plain literals and turns them into the QString columns, so that the table below
        // stays readable.
        const auto row = [](const char* name, const char* ending, const char* words, const char* reason,
                            StateView::State state, const char* shown, const char* message) {
            QTest::newRow(name) << QString::fromUtf8(ending) << QString::fromUtf8(words)
                                << QString::fromUtf8(reason) << state << QString::fromUtf8(shown)
                                << QString::fromUtf8(message);
        };
        using State = StateView::State;
        row("rows", "rows", "", "", State::Content, "content", "");
        row("no rows, a message", "none", "No entries found.", "", State::Empty, "stateMessage",
            "No entries found.");
        row("no rows, cards of its own", "none", "", "", State::Empty, "emptyCards", "");
        // Neither a text nor a widget is set for the empty case, so the content stays on view,
        // empty as it is, and the state is Content and not Empty.
        row("no rows, nothing to stand in", "nothing", "", "", State::Content, "content", "");
        row("failed, words that lead in", "failed", "Error loading logs: ", "disk I/O error", State::Failed,
            "stateMessage", "Error loading logs: disk I/O error");
        // After a full sentence the reason stands apart, below a blank line. The row before, whose
        // words end in a colon and a space, runs straight on into its reason.
        row("failed, a sentence", "failed", "Unable to load local data.", "no such table: x", State::Failed,
            "stateMessage", "Unable to load local data.\n\nno such table: x");
        // Without a reason the words stand alone, with no blank line trailing after them.
        row("failed, no reason", "failed", "Error loading news.", "", State::Failed, "stateMessage",
            "Error loading news.");
    }

    void stateViewShowsOneStateAtATime()
    {
        QFETCH(QString, ending);
        QFETCH(QString, words);
        QFETCH(QString, reason);
        QFETCH(StateView::State, state);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        auto* content = new QLabel("rows");
        content->setObjectName("content");
        StateView view(content);
        // Only the row with cards of its own gets an empty widget. It shares the ending "none"
        // with the row that has a message, and the missing words tell the two apart.
        if (ending == "none" && words.isEmpty()) {
            auto* cards = new ScrollColumn;
            cards->setObjectName("emptyCards");
            view.setEmptyWidget(cards);
        }
        view.resize(400, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // A new view is already loading, without a call to showLoading().
        QVERIFY(view.isLoading());
        QVERIFY(view.findChild<QWidget*>("stateSpinner")->isVisible());

        if (ending == "rows") {
            // The argument says whether the result was empty, so false means that there are rows.
            view.showLoaded(false);
        } else if (ending == "none") {
            // The text has to be set before showLoaded(true), which decides what to show in place
            // of the rows.
            if (!words.isEmpty())
                view.setEmptyText(words);
            view.showLoaded(true);
        } else if (ending == "nothing") {
            view.showLoaded(true);
        } else {
            view.showFailure(words, reason);
        }
        QCOMPARE(view.state(), state);
        QVERIFY(!view.isLoading());
        QVERIFY(!view.findChild<QWidget*>("stateSpinner")->isVisible());
        // Looked up by object name: the content, the message or the cards, whichever the row
        // expects.
        QVERIFY(view.findChild<QWidget*>(shown)->isVisible());
        QCOMPARE(view.message(), message);

        // A reload starts over from the spinner.
        view.showLoading();
        QVERIFY(view.findChild<QWidget*>("stateSpinner")->isVisible());
        QVERIFY(!view.findChild<QWidget*>(shown)->isVisible());
        // The old message is dropped as well, so an earlier failure cannot be read during a
        // reload.
        QCOMPARE(view.message(), QString());
    }

    // Whatever a scrolling column held, what is added after clearing it starts at the top again.
    void aClearedScrollColumnFillsFromTheTop()
    {
        ScrollColumn column;
        column.resize(300, 600);
        auto* first = new QLabel("first");
        column.addCentred(first);
        column.addWidget(new QLabel("second"));
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));
        QPointer<QLabel> gone = first;
        column.clear();
        // Checked without running events, so clear() has to delete its widgets at once and not
        // later.
        QVERIFY(gone.isNull());
        auto* again = new QLabel("again");
        column.addWidget(again);
        QTRY_VERIFY(again->isVisible());
        // The column is 600 high and holds one label. A spacer left over from before the clearing
        // would push the label down from its place at 16, and a lost one at the end could stretch
        // it beyond its natural height.
        QCOMPARE(again->y(), 16);
        QCOMPARE(again->height(), again->sizeHint().height());
    }

    void operatorDetailsCloseEveryWay_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Close") << "Close";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("click beside it") << "beside";
    }

    // The details of a search result and of a logbook entry are one dialog: over the window and
    // within it, the window below dimmed and its way back held off while it is up, and gone, with
    // the dimming, whichever way it is closed.
    void operatorDetailsCloseEveryWay()
    {
        QFETCH(QString, how);
        ScreenStack stack;
        QVERIFY(stack.exposed());
        Navigator& navigator = stack.navigator();
        Screen* below = stack.push(new Screen("Below", Screen::BackArrow::Shown));
        // The dialog deletes itself when it closes, and the QPointer turns null when it has.
        QPointer<OperatorDetailsDialog> dialog =
            new OperatorDetailsDialog("PD1ABC", QUrl(), stack.app().http(), below);
        dialog->addLine("Radio ID: 2041234");
        dialog->open();
        QTRY_VERIFY(dialog->isVisible());
        // The empty URL leaves no photo to load, so the placeholder is there from the start.
        QCOMPARE(dialog->photo()->state(), CallsignPhotoView::State::Placeholder);
        QVERIFY(navigator.geometry().contains(dialog->geometry()));
        QVERIFY(navigator.findChild<QWidget*>("detailsScrim"));
        // Alt+Left closes a pushed screen, as the back key test shows. While the dialog is up it
        // must close neither the dialog nor the screen below.
        QTest::keyClick(dialog, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(stack.top(), below);
        QVERIFY(dialog && dialog->isVisible());

        if (how == "Close") {
            QTest::mouseClick(dialog->findChild<QPushButton*>("detailsCloseButton"), Qt::LeftButton);
        } else if (how == "Escape") {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            // Beside the dialog lies the dimmed window, and the click lands on its dimming.
            const QPoint beside(5, 5);
            // Makes sure the chosen point is not covered by the dialog; both sides are in global
            // coordinates, since the dialog is a window of its own.
            QVERIFY(!dialog->geometry().contains(navigator.mapToGlobal(beside)));
            // childAt() gives the topmost child at the point, the one a real click would hit, so
            // the dimming has to lie above the screen.
            QWidget* dimming = navigator.childAt(beside);
            QVERIFY(dimming);
            QCOMPARE(dimming->objectName(), QString("detailsScrim"));
            QTest::mouseClick(dimming, Qt::LeftButton, {}, dimming->mapFrom(&navigator, beside));
        }
        QTRY_VERIFY(dialog.isNull());
        QVERIFY(!navigator.findChild<QWidget*>("detailsScrim"));
        QCOMPARE(stack.top(), below);
    }

    void detailsTextsCanBeSelectedAndCopied_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a directory entry's line") << "line";
        QTest::newRow("a logbook entry's row") << "row";
        QTest::newRow("the title") << "title";
    }

    // What the details show is worth copying: selected by mouse or keys, copied by Ctrl+C or by
    // the context menu's Copy.
    void detailsTextsCanBeSelectedAndCopied()
    {
        QFETCH(QString, kind);
        ScreenStack stack;
        QVERIFY(stack.exposed());
        Screen* below = stack.push(new Screen("Below", Screen::BackArrow::Shown));
        auto* dialog = new OperatorDetailsDialog("PD1ABC", QUrl(), stack.app().http(), below);
        // The test holds a plain pointer and never deletes the dialog, so closing it at the end
        // has to do so.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QLabel* label = nullptr;
        // addLine() returns the label itself, addRow() a row whose value is a child label, and the
        // title is there from construction. The same steps then run on whichever label was picked.
        if (kind == "line")
            label = dialog->addLine("Radio ID: 2041234");
        else if (kind == "row")
            label = dialog->addRow("Grid Square:", "JO22ab")->findChild<QLabel*>("detailValue");
        else
            label = dialog->findChild<QLabel*>("detailsTitle");
        dialog->open();
        // Key events and focus depend on the active window, so nothing may be typed before this.
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        const QString text = label->text();

        // The mouse drags over the text from its first letter to beyond its last.
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(1, label->height() / 2));
        QTest::mouseMove(label, QPoint(label->width() - 1, label->height() / 2));
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() - 1, label->height() / 2));
        QCOMPARE(label->selectedText(), text);
        // Cleared before each copy, so that a text left from an earlier one cannot pass for a new
        // one.
        QGuiApplication::clipboard()->clear();
        // Sent to whatever has the focus and not to the label directly, so the drag must also have
        // moved the focus to where copying works.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);

        // The keys select from where the text has been clicked.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(1, label->height() / 2));
        // A click without a drag drops the selection and only places the cursor.
        QCOMPARE(label->selectedText(), QString());
        QCOMPARE(QApplication::focusWidget(), label);
        // Home goes to the start and Shift+End selects from there to the end, so the whole text is
        // selected wherever the click fell.
        QTest::keyClick(label, Qt::Key_Home);
        QTest::keyClick(label, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(label->selectedText(), text);

        // The context menu's Copy: the selection, or the whole text when none is made.
        for (const bool selected : {true, false}) {
            // A selection of length 0 is no selection, so the second round tests copying the whole
            // text.
            if (!selected)
                label->setSelection(0, 0);
            QGuiApplication::clipboard()->clear();
            const QPoint at(2, label->height() / 2);
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, label->mapToGlobal(at));
            // sendEvent() returns only when the handler has, so the menu has to open without
            // blocking; otherwise the test could not go on to trigger its action.
            QCoreApplication::sendEvent(label, &menuEvent);
            QMenu* menu = nullptr;
            QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
            QCOMPARE(menu->parentWidget(), label);
            QAction* copy = menu->findChild<QAction*>("copyAction");
            QVERIFY(copy && copy->isEnabled());
            copy->trigger();
            // Closed before the next round, which would otherwise find this menu as the active
            // popup.
            menu->close();
            QCOMPARE(QGuiApplication::clipboard()->text(), text);
        }
        dialog->close();
    }

    void detailsOutlastTheAppLosingFocus_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("map") << "map";
        QTest::newRow("search") << "search";
        QTest::newRow("logbook") << "logbook";
    }

    // A link opened in the browser, or a switch to another app, takes the focus from the app: the
    // details stay up over their screen, and keep the keys while they are.
    void detailsOutlastTheAppLosingFocus()
    {
        QFETCH(QString, screen);
        ScreenStack stack;
        QVERIFY(stack.exposed());
        AppContext& app = stack.app();
        Screen* below = nullptr;
        QPointer<DetailsDialog> dialog;
        if (screen == "map") {
            // The three screens differ in what they hold and in where the focus lies, while the
            // dialog has to behave alike over each.
            below = stack.push(new HackerspacesScreen(app));
            dialog = new DetailsDialog("Space", below);
        } else {
            if (screen == "search")
                below = stack.push(new SearchScreen(app, stack.navigator()));
            else
                below = stack.push(new LogbookViewScreen(app, stack.navigator()));
            dialog = new OperatorDetailsDialog("PD1ABC", QUrl(), app.http(), below);
        }
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->addLine("Radio ID: 2041234");
        // The screen needs the focus before the dialog opens, so that there is a widget for the
        // focus to return to.
        QTRY_VERIFY(QApplication::focusWidget());
        // A QPointer, since the widget belongs to the screen and must not be compared after it has
        // gone.
        QPointer<QWidget> focused = QApplication::focusWidget();
        QVERIFY(!dialog->isAncestorOf(focused));
        dialog->open();
        QTRY_VERIFY(dialog->isAncestorOf(QApplication::focusWidget()));

        // There is no other app to switch to in the test, so the event is sent by hand and the
        // active window is taken away, as a real switch would do.
        QEvent deactivate(QEvent::ApplicationDeactivate);
        QCoreApplication::sendEvent(qApp, &deactivate);
        QApplication::setActiveWindow(nullptr);
        QCoreApplication::processEvents();
        // The QPointer is checked first, because a dialog that had closed would have been deleted
        // by now.
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(stack.navigator().findChild<QWidget*>("detailsScrim"));
        QCOMPARE(stack.top(), below);

        // Back in the app, the keys are the dialog's again, and the focus goes back once it closes.
        QEvent activate(QEvent::ApplicationActivate);
        QCoreApplication::sendEvent(qApp, &activate);
        QApplication::setActiveWindow(dialog);
        QTRY_VERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
        // Sent to the focused widget inside the dialog, so Escape has to reach the dialog from
        // there and close it without also closing the screen below.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(stack.top(), below);
        // The very widget that had the focus before the dialog opened, not merely some widget of
        // the same screen.
        QTRY_COMPARE(QApplication::focusWidget(), focused.data());
    }
};

QTEST_MAIN(TestUiWidgets)
#include "tst_ui_widgets.moc"
