#pragma once

#include <QWidget>

class AppContext;
class Navigator;
class Preferences;
class QApplication;

// The app's window: title "Vornalix", the blue theme, and the navigation stack whose first screen
// start-up chose from the Foxhunt counter. It opens where the user left it (WindowPlacement).
class MyApp : public QWidget {
    Q_OBJECT
public:
    MyApp(AppContext& context, qint64 foundEasterEggs, QWidget* parent = nullptr);

    Navigator& navigator() const { return *m_navigator; }

    // The look every window of the app shares: one style on every platform, blue primary colour,
    // en_US as the one locale.
    static void applyTheme(QApplication& app);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Preferences& m_preferences;
    Navigator* m_navigator;
};
