#include "platform/audioplayer.h"

namespace {
// Opens nothing: the program runs its show on its own clock when no music can be had.
class NoAudioPlayer final : public AudioPlayer {
public:
    bool open(const QString&) override { return false; }
    void close() override {}
    bool isOpen() const override { return false; }
    qint64 lengthMs() const override { return 0; }
    qint64 positionMs() const override { return 0; }
    bool isPlaying() const override { return false; }
    void playFrom(qint64) override {}
    void pause() override {}
    void stop() override {}
    void setVolume(double) override {}
};

AudioPlayers::Factory& factory() {
    static AudioPlayers::Factory f;
    return f;
}
} // namespace

namespace AudioPlayers {
void setFactory(Factory f) { factory() = std::move(f); }

std::unique_ptr<AudioPlayer> create() {
    if (factory())
        return factory()();
    return std::make_unique<NoAudioPlayer>();
}
} // namespace AudioPlayers
