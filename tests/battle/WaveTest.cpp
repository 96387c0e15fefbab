#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "Doubles.h"
#include "MobFixture.h"
#include "platform/display/Sprite.h"
#include "td/game/Stats.h"
#include "td/game/maps/BattleRoutines.h"
#include "td/game/maps/SortedVector.h"
#include "td/parser/SurvivalTemplate.h"
#include "td/parser/WaveTemplate.h"

namespace td::game::testing {
namespace {

using wave::Wave;
using wave::WaveManager;

class Waves : public MobFixture {};

TEST_F(Waves, TheRoundedPickFavoursInnerEntries) {
    EXPECT_EQ(Wave::roundedPick(0.0, 3), 0u);
    EXPECT_EQ(Wave::roundedPick(0.2499, 3), 0u);
    EXPECT_EQ(Wave::roundedPick(0.25, 3), 1u);
    EXPECT_EQ(Wave::roundedPick(0.75, 3), 2u);
    EXPECT_EQ(Wave::roundedPick(0.9999, 1), 0u);
}

TEST_F(Waves, CampaignWavesAreBuiltPerRouteByTheirPath) {
    auto& waves = WaveManager::getInstance();
    waves.init(*level());
    ASSERT_EQ(waves.getRouteCount(), 2u);
    // The second wave runs on route 1 only.
    EXPECT_TRUE(waves.getWave(0, 1) == nullptr);
    ASSERT_TRUE(waves.getWave(1, 1) != nullptr);
    // Counted wave: two of kind 1 and one of kind 2 (which brings two children).
    auto ids = waves.getWave(0, 0)->getIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 1, 2}));
    EXPECT_EQ(waves.getWave(0, 0)->getRealMobNumber(), 5u);
    // Budget 45 from kinds of 10 and 30 hit points: exactly used up or out of candidates.
    std::uint32_t hp = 0;
    for (auto id : waves.getWave(1, 1)->getIds())
        hp += parser::ConfigParser::getInstance().getMobTemplate(id)->getHp();
    EXPECT_LE(hp, 45u);
    EXPECT_GE(hp, 35u);
    EXPECT_EQ(waves.getRemainingWaves(), 3u);
    EXPECT_EQ(waves.getCounter(), 3000);
}

TEST_F(Waves, ABudgetBelowEveryKindBringsOneMobOfTheFirstKind) {
    parser::WaveTemplate t(5, std::nullopt, {3, 1}, 1000);
    Wave wave(std::make_shared<parser::WaveTemplate>(t), layer->getPaths()[0]);
    EXPECT_EQ(wave.getIds(), (std::vector<std::uint32_t>{3}));
    EXPECT_EQ(wave.getMobNumber(), 1u);
}

TEST_F(Waves, PlayStartsWaveZeroAtTheNextTickAndReleasesAreSpacedByTheKindsTimes) {
    auto& waves = WaveManager::getInstance();
    waves.init(*level());
    waves.start();
    waves.startNextWave();
    step(6);  // one tick of the 10 Hz group
    EXPECT_EQ(waves.getWaveNumber(), 1u);
    EXPECT_EQ(waves.getMobOnMap(), 10);  // five on each route
    EXPECT_EQ(Stats::getInstance().getWaves(), 1u);
    // The wave's first release comes at its own first tick.
    step(6);
    EXPECT_EQ(layer->getMobList().size(), 2u);
    const auto wave0 = waves.getWave(0, 0);
    // The next release waits max(time of this kind, of the next) x (0.7 .. 1.3).
    EXPECT_GE(wave0->getCounter(), 0.7 * 500);
    EXPECT_LE(wave0->getCounter(), 1.3 * 800);
}

