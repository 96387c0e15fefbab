/*
 * Checks that sending the app to the background and back carries the music on from where it was. A
 * headless application and the startup object are set up, a backend with a hand-set clock takes
 * the place of real playback, and the stage is sent the two activation events. The result is read
 * from the list of channels the sound manager asked that backend for.
 */
#include <functional>
#include <memory>
#include <vector>

#include "../platform_audio/AudioTestSounds.h"
#include "AppFixture.h"
#include "GameStartup.h"
#include "platform/app/Application.h"
#include "platform/assets/AssetManager.h"
#include "platform/audio/Sound.h"
#include "platform/display/Event.h"
#include "td/sound/SoundBackend.h"
#include "td/sound/SoundInfo.h"
#include "td/sound/SoundManager.h"

namespace {

// Plays on a clock of the test's own: each channel knows where it started and how far it got.
class ClockBackend : public td::sound::SoundBackend {
public:
    // The position is the start offset plus the time gone by on the backend's clock: started at 0
    // with the clock at 1200, it is 1200. stop only sets a flag and does not freeze the position,
    // so the place to resume from has to be read before the clock moves on.
    struct Play : Channel {
        const double* now = nullptr;
        double started = 0, startMs = 0;
        bool stopped = false;
        double positionMs() const override { return startMs + (*now - started); }
        void stop() override { stopped = true; }
        void setVolume(double) override {}
        void setOnComplete(std::function<void()>) override {}
    };
    // Keeps each channel in the order of the calls, so the test can look at the first one after it
    // was stopped and at the offset asked for the second.
    std::shared_ptr<Channel> play(const std::shared_ptr<platform::Sound>&, double startMs, int,
                                  double) override {
        auto p = std::make_shared<Play>();
        p->now = &now;
        p->started = now;
        p->startMs = startMs;
        plays.push_back(p);
        return p;
    }
    double now = 0;
    std::vector<std::shared_ptr<Play>> plays;
};

class GameStartupTest : public AppFixture {};

}  // namespace

TEST_F(GameStartupTest, TheBackgroundPausesTheSoundManagerAndTheFrontResumesWhereItWas) {
    platform::Options options;
    options.headless = true;
    options.frames = 1;
    platform::Application app(options);
    ASSERT_TRUE(app.init());
    GameStartup startup(app);
    startup.start();

    auto backend = std::make_shared<ClockBackend>();
    // The backend is put in after the startup and before the music plays, so the music begins on
    // the test's clock.
    td::sound::SoundBackend::setCurrent(backend);
    auto wav = audiotest::wav(5000);
    auto group = platform::AssetManager::create();
    group->addSound("menu", platform::Sound::fromMemory(wav.data(), wav.size()));
    auto& sounds = td::sound::SoundManager::getInstance();
    sounds.addSounds(*group, {std::make_shared<td::sound::SoundInfo>("menu", true, 1, true, 0)});
    sounds.playMusic("menu");
    ASSERT_EQ(backend->plays.size(), 1u);
    backend->now = 1200;

    app.stage().dispatchEventWith(platform::Event::DEACTIVATE);
    // The channel is stopped for good while the manager's copy stays busy. That is how a pause
    // differs from an end here: the manager keeps the sound and its place, and no channel is held
    // in the background.
    EXPECT_TRUE(backend->plays[0]->stopped);
    EXPECT_TRUE(sounds.getMusicItem("menu")->copies().front()->isBusy()) << "paused, not stopped";
    backend->now = 60000;  // a minute in the background
    app.stage().dispatchEventWith(platform::Event::ACTIVATE);
    ASSERT_EQ(backend->plays.size(), 2u);
    // Resuming asks for a new channel that starts at 1200. Had the background time been counted,
    // the offset would be near 60000.
    EXPECT_NEAR(backend->plays[1]->startMs, 1200, 1);
}
