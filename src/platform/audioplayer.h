#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

// The one music stream of a show: the receiver window holds it, the console plays it in step
// with the show clock. Times are milliseconds of the track; the volume runs from 0.0 to 1.0.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    // Opens a track; its length is known once this returns true. A new open releases the
    // previous track first.
    virtual bool open(const QString& path) = 0;
    // Releases the track; nothing is open afterwards.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    virtual qint64 lengthMs() const = 0;
    virtual qint64 positionMs() const = 0;
    virtual bool isPlaying() const = 0;

    virtual void playFrom(qint64 ms) = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void setVolume(double volume) = 0;
};

namespace AudioPlayers {
// Makes the program's player. The widget side installs the real one at start; without it
// (tests of the core) a player that opens nothing is made.
using Factory = std::function<std::unique_ptr<AudioPlayer>()>;
void setFactory(Factory factory);
std::unique_ptr<AudioPlayer> create();
} // namespace AudioPlayers