TEST_F(Waves, AWaveOfNumberThreeReleasesThreeAtOnce) {
    auto counted = std::make_shared<parser::WaveTemplate>(0, std::vector<std::uint32_t>{7},
                                                          std::vector<std::uint32_t>{1}, 1000);
    counted->setNumber(3);
    Wave wave(counted, layer->getPaths()[0]);
    wave.start();
    std::vector<std::size_t> sizes;
    for (int i = 0; i < 400 && wave.isRunning(); ++i) {
        std::size_t before = layer->getMobList().size();
        step();
        if (layer->getMobList().size() != before) sizes.push_back(layer->getMobList().size() - before);
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 3, 1}));
}

TEST_F(Waves, ClearingTheFieldSetsTheWaitToTheLastWavesExtraTime) {
    auto& waves = WaveManager::getInstance();
    waves.init(*level());
    waves.start();
    waves.startNextWave();
    step(6);
    // Wave 0 brings 10 (5 on each route); they leave.
    for (int i = 0; i < 9; ++i) waves.decreaseCounter();
    EXPECT_GT(waves.getCounter(), 0);
    waves.decreaseCounter();
    EXPECT_EQ(waves.getMobOnMap(), 0);
    EXPECT_EQ(waves.getCounter(), 0);  // wave 0 has no extra time: the next starts at once
}

TEST_F(Waves, SurvivalKeepsTwoWavesBuiltAheadOnItsSeed) {
    auto& waves = WaveManager::getInstance();
    waves.init(*level(1));
    EXPECT_EQ(waves.getRemainingWaves(), 2u);
    EXPECT_EQ(waves.getKeptCount(0), 2u);
    waves.start();
    for (std::uint32_t k = 0; k < 4; ++k) {
        waves.startNextWave();
        step(6);
        EXPECT_EQ(waves.getWaveNumber(), k + 1);
        // Waves k + 1 and k + 2 are built when wave k has started.
        EXPECT_TRUE(waves.getWave(0, k + 2) != nullptr);
        EXPECT_EQ(waves.getRemainingWaves(), 2u);
        // An endless run keeps no more than it uses: waves two behind the one just started are
        // dropped once they have sent their last mob.
        for (std::size_t r = 0; r < waves.getRouteCount(); ++r) {
            for (std::uint32_t n = 0; n + 2 < waves.getWaveNumber(); ++n) {
                auto w = waves.getWave(r, n);
                EXPECT_TRUE(w == nullptr || w->isRunning()) << "wave " << n;
            }
        }
    }
    auto sending = [&] {
        auto first = waves.getWave(0, 0);
        return first && first->isRunning();
    };
    for (int i = 0; i < 60000 && sending(); ++i) step();
    ASSERT_FALSE(sending());
    waves.startNextWave();
    step(6);
    EXPECT_TRUE(waves.getWave(0, 0) == nullptr) << "the first wave, all sent, is gone";
    // Every generated wave has one of each group kind at least, within its allowance.
    for (std::uint32_t n = waves.getFirstKept(); n < waves.getFirstKept() + waves.getKeptCount(1); ++n) {
        auto w = waves.getWave(1, n);
        if (!w) continue;  // sent and dropped
        auto* s = dynamic_cast<wave::SurvivalWave*>(w.get());
        ASSERT_TRUE(s != nullptr);
        auto ids = s->getIds();
        if (ids.empty()) continue;  // released already
        EXPECT_LE(std::count(ids.begin(), ids.end(), 1u), 3);
        EXPECT_LE(std::count(ids.begin(), ids.end(), 3u), 2);
        EXPECT_GE(std::count(ids.begin(), ids.end(), 3u), 1);
    }
}

