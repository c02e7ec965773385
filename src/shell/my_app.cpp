/*
 * Builds the top-level window around a navigator whose root is the main screen, and sets the look
 * shared by the whole application. The placement is read back in the constructor and stored in
 * closeEvent, so the Preferences must outlive the window.
 */
#include "shell/my_app.h"

#include "foxhunt/screens/reward_screens.h"
#include "platform/app_context.h"
#include "shell/main_screen.h"
#include "shell/startup.h"
#include "shell/window_placement.h"
#include "ui/app_theme.h"
#include "ui/focus_mark_style.h"
#include "ui/navigator.h"

#include <QApplication>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>

MyApp::MyApp(AppContext& context, qint64 foundEasterEggs, QWidget* parent)
    : QWidget(parent)
    , m_preferences(context.preferences())
    , m_navigator(new Navigator)
{
    setObjectName(QStringLiteral("myApp"));
    setWindowTitle(QStringLiteral("Vornalix"));
    setMinimumSize(360, 560);
    // Comes after setMinimumSize because restore reads that minimum and lowers it on a small
    // screen: with 1024 x 600 available, less 64 each way, 360 x 560 becomes 360 x 536.
    WindowPlacement::restore(*this, context.preferences());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);

    m_navigator->setRoot(new MainScreen(context, *m_navigator));
    // The final Foxhunt screen opens above the main window, so that its back arrow leads there.
    if (firstScreenFor(foundEasterEggs) == FirstScreen::Price)
        openRewardScreen(Foxhunt::Egg::Winner, context, *m_navigator);
}

void MyApp::closeEvent(QCloseEvent* event)
{
    WindowPlacement::save(*this, m_preferences);
    QWidget::closeEvent(event);
}

void MyApp::applyTheme(QApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The style is set first, as the palette below starts from the one app.style() supplies.
    app.setStyle(new FocusMarkStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QPalette palette = app.style()->standardPalette();
    palette.setColor(QPalette::Highlight, AppTheme::primaryBlue());
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, AppTheme::primaryBlue());
    palette.setColor(QPalette::Window, Qt::white);
    app.setPalette(palette);
}
