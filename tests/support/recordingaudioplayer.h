#pragma once
#include "platform/audioplayer.h"

#include <QStringList>
#include <stdexcept>

// A music player for tests: it opens any name, has the length it is given, and records every
// call in order ("open NAME", "playFrom 5050", "pause", "stop", "volume 0.4"). Playing moves
// nothing by itself: a test sets `position` as the music would have moved.
class RecordingAudioPlayer final : public AudioPlayer {
public:
    QStringList calls;
    qint64 length = 0;
    qint64 position = 0;
    bool playing = false;
    bool opened = false;
    bool failOpen = false; // the track cannot be opened
    bool failPlay = false; // playing fails inside the audio library (std::runtime_error)

    bool open(const QString& path) override {
        calls.append("open " + path);
        opened = !failOpen;
        return opened;
    }
    void close() override {
        calls.append(QStringLiteral("close"));
        opened = false;
        playing = false;
    }
    bool isOpen() const override { return opened; }
    qint64 lengthMs() const override { return length; }
    qint64 positionMs() const override { return position; }
    bool isPlaying() const override { return playing; }
    void playFrom(qint64 ms) override {
        calls.append("playFrom " + QString::number(ms));
        if (failPlay)
            throw std::runtime_error("audio device lost");
        position = ms;
        playing = true;
    }
    void pause() override {
        calls.append(QStringLiteral("pause"));
        playing = false;
    }
    void stop() override {
        calls.append(QStringLiteral("stop"));
        playing = false;
    }
    void setVolume(double volume) override { calls.append("volume " + QString::number(volume)); }
};