// However long an endless run goes, it holds a few waves a route, slots and all: the ones it
// is done with go from the front.
TEST_F(Waves, AnEndlessRunHoldsAFewWavesHoweverLongItGoes) {
    auto& waves = WaveManager::getInstance();
    waves.init(*level(1));
    waves.start();
    for (std::uint32_t k = 0; k < 40; ++k) {
        waves.startNextWave();
        step(6);
        ASSERT_EQ(waves.getWaveNumber(), k + 1);
        // The waves before the last two send their last mobs.
        auto sending = [&] {
            for (std::size_t r = 0; r < waves.getRouteCount(); ++r)
                for (std::uint32_t n = waves.getFirstKept(); n + 2 < waves.getWaveNumber(); ++n)
                    if (auto w = waves.getWave(r, n); w && w->isRunning()) return true;
            return false;
        };
        for (int i = 0; i < 60 * 60 && sending(); ++i) step();
        for (std::size_t r = 0; r < waves.getRouteCount(); ++r)
            EXPECT_LE(waves.getKeptCount(r), 5u) << "wave " << k << ", route " << r;
        EXPECT_TRUE(waves.getWave(0, k + 2) != nullptr) << "two built ahead";
    }
    EXPECT_GE(waves.getFirstKept(), 36u);
}

// An endless run lets go at a wave start of the pooled mobs that no wave start of the last three
// has seen handed out or in play; a mob in play stays however long it walks, and the mobs of a
// campaign run stay to the end.
TEST_F(Waves, AnEndlessRunLetsGoOfTheMobsItHasNotNeededForThreeWaves) {
    for (std::uint32_t mode : {1u, 0u}) {
        SCOPED_TRACE(mode == 1 ? "survival" : "campaign");
        restart(60);
        // Kinds the waves never bring.
        auto walking = spawn(5);
        auto gone = spawn(6);
        gone->remove();
        ASSERT_FALSE(gone->isBusy());
        auto& waves = WaveManager::getInstance();
        waves.init(*level(mode));
        waves.start();
        const auto& list = Pool::getInstance().getList("mb6");
        for (std::uint32_t k = 1; k <= 4; ++k) {
            waves.startNextWave();
            step(6);
            const bool kept = mode == 0 || k <= 3;
            EXPECT_EQ(list.size(), kept ? 1u : 0u) << "wave " << k;
            EXPECT_EQ(gone->isDestroyed(), !kept) << "wave " << k;
        }
        EXPECT_EQ(Pool::getInstance().getList("mb5").size(), 1u);
        EXPECT_TRUE(walking->isBusy() && !walking->isDestroyed());
        EXPECT_EQ(mobs::MobFactory::getMob(6, layer->getPaths()[0]) == gone, mode == 0)
            << "a new mob in place of the one let go";
    }
}

TEST_F(Waves, SurvivalWavesFollowTheSeed) {
    auto idsOf = [this](std::uint64_t seed) {
        platform::Random::seedAll(seed);
        auto& waves = WaveManager::getInstance();
        waves.init(*level(1));
        std::vector<std::uint32_t> all;
        for (std::size_t r = 0; r < waves.getRouteCount(); ++r) {
            for (std::uint32_t n = 0; n < 2; ++n) {
                const auto& ids = waves.getWave(r, n)->getIds();
                all.insert(all.end(), ids.begin(), ids.end());
            }
        }
        return all;
    };
    auto first = idsOf(3);
    EXPECT_EQ(first, idsOf(3));
    EXPECT_FALSE(first.empty());
}

TEST_F(Waves, TheBattlefieldSetsTheMobLayerUpOnTheLevelsRoutes) {
    layer->init({}, {});
    ASSERT_TRUE(maps::Map::getInstance()->init(0, *level()));
    EXPECT_EQ(layer->getPaths().size(), 2u);
    EXPECT_EQ(layer->getObjectLayer()->parent(), maps::Map::getInstance().get());
}

TEST_F(Waves, SurvivalPowerHoldsAtItsLargestInAVeryLongRun) {
    auto* survival = dynamic_cast<const parser::SurvivalTemplate*>(level(1)->getMode().get());
    ASSERT_TRUE(survival != nullptr);
    EXPECT_EQ(survival->getPower(300), 2u * 300 * 300 + 3 * 300 + 40 + 1);
    EXPECT_EQ(survival->getPower(4000000000u), UINT32_MAX);
}

