#pragma once

#include "support/test_context.h"
#include "ui/navigator.h"
#include "ui/screen.h"

#include <QCoreApplication>
#include <QSize>
#include <QTest>
#include <QWidget>
#include <memory>

// What a screen test opens its screens on: a fresh context, and a window's stack of screens above
// an empty root, shown, as a tab of the main window would push them.
class ScreenStack {
public:
    explicit ScreenStack(QSize size = QSize(412, 860))
        : ScreenStack({}, size)
    {
    }

    // With some settings changed from the context's own, as an INI file changes them.
    explicit ScreenStack(const QList<QPair<QString, QString>>& settings, QSize size = QSize(412, 860))
        : m_context(settings)
    {
        m_navigator->setRoot(new QWidget);
        m_navigator->resize(size);
        m_navigator->show();
        m_exposed = QTest::qWaitForWindowExposed(m_navigator.get());
    }

    // The screens go first, and those deleted later with them too: they still use the context.
    ~ScreenStack()
    {
        m_navigator.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ScreenStack(const ScreenStack&) = delete;
    ScreenStack& operator=(const ScreenStack&) = delete;

    TestContext& context() { return m_context; }
    AppContext& app() { return m_context.app(); }
    Navigator& navigator() { return *m_navigator; }
    Screen* top() const { return m_navigator->top(); }
    bool exposed() const { return m_exposed; }

    template <typename S> S* push(S* screen)
    {
        m_navigator->push(screen);
        return screen;
    }

private:
    TestContext m_context;
    std::unique_ptr<Navigator> m_navigator = std::make_unique<Navigator>();
    bool m_exposed = false;
};
