#pragma once

#include <QWidget>

class AppContext;
class BottomNavigationBar;
class Navigator;
class SwipeArea;

// The main window's content: one page at a time above a footer and the bottom navigation bar.
// A page is built when it is shown and deleted when another is shown, so it always starts afresh;
// the tab already shown keeps its page.
class MainScreen : public QWidget {
    Q_OBJECT
public:
    MainScreen(AppContext& context, Navigator& navigator, QWidget* parent = nullptr);

    int selectedIndex() const { return m_selectedIndex; }
    QWidget* currentPage() const;

    // Jumps straight to a tab's page, without a slide; nothing happens for the tab shown.
    void _onItemTapped(int index);

private:
    void _onPageChanged(int index);
    void showPage(int index);
    void focusOpeningField();
    void addShortcuts();
    QWidget* buildFooter();

    AppContext& m_context;
    Navigator& m_navigator;
    SwipeArea* m_pages;
    BottomNavigationBar* m_bar;
    int m_selectedIndex = 0;
};
