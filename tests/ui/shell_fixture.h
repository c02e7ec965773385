/*
 * Sets the main window as the root of a navigator over a test context, and lets a test show it and
 * read the current page and the notice text.
 */
#pragma once

#include "shell/main_screen.h"
#include "support/link_cards.h"
#include "support/test_context.h"
#include "ui/link_card.h"
#include "ui/navigator.h"
#include "ui/notice_queue.h"
#include "ui/screen.h"

#include <QTest>

// The main window as the app builds it, on a fresh context, shown offscreen.
struct ShellFixture {
    // Declared before the navigator, so it is destroyed after it.
    TestContext context;
    Navigator navigator;
    MainScreen* main = nullptr;

    ShellFixture()
    {
        main = new MainScreen(context.app(), navigator);
        navigator.setRoot(main);
        navigator.resize(480, 800);
    }

    bool show()
    {
        navigator.show();
        return QTest::qWaitForWindowExposed(&navigator);
    }

    // Null when the current page is not a Screen.
    Screen* page() const { return qobject_cast<Screen*>(main->currentPage()); }
    QString notice() { return NoticeQueue::of(&navigator).currentText(); }
};
