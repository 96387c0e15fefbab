/*
 * Runs battles frame by frame with the shipped levels, real mobs and real towers, and judges them
 * by their outcome and by the state they leave. A test sets a level up, builds through the
 * battle's own actions, starts the waves once and steps on; fight() does the starting and stepping
 * and watches the shots in flight. Other tests compare checksums to show that a seed and the same
 * actions repeat a battle exactly, look at the reasons given for refused actions, and check that
 * shots, bursts and towers return to the pool.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "ShippedFixture.h"
#include "td/game/Pool.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/mobs/Mob.h"
#include "td/game/towers/Shot.h"
#include "td/game/towers/Tower.h"
#include "td/game/towers/base/Base.h"
#include "td/game/towers/base/Gate.h"

namespace td::game::testing {
namespace {

// The shipped config on the battlefield with its real layers: the headless battle sets a level
// up, with the atlas layouts of the asset tree for the frame counts.
class Field : public ShippedFixture {
protected:
    // Called by the tests themselves, unlike gtest's SetUp, so a test can choose its seed or set
    // up twice. It opens the fifth level of the first location, both counted from 0 in at().
    void setUp(std::uint64_t seed = 3, std::uint32_t fps = 60) {
        auto options = at(0, 4, seed);
        options.fps = fps;
        play(options);
    }

    // Steps to the end of the run; which shots were seen in flight.
    struct Seen {
        bool gunAtMob = false;
        bool atGate = false;
    };
    // `each` runs before every frame with the frame's number, as a player acting on the field.
    Seen fight(const std::function<void(int)>& each = {}) {
        Seen seen;
        auto map = maps::Map::getInstance();
        const auto& towers = map->getTowers();
        auto gate = towers->getBase()->getGate();
        EXPECT_EQ(battle->startWaves(), "");
        // Ends with the battle, or after 36000 frames, ten minutes at 60 a second, so that a
        // battle without an outcome cannot hang the run.
        for (int f = 0; f < 60 * 600 && !battle->isLost() && !battle->isWon(); ++f) {
            if (each) each(f);
            battle->step();
            const auto& flying = towers->getShots();
            // Addresses are compared: both layers have to hand out the same list object, not equal
            // lists.
            EXPECT_EQ(&map->getMobs()->getShots(), &flying) << "one list of shots in flight";
            std::set<const towers::Shot*> unique;
            for (const auto& shot : flying) {
                EXPECT_TRUE(unique.insert(shot.get()).second) << "a shot listed twice";
                EXPECT_EQ(shot->parent(), map->getShotsLayer().get()) << "shots in flight on the shots layer";
                auto target = shot->getMob();
                if (shot->getId() == 0 && std::dynamic_pointer_cast<mobs::Mob>(target)) seen.gunAtMob = true;
                // The gate is cast to IBreakable so that both pointers name the same base part of
                // the object, and a shot without a target is passed over.
                if (target && target.get() == static_cast<IBreakable*>(gate.get())) seen.atGate = true;
            }
        }
        return seen;
    }
};

TEST_F(Field, RealGunsShootRealMobsToAWin) {
    setUp();
    auto map = maps::Map::getInstance();
    // The last two stand where the routes have joined, halfway to the gate.
    const std::vector<std::uint32_t> cells = {19, 33, 40, 54, 75, 131, 229, 250, 292, 359, 336};
    // Shared by the first purchase and by the calls from fight(), so buying goes on where it
    // stopped.
    std::size_t next = 0;
    // As many guns as the level's silver pays for before the first wave, the others as the
    // silver comes in; a gun the wallet cannot pay for is refused with nothing held.
    auto buy = [&](int) {
        for (; next < cells.size(); ++next) {
            auto towersBefore = map->getTowers()->getObjects().size();
            auto silverBefore = battle->getSilver();
            auto error = battle->build(0, cells[next]);
            // next stays on the refused cell, so the same gun is tried again on the next frame;
            // another error ends in the assertion below.
            if (error == "not enough silver for tower 0") {
                EXPECT_EQ(map->getTowers()->getObjects().size(), towersBefore);
                EXPECT_EQ(battle->getSilver(), silverBefore);
                EXPECT_EQ(map->getTowers()->getCurrent(), nullptr) << "nothing held";
                return;
            }
            ASSERT_EQ(error, "") << cells[next];
            EXPECT_EQ(map->getTowers()->getObjects().back()->parent(), &map->getMobs()->getObjects())
                << "placed towers stand in the depth-sorted layer";
        }
    };
    buy(0);
    EXPECT_EQ(next, 5u) << "the level's 240 silver pays for five guns";
    Seen seen = fight(buy);
    EXPECT_EQ(next, cells.size()) << "every gun bought before the end";
    EXPECT_TRUE(seen.gunAtMob);
    EXPECT_TRUE(battle->isWon());
    EXPECT_EQ(battle->getStars(), 3u);
    EXPECT_GT(battle->getKills(), 0u);
}

TEST_F(Field, RealMobsBreakTheRealGateOfAnUndefendedBase) {
    // The first level of the second location: without towers the gate falls, its domes and
    // crystals outlasted by mobs that fire at their rate.
    play(at(1, 0, 3));
    auto gate = maps::Map::getInstance()->getTowers()->getBase()->getGate();
    Seen seen = fight();
    EXPECT_TRUE(seen.atGate);
    EXPECT_TRUE(battle->isLost());
    EXPECT_EQ(gate->getHp(), 0);
    EXPECT_EQ(battle->getStars(), 0u);
}

TEST_F(Field, TheSameSeedAndActionsGiveTheSameBattleFrameByFrame) {
    auto trace = [this](std::uint64_t seed) {
        setUp(seed);
        EXPECT_EQ(battle->build(0, 19), "");
        EXPECT_EQ(battle->build(4, 54), "");
        battle->startWaves();
        // One checksum a frame, 2400 in all, so two runs that part and meet again still count as
        // different.
        std::vector<std::uint64_t> sums;
        for (int f = 0; f < 60 * 40; ++f) {
            if (f == 600) {
                EXPECT_EQ(battle->upgrade(19), "");
            }
            if (f == 900) {
                EXPECT_EQ(battle->sell(54), "");
            }
            battle->step();
            sums.push_back(battle->checksum());
        }
        return sums;
    };
    auto first = trace(9);
    auto second = trace(9);
    EXPECT_EQ(first, second);
    // Another seed has to give other sums, or the equality above would show nothing.
    EXPECT_NE(first, trace(10));
}

TEST_F(Field, ActionsTheBattleCannotCarryOutSayWhy) {
    setUp();
    ASSERT_EQ(battle->build(0, 19), "");
    struct Case {
        std::string error;
        std::string expected;
    };
    // A braced list is evaluated from top to bottom, so the second startWaves() meets waves
    // already started, and cell 33 is still empty after the refused builds.
    const Case cases[] = {
        {battle->build(0, 19), "not free"},
        {battle->build(0, 0), "not on the map"},
        {battle->build(0, 1u << 30), "not on the map"},
        {battle->build(13, 33), "tower 13 is not offered on this level"},
        {battle->build(250, 33), "tower 250 is not offered on this level"},
        {battle->build(10, 33), "tower 10 is not offered on this level"},
        {battle->startWaves(), ""},
        {battle->startWaves(), "the waves have already started"},
        {battle->upgrade(33), "no tower at cell 33"},
        {battle->sell(33), "no tower at cell 33"},
        {battle->branch(19, 77), "cannot branch"},
    };
    for (const auto& c : cases) EXPECT_NE(c.error.find(c.expected), std::string::npos) << c.error;
    // No step comes between the two sales, so the sell clip is still running and the tower still
    // holds its cell.
    ASSERT_EQ(battle->sell(19), "");
    EXPECT_EQ(battle->sell(19), "the tower at cell 19 is being sold")
        << "a tower in its sell clip is not sold again";
    EXPECT_EQ(battle->upgrade(19), "the tower at cell 19 is being sold");
}

TEST_F(Field, ANewSetUpAfterARunStartsClean) {
    setUp(3);
    ASSERT_EQ(battle->build(0, 19), "");
    battle->startWaves();
    for (int f = 0; f < 600; ++f) battle->step();
    std::uint64_t fresh = 0;
    {
        HeadlessBattle other;
        // The old battle goes before the next set-up, since both work on the one shared map. The
        // checksum of this unstepped battle is then the measure for the last set-up.
        battle.reset();
        ASSERT_EQ(other.setUp(at(0, 4, 3)), "");
        fresh = other.checksum();
        EXPECT_EQ(maps::Map::getInstance()->getMobs()->getMobList().size(), 0u);
        EXPECT_TRUE(maps::Map::getInstance()->getTowers()->getShots().empty());
    }
    setUp(3);
    EXPECT_EQ(battle->checksum(), fresh);
}

TEST_F(Field, EnergyFreezingAndDroneTowersFightAndGiveEverythingBack) {
    setUp();
    for (auto [id, cell] : {std::pair{2u, 292u}, {1u, 250u}}) ASSERT_EQ(battle->build(id, cell), "") << id;
    // No level offers the drone tower to the player: it is set through the placement itself.
    ASSERT_NE(battle->build(10, 229), "");
    {
        auto drone = Pool::getInstance().getTower(10, 0, battle->getLevel());
        auto layer = maps::Map::getInstance()->getTowers();
        layer->prepareSet(drone, 0, false);
        const auto& c = maps::Map::getInstance()->getCenters()[229];
        // The layer sets a tower 70 px above the point it is moved to, so a centre at y 400 needs
        // a point at y 470. The upgrade at cell 229 then finds the drone there.
        layer->move(platform::Point(static_cast<float>(c.getX()), static_cast<float>(c.getY() + 70)));
        layer->setObject();
        ASSERT_TRUE(drone->isPlaced());
    }
    ASSERT_EQ(battle->upgrade(229), "");
    ASSERT_EQ(battle->startWaves(), "");
    std::set<std::string> fired;
    const char* keys[] = {"sh10", "sh20", "sh101", "sp10", "sp20", "sp100"};
    bool slowed = false;
    for (int f = 0; f < 60 * 90 && !battle->isLost(); ++f) {
        battle->step();
        // Looked at after each step, because a shot or burst is busy only for part of the run.
        for (const char* key : keys)
            if (busy(key) > 0) fired.insert(key);
        for (const auto& mob : maps::Map::getInstance()->getMobs()->getMobList())
            slowed = slowed || mob->getSlowTime() > 0;
    }
    EXPECT_EQ(fired.size(), std::size(keys)) << "every kind fired and burst";
    EXPECT_TRUE(slowed) << "the freezing shots slow the mobs they hit";
    for (std::uint32_t cell : {292u, 250u, 229u}) ASSERT_EQ(battle->sell(cell), "") << cell;
    // Two seconds for the sell clips, shots and bursts to run out before the pool is counted.
    for (int f = 0; f < 120; ++f) battle->step();
    for (const char* key : keys) EXPECT_EQ(busy(key), 0u) << key << ": back in the pool once landed";
    for (const char* key : {"tw1", "tw2", "tw10"}) EXPECT_EQ(busy(key), 0u) << key;
}

}  // namespace
}  // namespace td::game::testing
