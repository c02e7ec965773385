#pragma once

#include "foxhunt/screens/sound_player.h"
#include "ui/screen.h"

#include <memory>

class AppContext;
class Navigator;
class QPushButton;

// The Foxhunt's final screen: congratulations with confetti and applause, and the way to register
// as a winner for as long as the registration has not been made.
class PriceScreen : public Screen {
    Q_OBJECT
public:
    // The player plays the applause; by default the device's audio output.
    PriceScreen(AppContext& context, Navigator& navigator, std::unique_ptr<SoundPlayer> player = {},
                QWidget* parent = nullptr);
    ~PriceScreen() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _playApplauseSound();
    void _checkEasterEggsFound();
    void redraw();

    AppContext& m_context;
    Navigator& m_navigator;
    std::unique_ptr<SoundPlayer> m_player;
    bool m_applauseDue = false;
    bool m_showRegister = true;
    QPushButton* m_register;
};
