/*
 * Tests the sound manager's rules against a fake backend whose time moves only when a test
 * advances it. A test adds tones to an asset group, registers infos against that group, plays
 * through the manager, and then looks at the returned copies or at the backend's channels. The
 * backend keeps stopped and ended channels in its list, so helpers filter for those still
 * sounding. Tones must be added before registration, because an info whose sound is absent from
 * the group is not registered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "ResFixture.h"
#include "platform/assets/AssetManager.h"
#include "platform/audio/Sound.h"
#include "platform/device/Random.h"
#include "td/sound/MultiSoundInfo.h"
#include "td/sound/MultiSoundItem.h"
#include "td/sound/SoundInfo.h"

using namespace td::sound;

namespace {

// A stand-in for the audio engine with a clock of its own: plays last as long as their sound
// from the start offset, times the repeats; end notices come when the clock passes the end.
class FakeBackend : public SoundBackend {
public:
    struct FakeChannel : Channel {
        // A plain pointer, because the backend already owns its channels through shared pointers
        // and a shared one back would form a cycle. The backend must outlive any call to
        // positionMs.
        FakeBackend* owner = nullptr;
        std::shared_ptr<platform::Sound> sound;
        // `started` is a reading of the backend's clock, while `startMs` and `length` are
        // positions within the sound, all in milliseconds.
        double started = 0, startMs = 0, length = 0, volume = 0;
        // Counts the plays after the first, so 0 means that the sound is heard once.
        int repeats = 0;
        bool stopped = false, ended = false;
        std::function<void()> done;

        // The floor of 1 ms keeps the divisor of fmod above zero when the start offset is at or
        // past the end.
        double segment() const { return std::max(1.0, length - startMs); }
        // Each repeat begins at the start offset, not at zero: a 1000 ms sound from 8 ms with one
        // repeat lasts 2 * 992 = 1984 ms.
        double total() const { return segment() * (repeats + 1); }
        double positionMs() const override {
            const double elapsed = owner->now - started;
            // Without this check the remainder at the exact end would be zero and a finished play
            // would report its start offset. Before the end the position wraps: 1000 ms into a
            // repeated 992 ms segment from 8 ms gives 8 + 8 = 16.
            if (elapsed >= total()) return length;
            return startMs + std::fmod(elapsed, segment());
        }
        // The completion callback is not called here; only a play that reaches its end in
        // advance() reports completion.
        void stop() override { stopped = true; }
        void setVolume(double v) override { volume = v; }
        void setOnComplete(std::function<void()> fn) override { done = std::move(fn); }
        bool sounding() const { return !stopped && !ended; }
    };

    std::shared_ptr<Channel> play(const std::shared_ptr<platform::Sound>& sound, double startMs, int repeats,
                                  double volume) override {
        // Stopped and ended channels remain in the list but take no place under the limit.
        int active = 0;
        for (auto& c : channels) active += c->sounding();
        // A null channel tells the caller that no place was free.
        if (active >= limit) return nullptr;
        auto c = std::make_shared<FakeChannel>();
        c->owner = this;
        c->sound = sound;
        c->started = now;
        c->startMs = startMs;
        c->length = sound->lengthMs();
        c->repeats = repeats;
        c->volume = volume;
        channels.push_back(c);
        return c;
    }

    void advance(double ms) {
        // The clock jumps in one step, so a callback sees the time after the whole step: a sound
        // due at 1000 ms, advanced from 900 to 1200, is reported at 1200.
        now += ms;
        // A callback may start another play, which appends to `channels` and can move its storage.
        // An index with the size read anew stays valid where an iterator would not. A channel
        // added this way has zero elapsed time, so it can't end in the same step.
        for (std::size_t i = 0; i < channels.size(); ++i) {
            auto c = channels[i];
            if (c->sounding() && now - c->started >= c->total()) {
                // Set before the callback runs, so that a play started from it finds this
                // channel's place already free.
                c->ended = true;
                // The function is called through a copy, since the callback may replace `done` on
                // this same channel.
                if (auto fn = c->done) fn();
            }
        }
    }
    // The channels of one sound that are sounding now.
    std::vector<std::shared_ptr<FakeChannel>> sounding(const std::shared_ptr<platform::Sound>& sound) const {
        std::vector<std::shared_ptr<FakeChannel>> out;
        for (auto& c : channels)
            if (c->sound == sound && c->sounding()) out.push_back(c);
        return out;
    }

    double now = 0;
    int limit = 32;
    std::vector<std::shared_ptr<FakeChannel>> channels;
};

class SoundRules : public ResFixture {
protected:
    // A new backend for each test gives an empty channel list and a clock at zero.
    void SetUp() override {
        backend = std::make_shared<FakeBackend>();
        SoundBackend::setCurrent(backend);
        group = platform::AssetManager::create();
    }
    // The returned sound is the key for backend->sounding(), which finds channels by sound and not
    // by name.
    std::shared_ptr<platform::Sound> add(const std::string& name, double ms = 1000) {
        auto wav = audiotest::wav(ms);
        auto sound = platform::Sound::fromMemory(wav.data(), wav.size());
        EXPECT_TRUE(sound);
        group->addSound(name, sound);
        sounds[name] = sound;
        return sound;
    }
    void registerAll(std::vector<std::shared_ptr<SoundInfo>> infos) { manager().addSounds(*group, infos); }
    static SoundManager& manager() { return SoundManager::getInstance(); }
    // The argument order differs from the constructor's, which takes `music` before `copies`.
    static std::shared_ptr<SoundInfo> info(const char* id, std::uint32_t copies = 1, bool music = false,
                                           bool loop = false, std::uint32_t offset = 0) {
        return std::make_shared<SoundInfo>(id, music, copies, loop, offset);
    }

    std::shared_ptr<FakeBackend> backend;
    std::shared_ptr<platform::AssetManager> group;
    std::map<std::string, std::shared_ptr<platform::Sound>> sounds;
};

TEST_F(SoundRules, APlayIsRefusedWhileAnotherOfTheSameSoundIsYoungerThan200Ms) {
    add("t00s");
    registerAll({info("t00s", 2)});
    auto first = manager().playSound("t00s");
    ASSERT_TRUE(first);
    backend->advance(50);
    EXPECT_FALSE(manager().playSound("t00s"));  // a second copy is free, and still no
    backend->advance(200);
    auto second = manager().playSound("t00s");
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    // At 250 ms the first play of 1000 ms is still running, so the second had to use the other
    // copy.
    EXPECT_TRUE(first->isBusy());
}

TEST_F(SoundRules, CopyLimitAndAFreedCopyIsTakenAgain) {
    add("exp");
    registerAll({info("exp", 3)});
    std::vector<std::shared_ptr<SoundRepr>> plays;
    for (int i = 0; i < 3; ++i) {
        plays.push_back(manager().playSound("exp"));
        ASSERT_TRUE(plays.back()) << i;
        // Steps of 300 ms stay clear of the 200 ms rule, so the refusal below can only come from
        // the copy limit. The plays start at 0, 300 and 600 ms.
        backend->advance(300);
    }
    EXPECT_FALSE(manager().playSound("exp"));  // at 900 ms all three sound
    backend->advance(300);                     // the first ended at 1000 ms
    EXPECT_FALSE(plays[0]->isBusy());
    EXPECT_EQ(manager().playSound("exp"), plays[0]);
    EXPECT_FALSE(manager().playSound(""));
    EXPECT_FALSE(manager().playSound("unknown"));
}

TEST_F(SoundRules, VariantsNeverRepeatAndTheFirstPlayAvoidsTheFirstVariant) {
    for (const char* id : {"m01d", "m01d2", "m01d3"}) add(id, 100);
    registerAll(
        {std::make_shared<MultiSoundInfo>(std::vector<std::string>{"m01d", "m01d2", "m01d3"}, false)});
    auto item = std::dynamic_pointer_cast<MultiSoundItem>(manager().getSoundItem("m01d"));
    ASSERT_TRUE(item);
    ASSERT_EQ(item->variantCount(), 3u);
    for (std::uint64_t seed : {1u, 2u, 3u, 42u}) {
        platform::Random::seedAll(seed);
        // A new manager has no previous variant, so each seed tests a real first play. The item
        // must be fetched again afterwards, as `item` belongs to the former manager.
        SoundManager::resetInstance();
        registerAll(
            {std::make_shared<MultiSoundInfo>(std::vector<std::string>{"m01d", "m01d2", "m01d3"}, false)});
        auto fresh = std::dynamic_pointer_cast<MultiSoundItem>(manager().getSoundItem("m01d"));
        std::vector<std::size_t> played;
        for (int i = 0; i < 10; ++i) {
            auto copy = manager().playSound("m01d");
            ASSERT_TRUE(copy);
            const auto& copies = fresh->copies();
            // The position of the returned copy in the item's list tells which variant was played.
            played.push_back(std::find(copies.begin(), copies.end(), copy) - copies.begin());
            // Longer than both the 100 ms tone and the 200 ms rule, so neither can refuse the next
            // play.
            backend->advance(300);
        }
        EXPECT_NE(played[0], 0u) << seed;
        for (std::size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << seed;
    }
}

TEST_F(SoundRules, AMissingVariantEndsTheListAndTwoVariantsAlternate) {
    add("s01d", 100);
    add("s01d2", 100);
    add("m02d2", 100);  // without its first variant
    registerAll(
        {std::make_shared<MultiSoundInfo>(std::vector<std::string>{"s01d", "s01d2", "s01d3"}, false),
         std::make_shared<MultiSoundInfo>(std::vector<std::string>{"m02d", "m02d2", "m02d3"}, false)});
    // The list ends at the first missing variant, so "m02d2" is not reached although it was added,
    // and nothing is registered.
    EXPECT_FALSE(manager().hasSound("m02d"));
    auto item = std::dynamic_pointer_cast<MultiSoundItem>(manager().getSoundItem("s01d"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->variantCount(), 2u);
    // Starting from 0 makes the first pass check that the first variant is avoided; the indices
    // then run 1, 0, 1, 0.
    std::size_t last = 0;
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(manager().playSound("s01d"));
        EXPECT_NE(item->getLastIndex(), last);
        last = item->getLastIndex();
        backend->advance(300);
    }
}

TEST_F(SoundRules, OneLoopingTrackAtATimeAndStopMusicStopsEverything) {
    auto menu = add("menu", 2000);
    auto campaign = add("campaign", 2000);
    auto end = add("endAction", 2000);
    registerAll(
        {info("menu", 1, true, true), info("campaign", 1, true, true), info("endAction", 1, true, false)});
    manager().playMusic("menu");
    backend->advance(500);
    manager().playMusic("menu");  // starts again from its beginning
    auto menuChannels = backend->sounding(menu);
    // One channel at position 0 shows that the earlier play was stopped and not left running under
    // the new one.
    ASSERT_EQ(menuChannels.size(), 1u);
    EXPECT_DOUBLE_EQ(menuChannels[0]->positionMs(), 0);
    manager().playMusic("campaign");
    EXPECT_TRUE(backend->sounding(menu).empty());
    manager().playMusic("endAction");  // does not stop the loop
    EXPECT_EQ(backend->sounding(campaign).size(), 1u);
    EXPECT_EQ(backend->sounding(end).size(), 1u);
    manager().playMusic("nothing");
    manager().stopMusic();
    EXPECT_TRUE(backend->sounding(campaign).empty());
    EXPECT_TRUE(backend->sounding(end).empty());
}

TEST_F(SoundRules, PauseKeepsPositionsAndAStoppedSoundStaysSilent) {
    auto ray = add("ray", 1000);
    auto building = add("building", 1000);
    registerAll({info("ray", 1, false, true, 8), info("building", 2)});
    auto rayCopy = manager().playSound("ray");
    manager().playSound("building");
    ASSERT_EQ(backend->sounding(ray).front()->startMs, 8);
    backend->advance(300);
    manager().pause();
    EXPECT_TRUE(backend->sounding(ray).empty());
    EXPECT_TRUE(backend->sounding(building).empty());
    EXPECT_TRUE(rayCopy->isBusy());  // paused copies stay busy
    backend->advance(5000);          // time passes while paused
    // Stopping a paused sound must also take it off what unpause() starts again.
    manager().stopSound("ray");
    manager().unpause();
    EXPECT_TRUE(backend->sounding(ray).empty());
    auto resumed = backend->sounding(building);
    ASSERT_EQ(resumed.size(), 1u);
    // The position is the one at the pause, 300 ms, and not one that counts the 5000 ms spent
    // paused.
    EXPECT_NEAR(resumed[0]->startMs, 300, 1);
    EXPECT_EQ(resumed[0]->repeats, 0);
}

TEST_F(SoundRules, AResumedLoopPlaysTheRestThenLoopsFromItsOffset) {
    auto ray = add("ray", 1000);
    registerAll({info("ray", 1, false, true, 8)});
    manager().playSound("ray");
    EXPECT_EQ(backend->sounding(ray).front()->repeats, SoundRepr::LOOP_REPEATS);
    backend->advance(600);
    manager().pause();
    manager().unpause();
    auto rest = backend->sounding(ray);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_NEAR(rest[0]->startMs, 608, 1);
    // A channel repeats from its own start, so looping this one would repeat only the part from
    // 608 ms (8 + 600). The rest therefore plays once.
    EXPECT_EQ(rest[0]->repeats, 0);
    // The rest lasts 1000 - 608 = 392 ms, so this step passes its end, and the completion notice
    // starts the real loop at the offset.
    backend->advance(400);  // the rest of the file has played
    auto looping = backend->sounding(ray);
    ASSERT_EQ(looping.size(), 1u);
    EXPECT_EQ(looping[0]->startMs, 8);
    EXPECT_EQ(looping[0]->repeats, SoundRepr::LOOP_REPEATS);
}

TEST_F(SoundRules, VolumesFollowTheSettingsAndReachPausedCopiesWhenTheyResume) {
    auto music = add("greenIdle", 2000);
    auto click = add("click", 500);
    // Muting sounds affects the click alone; the music below keeps its volume of 1.
    td::GlobalProfile::getInstance().muteSound(true);
    registerAll({info("greenIdle", 1, true, true), info("click")});
    manager().playSound("click");
    manager().playMusic("greenIdle");
    EXPECT_DOUBLE_EQ(backend->sounding(click).front()->volume, 0);
    EXPECT_DOUBLE_EQ(backend->sounding(music).front()->volume, 1);
    manager().pause();
    // No channel is sounding during the pause, so the new volume has to be kept and applied to the
    // channel that unpause() starts.
    manager().setMusicVolume(0);
    manager().unpause();
    EXPECT_DOUBLE_EQ(backend->sounding(music).front()->volume, 0);
    manager().setMusicVolume(0.5);  // reaches a sounding channel at once
    EXPECT_DOUBLE_EQ(backend->sounding(music).front()->volume, 0.5);
}

TEST_F(SoundRules, TheFirstRegistrationWinsAndNoChannelLeavesTheCopyIdle) {
    add("click");
    registerAll({info("click", 1)});
    registerAll({info("click", 2), info("missing", 2)});
    // The second registration asked for two copies, but the item keeps the one it was first given.
    EXPECT_EQ(manager().getSoundItem("click")->copies().size(), 1u);
    EXPECT_FALSE(manager().hasSound("missing"));
    // With no places at all, each play gets a null channel.
    backend->limit = 0;
    auto copy = manager().playSound("click");
    ASSERT_TRUE(copy);  // the copy is returned although it got no channel
    EXPECT_FALSE(copy->isBusy());
    // A play without a channel leaves no start time behind, so it can't block later ones through
    // the 200 ms rule.
    EXPECT_EQ(copy->getTime(), SoundItem::MIN_TIME);
    copy->stop();
    backend->limit = 32;
    // The clock has not moved since the failed play, so this succeeds only if that play left no
    // trace.
    EXPECT_TRUE(manager().playSound("click"));
}

}  // namespace
