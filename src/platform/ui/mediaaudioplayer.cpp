/*
 * Plays one track at a time through Qt's media player or, with no output device, only counts time
 * for it. `open` decides which: it leaves m_player null for a silent track, and the position and
 * transport methods branch on that through stumm(). Since stumm() is also true for a closed
 * object, they test m_offen first. `open` blocks in a local event loop until the length is known,
 * so other events of the program can run meanwhile.
 */
#include "platform/ui/mediaaudioplayer.h"

#include "platform/clock.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

MediaAudioPlayer::MediaAudioPlayer(std::function<void()> unhoerbar) : m_unhoerbar(std::move(unhoerbar)) {}

MediaAudioPlayer::~MediaAudioPlayer() { close(); }

namespace {
// Waits, within the bound, for `fertig` to quit the loop.
void warten(QEventLoop& schleife, int ms) {
    // Started before the loop, the timer bounds the wait even when no other signal comes.
    QTimer frist;
    frist.setSingleShot(true);
    QObject::connect(&frist, &QTimer::timeout, &schleife, &QEventLoop::quit);
    frist.start(ms);
    schleife.exec();
}

// The length of a track that no device will play: the decoder reads it without a sound
// output, and when the stream does not tell its length the decoded buffers add up to it.
qint64 laengeOhneAusgabe(const QString& path, int frist) {
    QAudioDecoder decoder;
    QEventLoop schleife;
    qint64 summeUs = 0;
    // Tells a track read to its end from one cut short by an error or the time limit, whose sum
    // would be too small.
    bool fertig = false;
    QObject::connect(&decoder, &QAudioDecoder::durationChanged, &schleife, [&](qint64 ms) {
        if (ms > 0)
            schleife.quit();
    });
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, &schleife,
                     [&] { summeUs += decoder.read().duration(); });
    QObject::connect(&decoder, &QAudioDecoder::finished, &schleife, [&] {
        fertig = true;
        schleife.quit();
    });
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &schleife,
                     &QEventLoop::quit);
    decoder.setSource(QUrl::fromLocalFile(path));
    decoder.start();
    // An error raised by start() itself calls quit on a loop not yet running, which has no effect;
    // waiting then would use up the whole time limit.
    if (decoder.error() == QAudioDecoder::NoError)
        warten(schleife, frist);
    // A length the decoder reports wins over the sum. Buffer durations are in microseconds, so the
    // sum is rounded to milliseconds: 1234500 gives 1235. With 0 `open` fails.
    const qint64 laenge = decoder.duration() > 0 ? decoder.duration()
                          : fertig && decoder.error() == QAudioDecoder::NoError ? (summeUs + 500) / 1000
                                                                                : 0;
    decoder.stop();
    return laenge;
}
} // namespace

bool MediaAudioPlayer::open(const QString& path) {
    close();
    // The device is looked at for each track: one plugged in since the last is used.
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        // m_player stays null on this path, which is what makes the track silent.
        m_laenge = laengeOhneAusgabe(path, kLadezeitMs);
        if (m_laenge <= 0) {
            close();
            return false;
        }
        m_offen = true;
        if (m_unhoerbar)
            m_unhoerbar();
        return true;
    }

    m_player = std::make_unique<QMediaPlayer>();
    m_ausgabe = std::make_unique<QAudioOutput>();
    // A volume set before the track was opened takes effect here.
    m_ausgabe->setVolume(static_cast<float>(m_lautstaerke));
    m_player->setAudioOutput(m_ausgabe.get());
    // The run engine needs the length at once, so the track is loaded here, within a bound.
    QEventLoop schleife;
    // Media can count as loaded before its length is known, so both must hold, and both signals
    // below run the check. Invalid media ends the wait too; the test after the wait then decides.
    auto geladen = [this] {
        const auto status = m_player->mediaStatus();
        return status == QMediaPlayer::InvalidMedia
               || ((status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia)
                   && m_player->duration() > 0);
    };
    auto pruefen = [&] {
        if (geladen())
            schleife.quit();
    };
    QObject::connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, &schleife, pruefen);
    QObject::connect(m_player.get(), &QMediaPlayer::durationChanged, &schleife, pruefen);
    QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, &schleife, &QEventLoop::quit);
    m_player->setSource(QUrl::fromLocalFile(path));
    if (!geladen() && m_player->error() == QMediaPlayer::NoError)
        warten(schleife, kLadezeitMs);

    if (m_player->error() != QMediaPlayer::NoError || m_player->duration() <= 0) {
        close();
        return false;
    }
    m_laenge = m_player->duration();
    m_offen = true;
    return true;
}

void MediaAudioPlayer::close() {
    if (m_player)
        m_player->stop();
    // The player goes before the output it plays into. The volume is not reset: it holds for the
    // next track.
    m_player.reset();
    m_ausgabe.reset();
    m_offen = false;
    m_laenge = 0;
    m_stummAb = 0;
    m_stummSpielt = false;
}

qint64 MediaAudioPlayer::positionMs() const {
    if (!m_offen)
        return 0;
    if (!stumm())
        return m_player->position();
    if (!m_stummSpielt)
        return m_stummAb;
    // A track started from 60000 at clock 5000 is at 62500 when asked at clock 7500; past the end
    // the answer stays at the length.
    return qMin(m_laenge, m_stummAb + Clock::nowMs() - m_stummSeit);
}

// Nothing clears m_stummSpielt when a silent track runs out; its end is worked out from the clock
// on each call.
bool MediaAudioPlayer::isPlaying() const {
    if (!m_offen)
        return false;
    if (!stumm())
        return m_player->playbackState() == QMediaPlayer::PlayingState;
    // A silent track ends where the heard one would.
    return m_stummSpielt && m_stummAb + Clock::nowMs() - m_stummSeit < m_laenge;
}

void MediaAudioPlayer::playFrom(qint64 ms) {
    if (!m_offen || ms < 0)
        return;
    // A seek to the end or past it stops the track, and a silent one is then back at 0.
    if (ms >= m_laenge) {
        stop();
        return;
    }
    if (stumm()) {
        m_stummAb = ms;
        m_stummSeit = Clock::nowMs();
        m_stummSpielt = true;
        return;
    }
    m_player->setPosition(ms);
    m_player->play();
}

void MediaAudioPlayer::pause() {
    if (!m_offen)
        return;
    if (stumm()) {
        // The position is read while m_stummSpielt is still set; the other way round positionMs()
        // would return the old starting point.
        m_stummAb = positionMs();
        m_stummSpielt = false;
        return;
    }
    m_player->pause();
}

void MediaAudioPlayer::stop() {
    if (!m_offen)
        return;
    if (stumm()) {
        m_stummAb = 0;
        m_stummSpielt = false;
        return;
    }
    m_player->stop();
}

void MediaAudioPlayer::setVolume(double volume) {
    // The clamped value is kept even with no output, so that `open` can pass it on.
    m_lautstaerke = qBound(0.0, volume, 1.0);
    if (m_ausgabe)
        m_ausgabe->setVolume(static_cast<float>(m_lautstaerke));
}
