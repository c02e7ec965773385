#include "ui/navigator.h"

#include "ui/screen.h"

#include <QApplication>
#include <QScrollArea>
#include <QShortcut>
#include <utility>

namespace {

bool takesTab(const QWidget* widget, const QWidget* within)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(within);
}

// A column that scrolls takes the focus only to scroll; the controls are inside it.
bool onlyScrolls(const QWidget* widget)
{
    return qobject_cast<const QScrollArea*>(widget) != nullptr;
}

// The first control Tab reaches in the screen's body, or else the column that scrolls it (a page
// of text), or else the first in its title bar (the back arrow).
QWidget* firstControl(QWidget* shown)
{
    const auto* screen = qobject_cast<Screen*>(shown);
    QWidget* inBody = nullptr;
    QWidget* column = nullptr;
    QWidget* anywhere = nullptr;
    for (QWidget* widget = shown->nextInFocusChain(); widget && widget != shown && !inBody;
         widget = widget->nextInFocusChain()) {
        if (!shown->isAncestorOf(widget) || !takesTab(widget, shown))
            continue;
        if (!anywhere)
            anywhere = widget;
        if (!screen || !screen->body()->isAncestorOf(widget))
            continue;
        if (!onlyScrolls(widget))
            inBody = widget;
        else if (!column)
            column = widget;
    }
    return inBody ? inBody : column ? column : anywhere;
}

} // namespace

Navigator::Navigator(QWidget* parent)
    : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("navigator"));
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] { pop(); });
        m_backShortcuts << shortcut;
    }
    updateShortcuts();
}

Navigator::~Navigator()
{
    // Whoever waits for a result learns that the screen has gone, but only once the screens
    // themselves have: a waiter that lives on one of them (a tab of the main window waits for the
    // screen it opened and rebuilds itself then) must not be called back into a stack that is
    // being torn down.
    const QList<Entry> entries = std::exchange(m_entries, {});
    for (const Entry& entry : entries)
        delete entry.screen.data();
    delete m_root;
    for (const Entry& entry : entries) {
        entry.promise->addResult(QVariant());
        entry.promise->finish();
    }
}

void Navigator::setRoot(QWidget* root)
{
    while (!m_entries.isEmpty())
        close(m_entries.takeLast(), {});
    if (m_root) {
        removeWidget(m_root);
        m_root->deleteLater();
    }
    m_root = root;
    addWidget(root);
    setCurrentWidget(root);
    focusShown();
    updateShortcuts();
}

void Navigator::push(Screen* screen)
{
    add(screen, std::make_shared<QPromise<QVariant>>());
}

QFuture<QVariant> Navigator::pushForResult(Screen* screen)
{
    auto promise = std::make_shared<QPromise<QVariant>>();
    QFuture<QVariant> future = promise->future();
    add(screen, std::move(promise));
    return future;
}

void Navigator::add(Screen* screen, std::shared_ptr<QPromise<QVariant>> promise)
{
    promise->start();
    QWidget* focused = QApplication::focusWidget();
    m_entries.append({screen, std::move(promise), isAncestorOf(focused) ? focused : nullptr});
    addWidget(screen);
    setCurrentWidget(screen);
    // Only the top screen's arrow closes anything; an arrow of a covered screen cannot be reached.
    connect(screen, &Screen::backRequested, this, [this, screen] {
        if (top() == screen)
            pop();
    });
    focusShown();
    updateShortcuts();
}

void Navigator::pop(const QVariant& result)
{
    if (m_entries.isEmpty())
        return;
    const Entry closed = m_entries.takeLast();
    close(closed, result);
    setCurrentWidget(m_entries.isEmpty() ? m_root : m_entries.last().screen.data());
    focusShown(closed.opener);
    updateShortcuts();
}

void Navigator::replace(Screen* screen)
{
    if (m_entries.isEmpty())
        return push(screen);
    const Entry replaced = m_entries.takeLast();
    push(screen);
    // The screen stands in for the replaced one: closing it returns to what opened that one.
    m_entries.last().opener = replaced.opener;
    close(replaced, {});
}

void Navigator::popToRoot()
{
    while (!m_entries.isEmpty())
        close(m_entries.takeLast(), {});
    setCurrentWidget(m_root);
    focusShown();
    updateShortcuts();
}

Screen* Navigator::top() const
{
    return m_entries.isEmpty() ? nullptr : m_entries.last().screen.data();
}

void Navigator::close(Entry entry, const QVariant& result)
{
    if (entry.screen) {
        removeWidget(entry.screen);
        entry.screen->hide();
        // Later: the screen may be closing itself from one of its own handlers.
        entry.screen->deleteLater();
    }
    entry.promise->addResult(result);
    entry.promise->finish();
}

void Navigator::focusShown(QWidget* opener)
{
    QWidget* shown = currentWidget();
    if (!shown)
        return;
    if (opener && shown->isAncestorOf(opener) && takesTab(opener, shown))
        return opener->setFocus(Qt::OtherFocusReason);
    // The root keeps the focus itself: a window that has just opened shows no focus mark nobody
    // asked for, and its first Tab goes to its first control. So does a screen that wants no
    // control pressed by a key meant for another.
    const auto* screen = qobject_cast<Screen*>(shown);
    if (screen && screen->openingField() && takesTab(screen->openingField(), shown))
        return screen->openingField()->setFocus(Qt::OtherFocusReason);
    const bool onNoControl =
        shown == m_root || (screen && screen->openingFocus() == Screen::OpeningFocus::NoControl);
    if (QWidget* first = onNoControl ? nullptr : firstControl(shown))
        return first->setFocus(Qt::TabFocusReason);
    shown->setFocus();
}

void Navigator::updateShortcuts()
{
    // Escape is left to the root's own widgets (a popup, a field) when nothing is pushed, and to
    // a screen that offers no way back (a form only its own buttons may leave).
    const Screen* shown = top();
    const bool keysGoBack = shown && shown->backArrow() == Screen::BackArrow::Shown;
    for (QShortcut* shortcut : std::as_const(m_backShortcuts))
        shortcut->setEnabled(keysGoBack);
}