TEST_F(Waves, RoutinesRunAtTheirRatesOnTheGameClock) {
    struct Case {
        std::uint32_t fps;
        bool device2014;
        double mobRate;
    };
    for (const Case& c : {Case{60, false, 6}, Case{30, false, 5}, Case{60, true, 10}}) {
        SCOPED_TRACE(::testing::Message() << c.fps << " " << c.device2014);
        restart(c.fps, c.device2014);
        EXPECT_EQ(maps::BattleRoutines::mobRoutineFps(), c.mobRate);
        int polls = 0, breakables = 0, auras = 0;
        maps::BattleRoutines routines(layer);
        maps::BattleRoutines::Sources sources;
        sources.shooters = [&] {
            ++polls;
            return std::vector<std::shared_ptr<IShootable>>{};
        };
        sources.breakables = [&] {
            ++breakables;
            return Targets{};
        };
        sources.auras = [&] { ++auras; };
        routines.start(sources);
        spawn(1);  // the poll and the mob routine wait for mobs
        step(static_cast<int>(c.fps) * 2);
        EXPECT_EQ(polls, 10);
        EXPECT_EQ(breakables, static_cast<int>(c.mobRate * 2));
        EXPECT_EQ(auras, 2);
        routines.stop();
        step(static_cast<int>(c.fps));
        EXPECT_EQ(auras, 2);
    }
}

TEST_F(Waves, TheMusicTurnsToBattleAtTheFirstShotAndBackWhenTheFieldIsClear) {
    std::vector<std::string> played;
    maps::BattleRoutines routines(layer);
    maps::BattleRoutines::Sources sources;
    sources.idleTrack = "greenIdle";
    sources.actionTrack = "greenAction";
    sources.playMusic = [&](const std::string& track) { played.push_back(track); };
    auto rock = FakeMob::at(0, 0, 0);
    rock->extraR = 200;
    sources.breakables = [rock] { return Targets{rock}; };
    routines.start(sources);
    EXPECT_EQ(played, (std::vector<std::string>{"greenIdle"}));
    auto mob = spawn(4);  // a kamikaze: it takes any target in range
    mob->setPosition(rock->getX() + 10, rock->getY() + 10);
    step(200);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1], "greenAction");
    routines.setMusicState(true);
    routines.setMusicState(true);
    step(2);
    EXPECT_EQ(played, (std::vector<std::string>{"greenIdle", "greenAction", "endAction", "greenIdle"}));
    step(60);
    EXPECT_EQ(played.size(), 4u);
    routines.stop();
}

// A sort that moves nothing in the list still puts back a child that something else raised.
TEST_F(Waves, TheDepthOrderBreaksTiesByInsertionOrderAndIsRestoredEverySort) {
    maps::SortedVector field;
    auto a = mobs::MobFactory::createMob(1);
    auto b = mobs::MobFactory::createMob(1);
    auto c = mobs::MobFactory::createMob(1);
    a->init();
    b->init();
    c->init();
    a->setPosition(10, 50);
    b->setPosition(10, 50);  // the same place as a
    c->setPosition(30, 50);  // further right: in front
    field.add(a);
    field.add(b);
    field.add(c);
    for (int round = 0; round < 3; ++round) {
        field.sort();
        EXPECT_EQ(field.getChildAt(2).get(), c.get());
        EXPECT_EQ(field.getChildAt(1).get(), a.get());
        EXPECT_EQ(field.getChildAt(0).get(), b.get());
    }
    auto other = platform::Sprite::create();  // a child the list does not hold
    field.addChild(other);
    field.bringToTop(b.get());
    field.sort();
    EXPECT_EQ(field.getChildAt(0).get(), b.get());
    EXPECT_EQ(field.getChildAt(2).get(), c.get());
    EXPECT_EQ(field.getChildAt(3).get(), other.get()) << "others stay after the list, as they were";
    field.destroy();
}

}  // namespace
}  // namespace td::game::testing
