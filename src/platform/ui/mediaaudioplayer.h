#pragma once
#include "platform/audioplayer.h"

#include <functional>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

// The show's music over Qt Multimedia. Without a sound device the track still opens and
// tells its length; its position then runs on the monotonic clock from the last seek, so the
// show follows it exactly as it would follow the heard music.
class MediaAudioPlayer final : public AudioPlayer {
public:
    // `unhoerbar` is called each time a track opens that no sound device can play.
    explicit MediaAudioPlayer(std::function<void()> unhoerbar = {});
    ~MediaAudioPlayer() override;

    bool open(const QString& path) override;
    void close() override;
    bool isOpen() const override { return m_offen; }

    qint64 lengthMs() const override { return m_laenge; }
    qint64 positionMs() const override;
    bool isPlaying() const override;

    void playFrom(qint64 ms) override;
    void pause() override;
    void stop() override;
    void setVolume(double volume) override;
    double volume() const { return m_lautstaerke; }

    // The longest `open` waits for the track to load.
    static constexpr int kLadezeitMs = 5000;

private:
    bool stumm() const { return !m_player; }

    std::function<void()> m_unhoerbar;
    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_ausgabe;
    // No player while no sound device is there: the track then runs on the clock.
    bool m_offen = false;
    qint64 m_laenge = 0;
    double m_lautstaerke = 1.0;
    // The silent clock: where the last seek put the track and when.
    qint64 m_stummAb = 0;
    qint64 m_stummSeit = 0;
    bool m_stummSpielt = false;
};
