/*
 * Plays sounds through the audio engine in real time and checks channel use, positions, end
 * notices, pausing and the sharing of the one music stream. The engine is a singleton, so a
 * fixture resets and opens it afresh for each test. End notices wait until the test's own thread
 * pumps the engine or advances the tween clock; tests therefore pump until a condition holds, or
 * sleep without pumping to show that nothing arrives. Playback moves on while the test thread
 * works, so most timings are checked as ranges.
 */
#include <SDL_mixer.h>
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

// Resetting before and after each test keeps a sound left playing by one test from taking a
// channel in the next. When open fails in SetUp, googletest skips the test body but still runs
// TearDown.
class AudioEngineTest : public ::testing::Test {
protected:
    // The driver variable has to be set before open, because SDL reads it when it starts audio.
    // The last argument 0 leaves a driver already chosen in the environment as it is.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);  // never sound on a desktop while testing
        AudioEngine::resetInstance();
        ASSERT_TRUE(AudioEngine::instance().open());
    }
    void TearDown() override { AudioEngine::resetInstance(); }

    // The check is an EXPECT because googletest's ASSERT macros cannot be used in a function that
    // returns a value. A failure is recorded and the caller still gets the null pointer.
    static std::shared_ptr<Sound> tone(double ms) {
        auto bytes = audiotest::wav(ms);
        auto sound = Sound::fromMemory(bytes.data(), bytes.size());
        EXPECT_TRUE(sound);
        return sound;
    }

    // A sound loaded as the asset loader loads one.
    static std::shared_ptr<Sound> loaded(double ms) {
        auto bytes = audiotest::mp3(ms);
        std::string error;
        // load itself chooses between keeping the encoded bytes and decoding them; the tests below
        // see 12000 ms streamed and 400 ms decoded.
        auto sound = Sound::load(std::string(bytes.begin(), bytes.end()), &error);
        EXPECT_TRUE(sound) << error;
        return sound;
    }

    // A two-second MP3 file in the test folder; empty when it cannot be written.
    static std::string musicFile(const std::string& tag) {
        auto bytes = audiotest::mp3(2000);
        // The process id keeps test runs going on at the same time from writing the same file. The
        // caller removes the file.
        std::string path =
            ::testing::TempDir() + "qv_music_" + tag + "-" + std::to_string(::getpid()) + ".mp3";
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return {};
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        // fclose comes first in the condition so that the file is closed even after a short write.
        // A failing close counts as a failed write, since buffered bytes may only reach the disk
        // there.
        return std::fclose(f) == 0 && written ? path : std::string();
    }

    // Pumps the engine like the main loop until `done` holds or `limitMs` passes.
    static bool pumpUntil(const std::function<bool()>& done, int limitMs = 3000) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (std::chrono::steady_clock::now() < until) {
            // Pumping comes before the check, so a notice delivered by this pump ends the wait at
            // once.
            AudioEngine::instance().pump();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // One last look, for a condition that came true during the final sleep.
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

    // Bytes that are no sound, an empty buffer and a missing file must each give a null sound
    // rather than a broken one.
    std::vector<std::uint8_t> junk(2000, 0x5a);
    EXPECT_FALSE(Sound::fromMemory(junk.data(), junk.size(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Sound::fromMemory(nullptr, 0, &error));
    EXPECT_FALSE(Sound::fromFile("/nonexistent/none.mp3", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(AudioEngineTest, AllChannelsBusyGivesNoChannelUntilOneIsFree) {
    // Five seconds is long enough that no play ends by itself while the loop fills the channels.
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

    // stop frees the channel at once, with no pump in between. Exactly one is freed, so the next
    // play succeeds and the one after it fails again.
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
    // Playback may already have moved on between play and this reading, hence a range instead of
    // exactly 600.
    EXPECT_LT(channel->positionMs(), 900);
    ASSERT_TRUE(pumpUntil([&] { return channel->positionMs() > 620; }));

    // 100 ms from the offset, played three times.
    bool ended = false;
    // The last argument counts repeats after the first play, so 2 gives three passes from 900 to
    // 1000 ms, about 300 ms in all.
    auto repeated = AudioEngine::instance().play(sound, 900, 2);
    repeated->setOnComplete([&] { ended = true; });
    auto started = std::chrono::steady_clock::now();
    double highest = 0;
    ASSERT_TRUE(pumpUntil([&] {
        // The range holds only while the play is active; a position below 900 would mean that a
        // repeat had gone back to the start of the sound.
        if (repeated->isActive()) {
            double at = repeated->positionMs();
            EXPECT_GE(at, 900);
            EXPECT_LE(at, 1000);
            highest = std::max(highest, at);
        }
        return ended;
    }));
    // The bound is 50 ms below the nominal 300, which leaves room for the coarse steps of audio
    // output yet still rules out two passes.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(250));
    // After the end the position rests at the sound's full length.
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
    // The thread id shows that the callback runs inside pump on the caller's thread and not on the
    // audio thread, so callbacks may touch main loop state without locking.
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
    // This wait is longer than the 60 ms sound, so a notice from a natural end would have been due
    // by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    AudioEngine::instance().pump();
    EXPECT_EQ(stoppedNotices, 0);
}

TEST_F(AudioEngineTest, TheMainLoopsTweenClockDeliversTheNotices) {
    // A fresh clock holds no delayed calls from other tests, which the count at the end depends
    // on.
    platform::TweenClock::resetInstance();
    auto sound = tone(40);
    bool ended = false;
    auto channel = AudioEngine::instance().play(sound);
    channel->setOnComplete([&] { ended = true; });
    // At 5 ms of sleep per frame, 300 frames give at least 1.5 seconds for a 40 ms sound. The
    // limit only stops a lost notice from hanging the test.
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
        // The returned pointer is dropped at the end of each pass, so the notices can only come if
        // the engine side keeps a finished play until it is delivered.
        auto channel = AudioEngine::instance().play(shortSound);
        ASSERT_TRUE(channel);
        channel->setOnComplete([&] { ++notices; });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // Every play has ended; the next play finds a channel and the notices still come.
    EXPECT_TRUE(AudioEngine::instance().play(shortSound));
    EXPECT_EQ(notices, 0);
    AudioEngine::instance().pump();
    // The extra play has no callback, so it adds nothing to the count even if it has ended by now.
    EXPECT_EQ(notices, AudioEngine::kChannels);
}

TEST_F(AudioEngineTest, PauseAllHoldsPositionsAndResumeGoesOn) {
    auto sound = tone(3000);
    auto channel = AudioEngine::instance().play(sound);
    ASSERT_TRUE(pumpUntil([&] { return channel->positionMs() > 50; }));
    AudioEngine::instance().pauseAll();
    EXPECT_TRUE(AudioEngine::instance().isPaused());
    // Output already under way may still move the position just after pausing, so it is given time
    // to settle before the value to hold is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    double held = channel->positionMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_DOUBLE_EQ(channel->positionMs(), held);
    AudioEngine::instance().resumeAll();
    EXPECT_TRUE(pumpUntil([&] { return channel->positionMs() > held + 30; }));
    channel->setVolume(0.25);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.25);
}

TEST_F(AudioEngineTest, LoadedLongSoundsKeepTheirBytesAndShortOnesAreDecoded) {
    auto music = loaded(12000);
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->streamed());
    // The two forms exclude each other: a streamed sound has encoded data and no decoded bytes, a
    // decoded one the reverse. Code that reads bytes must be ready for null.
    EXPECT_EQ(music->bytes(), nullptr);
    EXPECT_FALSE(music->encoded().empty());
    EXPECT_GE(music->lengthMs(), 11990);
    EXPECT_LT(music->lengthMs(), 12200);
    // What it keeps is the encoded file, a tenth of what decoding it whole would hold.
    EXPECT_LT(music->encoded().size() * 10, music->byteLength());

    auto effect = loaded(400);
    ASSERT_TRUE(effect);
    EXPECT_FALSE(effect->streamed());
    EXPECT_NE(effect->bytes(), nullptr);
    EXPECT_TRUE(effect->encoded().empty());

    std::string error;
    EXPECT_FALSE(Sound::load(std::string(2000, 'Z'), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Sound::load({}, &error));
}

TEST_F(AudioEngineTest, AStreamedSoundPlaysOnTheStreamAndAPlayBesideItFromItsOwnCopy) {
    auto& engine = AudioEngine::instance();
    auto music = loaded(12000);
    ASSERT_TRUE(music);
    auto first = engine.play(music, 0, 0, 0.5);
    ASSERT_TRUE(first);
    // SDL_mixer is asked directly, because the channel object looks the same whether it plays on
    // the stream or from a copy.
    EXPECT_NE(Mix_PlayingMusic(), 0);
    // The stream counts as one busy channel.
    EXPECT_EQ(engine.busyChannels(), 1);
    ASSERT_TRUE(pumpUntil([&] { return first->positionMs() > 100; }));
    first->setVolume(0.25);
    // Passing -1 reads the music volume without changing it. The channel's 0.25 must arrive as a
    // quarter of the mixer's maximum.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);

    // The stream is taken: the second play decodes a copy for itself and sounds beside it.
    auto second = engine.play(music, 0, 0, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(engine.busyChannels(), 2);
    ASSERT_TRUE(pumpUntil([&] { return second->positionMs() > 50; }));
    EXPECT_TRUE(first->isActive());

    // Paused, the stream holds its place; resumed it goes on.
    engine.pauseAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const double held = first->positionMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_NEAR(first->positionMs(), held, 1);
    engine.resumeAll();
    EXPECT_TRUE(pumpUntil([&] { return first->positionMs() > held + 30; }));

    // Stopped, the stream is free for the next play, which starts where it is asked to, plays
    // to the end and sends its notice once, as a channel's play does.
    first->stop();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // Only the copy started as second is still sounding.
    EXPECT_EQ(engine.busyChannels(), 1);
    int notices = 0;
    // From 11600 ms about 400 ms remain, so the end comes well within the three seconds pumpUntil
    // allows.
    auto last = engine.play(music, 11600);
    ASSERT_TRUE(last);
    EXPECT_NE(Mix_PlayingMusic(), 0);
    EXPECT_GE(last->positionMs(), 11600);
    last->setOnComplete([&] { ++notices; });
    ASSERT_TRUE(pumpUntil([&] { return notices > 0; }));
    EXPECT_FALSE(last->isActive());
    EXPECT_NEAR(last->positionMs(), music->lengthMs(), 1);
    engine.pump();
    EXPECT_EQ(notices, 1);

    // A repeat from an offset is no stream's: it plays from a copy, twice over the last 300 ms
    // (the copy's end may lie a few ms off the stream's).
    bool repeatedEnded = false;
    const auto started = std::chrono::steady_clock::now();
    // One repeat makes two passes of 300 ms, about 600 ms. The check below asks for 400, which a
    // single pass could not reach.
    auto repeated = engine.play(music, music->lengthMs() - 300, 1);
    ASSERT_TRUE(repeated);
    // The stream is free at this point, so its silence shows that the play went to a copy by
    // choice and not for want of the stream.
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    repeated->setOnComplete([&] { repeatedEnded = true; });
    ASSERT_TRUE(pumpUntil([&] { return repeatedEnded; }));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(400));
    // This sound has been playing since early in the test and is stopped by hand, so that the
    // count can fall to zero.
    second->stop();
    EXPECT_EQ(engine.busyChannels(), 0);
}

TEST_F(AudioEngineTest, MusicFromAFileTakesTheStreamFromAStreamedSound) {
    auto& engine = AudioEngine::instance();
    auto music = loaded(12000);
    ASSERT_TRUE(music);
    bool ended = false;
    auto channel = engine.play(music);
    ASSERT_TRUE(channel);
    channel->setOnComplete([&] { ended = true; });
    const std::string path = musicFile("take");
    ASSERT_FALSE(path.empty());
    // Music from a file wins over a streamed sound. The displaced play turns inactive at once and,
    // unlike one ended by its own stop, still sends its end notice at the next pump, so whoever
    // waits for it is not left waiting.
    ASSERT_TRUE(engine.playMusic(path));
    EXPECT_FALSE(channel->isActive());
    engine.pump();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(engine.isMusicPlaying());
    // While the file plays, a streamed sound plays from a copy.
    auto beside = engine.play(music);
    ASSERT_TRUE(beside);
    // Starting the sound must not take the stream back from the file.
    EXPECT_TRUE(engine.isMusicPlaying());
    // The music is stopped before the file is removed, so that nothing is still reading it.
    engine.stopMusic();
    std::remove(path.c_str());
}

TEST_F(AudioEngineTest, MusicStreamsFromAFile) {
    const std::string path = musicFile("test");
    ASSERT_FALSE(path.empty());
    auto& engine = AudioEngine::instance();
    ASSERT_TRUE(engine.playMusic(path, -1, 0.5));
    EXPECT_TRUE(engine.isMusicPlaying());
    engine.stopMusic();
    // Stopping takes effect at once; no pump is needed before the state changes.
    EXPECT_FALSE(engine.isMusicPlaying());
    // A file that is not there gives false, and the caller learns it from the return value alone.
    EXPECT_FALSE(engine.playMusic(path + ".missing"));
    std::remove(path.c_str());
}

}  // namespace
