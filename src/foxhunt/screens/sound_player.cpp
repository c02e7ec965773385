#include "foxhunt/screens/sound_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace {

class MediaSoundPlayer : public SoundPlayer {
public:
    MediaSoundPlayer() { m_player.setAudioOutput(&m_output); }
    ~MediaSoundPlayer() override { m_player.stop(); }

    void play(const QUrl& sound) override
    {
        // Errors are left unheard on purpose: the player stays silent and nothing else depends on it.
        m_player.setSource(sound);
        m_player.play();
    }

private:
    QAudioOutput m_output;
    QMediaPlayer m_player;
};

} // namespace

std::unique_ptr<SoundPlayer> makeMediaSoundPlayer()
{
    return std::make_unique<MediaSoundPlayer>();
}
