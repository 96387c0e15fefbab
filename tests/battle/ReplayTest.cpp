/*
 * Checks that a battle can be replayed: the same seed must give the same fight frame by frame. One
 * fight is written out as text and compared with a second that adds cosmetic draws, and with a
 * third that has another seed. The battle is started again between fights so that nothing carries
 * over.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "BattleFixture.h"
#include "Doubles.h"

namespace td::game::testing {
namespace {

class Replay : public BattleFixture {
protected:
    // A small fight: two shooters with chance-based hits poll five times a second, four mobs
    // walk down the field, and the splash and chain find their victims. Returns a line per
    // frame: every mob's hit points and the number of hits it took.
    std::string fight(std::uint64_t seed, bool cosmeticDraws) {
        // Seeding comes before the field, shooters and mobs are made, so whatever they draw
        // already depends on the seed.
        platform::Random::seedAll(seed);
        auto field = TestField::install();
        auto gun = shooting("mechanic", 4, 3, 3);
        gun->setCrit(0.3, 2);
        gun->setSplash(1);
        auto magic = shooting("magic", 1.2, 9, 4);
        magic->setMultiShot(2);
        magic->setChain(1, 2);
        magic->setPoison(0.5, 1.5, 900);
        magic->setHeadshot(0.2, 0.5);
        std::vector<std::shared_ptr<TestShooter>> shooters = {TestShooter::with(gun, 100, 100),
                                                              TestShooter::with(magic, 140, 120)};
        std::vector<std::shared_ptr<FakeMob>> mobs;
        for (int i = 0; i < 4; ++i) {
            auto mob = FakeMob::at(60 + 20 * i, -40.0 * i, 4 - i);
            mob->mech = i % 2 == 0;
            mobs.push_back(mob);
            field->mobs.push_back(mob);
        }
        for (auto& shooter : shooters) shooter->startAnimation();
        int tag = 0;
        efm->addFunction(5, utils::FrameKey::of(&tag), [&] {
            for (auto& shooter : shooters) {
                if (shooter->canShoot()) shooter->shoot(field->mobs);
            }
        });
        std::ostringstream trace;
        for (int f = 0; f < 240; ++f) {
            // Over 240 frames each mob moves 180 down, so the last goes from -120 to 60. Moving
            // before the step lets the poll see the new positions.
            for (auto& mob : mobs) mob->setY(mob->getY() + 0.75);
            // This draws from a separate generator, so the extra draws must not change the hits.
            if (cosmeticDraws) platform::Random::cosmetic().next();
            step();
            for (auto& mob : mobs) trace << mob->hp << "/" << mob->hits.size() << " ";
            trace << "\n";
        }
        // The polling function refers to local variables, so it has to be removed before they go.
        // Rate and key must match those it was added with.
        efm->removeFunction(5, utils::FrameKey::of(&tag));
        for (auto& shooter : shooters) shooter->release();
        return trace.str();
    }
};

TEST_F(Replay, TheSameSeedGivesTheSameBattleFrameByFrame) {
    std::string first = fight(7, false);
    start(60);
    std::string second = fight(7, true);
    EXPECT_EQ(first, second) << "cosmetic draws do not shift the battle";
    start(60);
    std::string other = fight(8, false);
    EXPECT_NE(first, other) << "the fight depends on its seed";
    // Guards against an empty match: two fights without a single hit would be equal as well.
    EXPECT_NE(first.find("/1"), std::string::npos) << "the mobs were hit";
}

}  // namespace
}  // namespace td::game::testing
