/*
 * Shows one tab's page at a time and keeps the page, the bar's mark and m_selectedIndex in step.
 * Taps and keyboard shortcuts go through _onItemTapped, which ignores the tab already shown;
 * swipes take their own path through showPage and _onPageChanged. Both finish by offering the
 * focus to the new page's opening field, so the page must be in place first.
 */
#include "shell/main_screen.h"

#include "shell/main_pages.h"
#include "ui/app_theme.h"
#include "ui/bottom_navigation_bar.h"
#include "ui/plain_label.h"
#include "ui/screen.h"
#include "ui/swipe_area.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
const QString kMakersNotice = QStringLiteral("Made with care by radio amateurs for radio amateurs · 73!");
} // namespace

MainScreen::MainScreen(AppContext& context, Navigator& navigator, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_navigator(navigator)
    , m_pages(new SwipeArea)
    , m_bar(new BottomNavigationBar(mainTabs()))
{
    setObjectName(QStringLiteral("mainScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pages, 1);
    layout->addWidget(buildFooter());
    layout->addWidget(m_bar);

    connect(m_bar, &BottomNavigationBar::tapped, this, &MainScreen::_onItemTapped);
    connect(m_pages, &SwipeArea::swiped, this, [this](int step) {
        // A swipe stops at the ends, unlike the Ctrl+Tab shortcuts, which wrap round: with six
        // tabs, a step of 1 from index 5 gives 6 and is dropped.
        const int target = m_selectedIndex + step;
        if (target < 0 || target >= int(mainTabs().size()))
            return;
        showPage(target);
        _onPageChanged(target);
        focusOpeningField();
    });
    addShortcuts();
    // The window starts with the focus on the main screen itself rather than on the first card or
    // tab, which would show a focus mark nobody asked for.
    setFocusPolicy(Qt::ClickFocus);
    showPage(0);
    _onPageChanged(0);
}

QWidget* MainScreen::currentPage() const
{
    return m_pages->page();
}

void MainScreen::_onItemTapped(int index)
{
    if (index < 0 || index >= int(mainTabs().size()))
        return;
    // The tab shown keeps its page: a typed search and its results stay as they are.
    if (index == m_selectedIndex && currentPage())
        return;
    m_selectedIndex = index;
    m_bar->setCurrentIndex(index);
    showPage(index);
    focusOpeningField();
}

// Must run after showPage, since it looks at the page now in place. A page that is not a Screen,
// or has no opening field, leaves the focus where it was.
void MainScreen::focusOpeningField()
{
    // A tab opened to be typed into (Search) has the keys in its field at once.
    if (auto* page = qobject_cast<Screen*>(currentPage()); page && page->openingField())
        page->openingField()->setFocus(Qt::OtherFocusReason);
}

void MainScreen::_onPageChanged(int index)
{
    m_selectedIndex = index;
    m_bar->setCurrentIndex(index);
}

// Swaps the page only; the caller sets m_selectedIndex and the bar. Since the old page goes,
// currentPage asks the swipe area each time instead of a pointer being kept here.
void MainScreen::showPage(int index)
{
    m_pages->setPage(createMainPage(index, m_context, m_navigator));
}

void MainScreen::addShortcuts()
{
    const int count = int(mainTabs().size());
    for (int i = 0; i < count; ++i) {
        // The digit keys have consecutive codes, so i = 0 gives Ctrl+1 and i = 5 gives Ctrl+6;
        // this holds for up to nine tabs.
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)), this);
        connect(shortcut, &QShortcut::activated, this, [this, i] { _onItemTapped(i); });
    }
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    connect(next, &QShortcut::activated, this,
            [this, count] { _onItemTapped((m_selectedIndex + 1) % count); });
    // Qt reports Shift+Tab as Key_Backtab, so the shortcut has to name that key. Adding count
    // before taking 1 keeps the remainder from going negative: with six tabs, index 0 gives 5 % 6
    // = 5.
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this);
    connect(previous, &QShortcut::activated, this,
            [this, count] { _onItemTapped((m_selectedIndex + count - 1) % count); });
}

QWidget* MainScreen::buildFooter()
{
    auto* footer = plainLabel(kMakersNotice);
    footer->setObjectName(QStringLiteral("makersNotice"));
    footer->setFont(AppTheme::font(12));
    footer->setAlignment(Qt::AlignCenter);
    footer->setContentsMargins(8, 8, 8, 8);
    // A label paints no background of its own by default; without this the blue Window colour set
    // below would not show.
    footer->setAutoFillBackground(true);
    QPalette colours = footer->palette();
    colours.setColor(QPalette::Window, AppTheme::blueAccent());
    colours.setColor(QPalette::WindowText, Qt::white);
    footer->setPalette(colours);
    return footer;
}
