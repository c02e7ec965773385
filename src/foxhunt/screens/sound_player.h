#pragma once

#include <QUrl>
#include <memory>

// Plays one packaged sound at a time. A sound that cannot be played leaves the app silent: there
// is nothing a player could do about a missing audio device.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts the sound from its beginning; whatever was playing stops.
    virtual void play(const QUrl& sound) = 0;
};

// The device's audio output; the sound ends when the player is destroyed.
std::unique_ptr<SoundPlayer> makeMediaSoundPlayer();
