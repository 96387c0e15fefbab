/*
 * Connects the sound code to the platform's audio engine through a replaceable backend. Callers
 * get the backend from current(), which makes the platform one when none is set, and each
 * successful play returns a channel that forwards to the engine's own.
 */
#include "td/sound/SoundBackend.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/SoundChannel.h"
#include "td/utils/Singletons.h"

namespace td::sound {

namespace {

class PlatformChannel : public SoundBackend::Channel {
public:
    // The channel must not be null, as the methods use it unchecked; play() returns before
    // wrapping a null one.
    explicit PlatformChannel(std::shared_ptr<platform::SoundChannel> channel)
        : channel_(std::move(channel)) {}
    ~PlatformChannel() override = default;
    double positionMs() const override { return channel_->positionMs(); }
    void stop() override { channel_->stop(); }
    void setVolume(double volume) override { channel_->setVolume(volume); }
    void setOnComplete(std::function<void()> fn) override { channel_->setOnComplete(std::move(fn)); }

private:
    std::shared_ptr<platform::SoundChannel> channel_;
};

class PlatformBackend : public SoundBackend {
public:
    std::shared_ptr<Channel> play(const std::shared_ptr<platform::Sound>& sound, double startMs, int repeats,
                                  double volume) override {
        auto channel = platform::AudioEngine::instance().play(sound, startMs, repeats, volume);
        if (!channel) return nullptr;
        return std::make_shared<PlatformChannel>(std::move(channel));
    }
};

// A function-local static is built on first use, so it is ready however early a caller comes.
std::shared_ptr<SoundBackend>& currentBackend() {
    static std::shared_ptr<SoundBackend> backend;
    return backend;
}

}  // namespace

// The reference is valid only until the backend is replaced or reset, unless the caller shares its
// ownership.
SoundBackend& SoundBackend::current() {
    auto& backend = currentBackend();
    if (!backend) backend = std::make_shared<PlatformBackend>();
    return *backend;
}

void SoundBackend::setCurrent(std::shared_ptr<SoundBackend> backend) {
    currentBackend() = std::move(backend);
    utils::Singletons::enrol(+[] { currentBackend().reset(); });
}

}  // namespace td::sound
