#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "AudioTestSounds.h"
#include "platform/anim/TweenClock.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"

using platform::AudioEngine;
using platform::Sound;
using platform::SoundChannel;

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);  // never sound on a desktop while testing
        AudioEngine::resetInstance();
        ASSERT_TRUE(AudioEngine::instance().open());
    }
    void TearDown() override { AudioEngine::resetInstance(); }

    static std::shared_ptr<Sound> tone(double ms) {
        auto bytes = audiotest::wav(ms);
        auto sound = Sound::fromMemory(bytes.data(), bytes.size());
        EXPECT_TRUE(sound);
        return sound;
    }

    // Pumps the engine like the main loop until `done` holds or `limitMs` passes.
    static bool pumpUntil(const std::function<bool()>& done, int limitMs = 3000) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (std::chrono::steady_clock::now() < until) {
            AudioEngine::instance().pump();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
};

TEST_F(AudioEngineTest, DecodesMp3AndRejectsDamagedData) {
    auto mp3 = audiotest::mp3(400);
    std::string error;
    auto sound = Sound::fromMemory(mp3.data(), mp3.size(), &error);
    ASSERT_TRUE(sound) << error;
    // The encoder pads a little, it never cuts.
    EXPECT_GE(sound->lengthMs(), 390);
    EXPECT_LT(sound->lengthMs(), 600);

    std::vector<std::uint8_t> junk(2000, 0x5a);
    EXPECT_FALSE(Sound::fromMemory(junk.data(), junk.size(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Sound::fromMemory(nullptr, 0, &error));
    EXPECT_FALSE(Sound::fromFile("/nonexistent/none.mp3", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(AudioEngineTest, AllChannelsBusyGivesNoChannelUntilOneIsFree) {
    auto sound = tone(5000);
    std::vector<std::shared_ptr<SoundChannel>> channels;
    for (int i = 0; i < AudioEngine::kChannels; ++i) {
        auto channel = AudioEngine::instance().play(sound);
        ASSERT_TRUE(channel) << "channel " << i;
        channels.push_back(channel);
    }
    EXPECT_GE(AudioEngine::kChannels, 32);
    EXPECT_EQ(AudioEngine::instance().busyChannels(), AudioEngine::kChannels);
    EXPECT_FALSE(AudioEngine::instance().play(sound));

    channels[7]->stop();
    EXPECT_FALSE(channels[7]->isActive());
    auto again = AudioEngine::instance().play(sound);
    EXPECT_TRUE(again);
    EXPECT_FALSE(AudioEngine::instance().play(sound));
}

TEST_F(AudioEngineTest, StartOffsetSetsThePositionAndEachRepeatStartsThere) {
    auto sound = tone(1000);
    auto channel = AudioEngine::instance().play(sound, 600);
    ASSERT_TRUE(channel);
    EXPECT_GE(channel->positionMs(), 600);
    EXPECT_LT(channel->positionMs(), 900);
    ASSERT_TRUE(pumpUntil([&] { return channel->positionMs() > 620; }));

    // 100 ms from the offset, played three times.
    bool ended = false;
    auto repeated = AudioEngine::instance().play(sound, 900, 2);
    repeated->setOnComplete([&] { ended = true; });
    auto started = std::chrono::steady_clock::now();
    double highest = 0;
    ASSERT_TRUE(pumpUntil([&] {
        if (repeated->isActive()) {
            double at = repeated->positionMs();
            EXPECT_GE(at, 900);
            EXPECT_LE(at, 1000);
            highest = std::max(highest, at);
        }
        return ended;
    }));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(250));
    EXPECT_DOUBLE_EQ(repeated->positionMs(), 1000);

    // A start past the end plays at once to the end and still gives its notice.
    bool lateEnded = false;
    auto late = AudioEngine::instance().play(sound, 5000);
    ASSERT_TRUE(late);
    late->setOnComplete([&] { lateEnded = true; });
    EXPECT_TRUE(pumpUntil([&] { return lateEnded; }));
}

TEST_F(AudioEngineTest, EndNoticeComesOnceFromPumpOnTheCallingThread) {
    auto sound = tone(60);
    int notices = 0;
    std::thread::id where;
    auto channel = AudioEngine::instance().play(sound);
    ASSERT_TRUE(channel);
    channel->setOnComplete([&] {
        ++notices;
        where = std::this_thread::get_id();
    });
    // Without a pump the notice waits, however long the sound has been over.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(notices, 0);
    AudioEngine::instance().pump();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_FALSE(channel->isActive());
    AudioEngine::instance().pump();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(AudioEngine::instance().busyChannels(), 0);

    // A stopped channel sends none.
    int stoppedNotices = 0;
    auto stopped = AudioEngine::instance().play(sound);
    stopped->setOnComplete([&] { ++stoppedNotices; });
    stopped->stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    AudioEngine::instance().pump();
    EXPECT_EQ(stoppedNotices, 0);
}

TEST_F(AudioEngineTest, TheMainLoopsTweenClockDeliversTheNotices) {
    platform::TweenClock::resetInstance();
    auto sound = tone(40);
    bool ended = false;
    auto channel = AudioEngine::instance().play(sound);
    channel->setOnComplete([&] { ended = true; });
    for (int frame = 0; frame < 300 && !ended; ++frame) {
        platform::TweenClock::instance().advance(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(platform::TweenClock::instance().delayedCallCount(), 0u);  // idle: nothing polls
}

TEST_F(AudioEngineTest, FinishedChannelsAreReusedEvenBeforeTheirNotice) {
    auto shortSound = tone(30);
    int notices = 0;
    for (int i = 0; i < AudioEngine::kChannels; ++i) {
        auto channel = AudioEngine::instance().play(shortSound);
        ASSERT_TRUE(channel);
        channel->setOnComplete([&] { ++notices; });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // Every play has ended; the next play finds a channel and the notices still come.
    EXPECT_TRUE(AudioEngine::instance().play(shortSound));
    EXPECT_EQ(notices, 0);
    AudioEngine::instance().pump();
    EXPECT_EQ(notices, AudioEngine::kChannels);
}

TEST_F(AudioEngineTest, PauseAllHoldsPositionsAndResumeGoesOn) {
    auto sound = tone(3000);
    auto channel = AudioEngine::instance().play(sound);
    ASSERT_TRUE(pumpUntil([&] { return channel->positionMs() > 50; }));
    AudioEngine::instance().pauseAll();
    EXPECT_TRUE(AudioEngine::instance().isPaused());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    double held = channel->positionMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_DOUBLE_EQ(channel->positionMs(), held);
    AudioEngine::instance().resumeAll();
    EXPECT_TRUE(pumpUntil([&] { return channel->positionMs() > held + 30; }));
    channel->setVolume(0.25);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.25);
}

TEST_F(AudioEngineTest, MusicStreamsFromAFile) {
    auto bytes = audiotest::mp3(2000);
    std::string path = ::testing::TempDir() + "qv_music_test-" + std::to_string(::getpid()) + ".mp3";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    auto& engine = AudioEngine::instance();
    ASSERT_TRUE(engine.playMusic(path, -1, 0.5));
    EXPECT_TRUE(engine.isMusicPlaying());
    engine.stopMusic();
    EXPECT_FALSE(engine.isMusicPlaying());
    EXPECT_FALSE(engine.playMusic(path + ".missing"));
    std::remove(path.c_str());
}

}  // namespace
