#pragma once

#include <QFuture>
#include <QList>
#include <QPointer>
#include <QPromise>
#include <QStackedWidget>
#include <QVariant>
#include <memory>

class Screen;
class QShortcut;

// The stack of screens above the main window. The root (the main window's content) stays at the
// bottom; pushed screens are closed by their back arrow, Escape or Alt+Left, and deleted then.
class Navigator : public QStackedWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // Makes the widget the only one on the stack; every earlier screen is closed.
    void setRoot(QWidget* root);
    QWidget* root() const { return m_root; }

    void push(Screen* screen);
    // Completes with the value given to pop() when the screen closes (an empty value when it is
    // closed by its back arrow or replaced).
    QFuture<QVariant> pushForResult(Screen* screen);
    // Closes the top pushed screen; nothing happens when only the root is shown.
    void pop(const QVariant& result = {});
    // Puts the screen in place of the top pushed screen (or pushes it when none is).
    void replace(Screen* screen);
    // Closes every pushed screen and shows the root again.
    void popToRoot();

    // Pushed screens above the root.
    int depth() const { return int(m_entries.size()); }
    Screen* top() const;

private:
    struct Entry {
        // Guarded: a screen deleted behind the stack's back must not leave a dangling entry.
        QPointer<Screen> screen;
        std::shared_ptr<QPromise<QVariant>> promise;
        // The control that had the keys when the screen opened: it has them again when it closes.
        QPointer<QWidget> opener;
    };
    void add(Screen* screen, std::shared_ptr<QPromise<QVariant>> promise);
    void close(Entry entry, const QVariant& result);
    void updateShortcuts();
    // Gives the keys to the first control of the shown screen (or back to the one that opened the
    // screen that closed), so that no key is lost on a widget the user cannot see.
    void focusShown(QWidget* opener = nullptr);

    QPointer<QWidget> m_root;
    QList<Entry> m_entries;
    QList<QShortcut*> m_backShortcuts;
};
