#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "ShippedFixture.h"
#include "td/game/Pool.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/mobs/MobFactory.h"
#include "td/game/wave/WaveManager.h"

namespace td::game::testing {
namespace {

// The survival mode of the first level on the shipped config, played headless without towers at
// 30 frames a second and double speed: the waves come as in the game, in a quarter of the frames.
class SurvivalRun : public ShippedFixture {
protected:
    static constexpr std::uint32_t WAVES = 20;

    void SetUp() override {
        ShippedFixture::SetUp();
        auto options = at(0, 0, 1);
        options.survival = true;
        options.fps = 30;
        play(options);
        ASSERT_EQ(battle->startWaves(), "");
        battle->setSpeed(true);
    }

    // The mobs the pool holds, busy or free, of every kind.
    static std::size_t pooledMobs() {
        std::size_t n = 0;
        for (std::uint32_t id = 0; id < 64; ++id) {
            if (mobs::MobFactory::geometry(id))
                n += Pool::getInstance().getList(std::string(Pool::MOB_PREFIX) + std::to_string(id)).size();
        }
        return n;
    }
};

// A survival run goes on through kinds it never meets again and past waves that needed a crowd.
// The pool holds about the mobs of its last waves: left to keep every mob the run ever needed at
// once, it held three times the most mobs ever in play by wave 20 and more with every wave after.
TEST_F(SurvivalRun, ThePoolHoldsTheMobsOfItsLastWavesNotThoseOfTheWholeRun) {
    const auto& waves = wave::WaveManager::getInstance();
    std::size_t mostInPlay = 0;
    std::string pooled;  // at each wave start
    for (std::uint64_t frame = 0; waves.getWaveNumber() < WAVES && frame < 400000; ++frame) {
        const std::uint32_t wave = waves.getWaveNumber();
        battle->step();
        mostInPlay = std::max(mostInPlay, maps::MobLayer::getInstance()->getMobList().size());
        if (waves.getWaveNumber() != wave) pooled += " " + std::to_string(pooledMobs());
    }
    ASSERT_EQ(waves.getWaveNumber(), WAVES);
    ASSERT_GT(mostInPlay, 20u) << "the waves bring crowds";
    EXPECT_LE(pooledMobs(), 2 * mostInPlay)
        << "at most " << mostInPlay << " mobs in play; the pool held" << pooled;
}

}  // namespace
}  // namespace td::game::testing
