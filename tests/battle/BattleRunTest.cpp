/*
 * Plays a whole level without a screen and checks the mob bookkeeping after every frame. fight()
 * restarts the world, seeds the random source, starts the routines and the waves, then steps the
 * clock until the field is clear or the frame limit is reached. Each step compares the layer's mob
 * list with the pool's busy mobs and with the wave manager's count, and adds one line to a trace.
 * One test asks whether the fight ended, the other compares the traces of equal and different
 * seeds.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "Doubles.h"
#include "MobFixture.h"
#include "td/game/maps/BattleRoutines.h"

namespace td::game::testing {
namespace {

using mobs::Mob;

// The fixture level fought to its end: its three waves on both routes, one gun by the first
// route, the mob routine and the poll on the game clock, and a save-me kill of everything
// listed at one moment.
class BattleRun : public MobFixture {
protected:
    // cleared stays false when the frame limit ends the fight, so a wave that never finishes fails
    // an expectation instead of looping forever.
    struct Result {
        std::string trace;
        int frames = 0;
        bool cleared = false;
    };

    // Reads the pool and not the layer, so it also finds corpses and any mob the layer has lost. A
    // listed mob of a kind outside these keys would make the size check in fight() fail.
    std::vector<std::shared_ptr<Mob>> busyMobs() {
        std::vector<std::shared_ptr<Mob>> busy;
        for (const char* key : {"mb1", "mb2", "mb3"}) {
            for (const auto& object : Pool::getInstance().getList(key)) {
                if (object->isBusy()) busy.push_back(std::static_pointer_cast<Mob>(object));
            }
        }
        return busy;
    }

    Result fight(std::uint64_t seed) {
        restart(60);
        platform::Random::seedAll(seed);
        auto& waves = wave::WaveManager::getInstance();
        waves.init(*level());
        auto centre = maps::Map::getInstance()->getCenters()[6];
        auto gun = TestShooter::with(shooting("mechanic", 2, 4, 2), centre.getX(), centre.getY());
        gun->startAnimation();
        maps::BattleRoutines routines(layer);
        maps::BattleRoutines::Sources sources;
        sources.shooters = [gun] { return std::vector<std::shared_ptr<IShootable>>{gun}; };
        routines.start(sources);
        waves.start();
        waves.startNextWave();
        Result result;
        std::ostringstream trace;
        for (int f = 0; f < 60 * 120; ++f) {
            // Runs before the step of frame 540, so the checks of that same frame already see the
            // mass kill.
            if (f == 60 * 9) layer->killAll();
            step();
            result.frames = f + 1;
            // The list holds exactly the busy mobs that are not corpses, each once.
            const auto& list = layer->getMobList();
            std::set<const Mob*> listed;
            for (const auto& mob : list) {
                EXPECT_TRUE(listed.insert(mob.get()).second) << "listed twice at frame " << f;
                EXPECT_TRUE(mob->isBusy()) << "a released mob listed at frame " << f;
            }
            auto busy = busyMobs();
            std::size_t inPlay = 0;
            for (const auto& mob : busy) {
                // The DIE state alone does not make a corpse: a dying mob with lives left is still
                // in play and must stay listed.
                bool corpse = mob->getState() == Mob::DIE && mob->getLifes() <= 0;
                EXPECT_EQ(listed.count(mob.get()) == 1, !corpse) << "frame " << f;
                if (!corpse) ++inPlay;
            }
            EXPECT_EQ(inPlay, list.size());
            bool allStarted = waves.getRemainingWaves() == 0;
            if (allStarted) {
                // The count reaches 0 exactly when the field is clear.
                EXPECT_EQ(waves.getMobOnMap() == 0, busy.empty()) << "frame " << f;
            }
            EXPECT_GE(waves.getMobOnMap(), 0);
            for (const auto& mob : list) {
                trace << mob->getId() << ":" << mob->getX() << "," << mob->getY() << "," << mob->getHp()
                      << " ";
            }
            trace << "| " << waves.getMobOnMap() << " " << waves.getCounter() << "\n";
            if (allStarted && busy.empty() && waves.getMobOnMap() == 0) {
                result.cleared = true;
                break;
            }
        }
        routines.stop();
        gun->release();
        waves.stop();
        result.trace = trace.str();
        return result;
    }
};

TEST_F(BattleRun, TheWavesRunToTheEndWithEveryMobCountedOnce) {
    Result run = fight(11);
    EXPECT_TRUE(run.cleared) << "after " << run.frames << " frames";
    EXPECT_GT(Stats::getInstance().getMobs(), 0u) << "the gun and the save-me continue killed mobs";
}

TEST_F(BattleRun, TheSameSeedGivesTheSameBattleFrameByFrame) {
    Result first = fight(5);
    Result second = fight(5);
    EXPECT_EQ(first.trace, second.trace);
    Result other = fight(6);
    // Without this a trace that ignored the seed would pass the comparison above.
    EXPECT_NE(first.trace, other.trace);
}

}  // namespace
}  // namespace td::game::testing
