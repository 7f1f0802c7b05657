#pragma once
#include "platform/audioplayer.h"

#include <QFile>

#include <QStringList>
#include <memory>

// A music player that opens the files that exist and notes every call in a list the test
// holds ("open PATH", "close", ...); install() makes it the program's player and counts how
// often one is made.
class RecordingAudioPlayer : public AudioPlayer {
public:
    struct Log {
        QStringList calls;
        int made = 0;
    };
    explicit RecordingAudioPlayer(std::shared_ptr<Log> log) : m_log(std::move(log)) {}

    static std::shared_ptr<Log> install() {
        auto log = std::make_shared<Log>();
        AudioPlayers::setFactory([log] {
            ++log->made;
            return std::make_unique<RecordingAudioPlayer>(log);
        });
        return log;
    }

    bool open(const QString& path) override {
        m_log->calls.append("open " + path);
        m_open = QFile::exists(path);
        return m_open;
    }
    void close() override {
        m_log->calls.append(QStringLiteral("close"));
        m_open = false;
    }
    bool isOpen() const override { return m_open; }
    qint64 lengthMs() const override { return 0; }
    qint64 positionMs() const override { return 0; }
    bool isPlaying() const override { return false; }
    void playFrom(qint64) override { m_log->calls.append(QStringLiteral("play")); }
    void pause() override {}
    void stop() override { m_log->calls.append(QStringLiteral("stop")); }
    void setVolume(double) override {}

private:
    std::shared_ptr<Log> m_log;
    bool m_open = false;
};
