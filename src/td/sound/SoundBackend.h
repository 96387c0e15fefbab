#pragma once

#include <functional>
#include <memory>

namespace platform {
class Sound;
}

namespace td::sound {

// What the sound manager asks of the platform: plays that give a channel, or none. The game
// runs on the platform's audio engine; tests put a fake with its own clock in its place.
class SoundBackend {
public:
    class Channel {
    public:
        virtual ~Channel() = default;
        virtual double positionMs() const = 0;
        virtual void stop() = 0;
        virtual void setVolume(double volume) = 0;
        // Called once, on the main thread, when the play ends by itself.
        virtual void setOnComplete(std::function<void()> fn) = 0;
    };

    virtual ~SoundBackend() = default;
    virtual std::shared_ptr<Channel> play(const std::shared_ptr<platform::Sound>& sound, double startMs,
                                          int repeats, double volume) = 0;

    static SoundBackend& current();
    // Null puts the platform's engine back.
    static void setCurrent(std::shared_ptr<SoundBackend> backend);
};

}  // namespace td::sound
