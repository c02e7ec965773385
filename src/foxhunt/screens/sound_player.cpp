#include "foxhunt/screens/sound_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace {

class MediaSoundPlayer : public SoundPlayer {
public:
    ~MediaSoundPlayer() override
    {
        if (!m_player)
            return;
        // Qt 6.4's GStreamer player crashes when it is destroyed with a sound still loaded: taking
        // its pipeline apart calls back into the half-destroyed player. Unloading the sound first
        // takes the pipeline apart while the player is whole.
        m_player->stop();
        m_player->setSource(QUrl());
    }

    void play(const QUrl& sound) override
    {
        // The media framework is brought up on the first sound only: that takes a moment which
        // the screen that owns the player should not wait for.
        if (!m_player) {
            m_output = std::make_unique<QAudioOutput>();
            m_player = std::make_unique<QMediaPlayer>();
            m_player->setAudioOutput(m_output.get());
        }
        // Errors are left unheard on purpose: the player stays silent and nothing else depends on it.
        m_player->setSource(sound);
        m_player->play();
    }

private:
    // The output outlives the player that sends to it.
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
};

} // namespace

std::unique_ptr<SoundPlayer> makeMediaSoundPlayer()
{
    return std::make_unique<MediaSoundPlayer>();
}
