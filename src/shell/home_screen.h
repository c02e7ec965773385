#pragma once

#include "foxhunt/egg.h"
#include "ui/screen.h"

#include <chrono>

class AppContext;
class Navigator;
class QLabel;

// The Home tab: greets the user by callsign, introduces the app, and hides Foxhunt egg 6 behind
// a long press on the logo.
class HomeScreen : public Screen {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kEggDelay{5000};

    HomeScreen(AppContext& context, Navigator& navigator, QWidget* parent = nullptr);

    // Tests shorten the wait between the long press and the popup.
    void setEggDelay(std::chrono::milliseconds delay) { m_eggDelay = delay; }

signals:
    void easterEggTriggered(Foxhunt::Egg egg);

private:
    void _loadUsername();
    void _onLogoLongPressed();
    void _showEasterEggPopup();
    void _openLogoEgg();
    QWidget* _buildLogo();
    QWidget* _buildTexts();

    AppContext& m_context;
    Navigator& m_navigator;
    QString m_displayName = QStringLiteral("to our App");
    std::chrono::milliseconds m_eggDelay = kEggDelay;
};
