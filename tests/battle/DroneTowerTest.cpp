/*
 * Checks the drone towers, ids 10, 11 and 12, on a test battlefield with fake mobs that record
 * their hits. A tower makes a shot, and the tests read the shot's clip, step it through its climb
 * and drop, and look at the mobs it struck. Shots and their bursts come from a shared pool, so the
 * tests also count the busy ones under their pool keys and expect none left once the flights are
 * over.
 */
#include <gtest/gtest.h>

#include "MoreTowersFixture.h"
#include "platform/display/Image.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/drone/DroneShot.h"
#include "td/game/towers/drone/DroneTower.h"

namespace td::game::testing {
namespace {

using towers::Pictures;
using towers::drone::BaseDroneTower;
using towers::drone::DroneShot;

class DroneTowers : public MoreTowersFixture {
protected:
    void SetUp() override {
        MoreTowersFixture::SetUp();
        atlases();
        battle();
        field = TestField::install();
    }
    std::shared_ptr<BaseDroneTower> drone(std::uint32_t id, std::uint32_t cell) {
        return std::dynamic_pointer_cast<BaseDroneTower>(build(id, cell));
    }
    static std::shared_ptr<platform::Texture> bot(int set) {
        return Pictures::list("towers2", "drone/bot" + std::to_string(set)).front();
    }
    // The first picture of the drone clip a tower's next shot flies.
    std::shared_ptr<platform::Texture> droneOf(BaseDroneTower& tower) {
        // A real shot is made and then left unstepped, so its clip is read before the drone has
        // moved.
        auto mob = FakeMob::at(tower.getX() + 30, tower.getY() + 30);
        auto shot = std::dynamic_pointer_cast<DroneShot>(tower.createShot(3, mob));
        if (!shot || !shot->getClip()) return nullptr;
        // A clip that has already left frame 0 gives null, which fails the callers' comparison,
        // instead of passing off a later picture as the first.
        auto first = shot->getClip()->currentFrame() == 0 ? shot->getClip() : nullptr;
        auto image = first ? std::dynamic_pointer_cast<platform::Image>(first->getChildAt(0)) : nullptr;
        return image ? image->texture() : nullptr;
    }
    std::shared_ptr<TestField> field;
};

TEST_F(DroneTowers, EachKindAndLevelFliesItsOwnDrones) {
    ownBranches();
    auto first = drone(10, 2);
    auto mech = drone(10, 4);
    auto magic = drone(10, 6);
    ASSERT_TRUE(first && mech && magic);
    ASSERT_TRUE(first->isPlaced() && mech->isPlaced() && magic->isPlaced());
    EXPECT_EQ(droneOf(*first), bot(0));
    first->update();
    first->update();
    EXPECT_EQ(droneOf(*first), bot(2)) << "a level-2 tower sends level-2 drones";
    EXPECT_EQ(first->getImage()->texture(), Pictures::list("towers2", "drone/close2/").front());
    // Two updates bring both to level 2, the level from which they branch into 11 and 12.
    for (auto& tower : {mech, magic}) {
        tower->update();
        tower->update();
    }
    ASSERT_EQ(mech->getLevel(), 2u);
    mech->branch(11);
    magic->branch(12);
    std::shared_ptr<BaseDroneTower> branches[2];
    // The branches are looked up by id among the placed towers, since mech and magic still point
    // at the objects built under id 10.
    for (const auto& object : maps::Map::getInstance()->getTowers()->getObjects()) {
        auto tower = std::dynamic_pointer_cast<BaseDroneTower>(object);
        if (tower && tower->getId() == 11) branches[0] = tower;
        if (tower && tower->getId() == 12) branches[1] = tower;
    }
    ASSERT_TRUE(branches[0] && branches[1]);
    EXPECT_EQ(droneOf(*branches[0]), bot(3));
    EXPECT_EQ(droneOf(*branches[1]), bot(5));
    EXPECT_EQ(branches[0]->getImage()->texture(), Pictures::list("towers2", "drone/close3/").front());
    branches[0]->update();
    branches[1]->update();
    EXPECT_EQ(droneOf(*branches[0]), bot(4));
    EXPECT_EQ(droneOf(*branches[1]), bot(6));
    EXPECT_EQ(droneOf(*first), bot(2)) << "each kind keeps its own drone pictures";
}

TEST_F(DroneTowers, ADroneClimbsOverTheTopAndDropsOnThePointItsTargetStoodOn) {
    auto tower = drone(10, 16);
    auto target = FakeMob::at(150, 300);
    auto near = FakeMob::at(190, 305);   // by the impact point
    auto below = FakeMob::at(150, 470);  // by where the drone's own point comes to rest
    // near is 40 px across and 5 down from the target's point, inside the 85 by 42.5 splash set
    // further on; below is 170 px down and outside it. A splash centred on the drone's resting
    // point would swap the two results.
    field->mobs = {target, near, below};
    auto shot = std::dynamic_pointer_cast<DroneShot>(tower->createShot(3, target));
    ASSERT_TRUE(shot);
    shot->setSplash(2.5 * 34, 2.5 * 17);
    const double startX = tower->getX() - 5, startY = tower->getY() - 30;
    EXPECT_EQ(shot->getX(), startX);
    EXPECT_EQ(shot->getY(), startY);
    EXPECT_EQ(shot->getMinY(), -40) << "minus the height of the level-0 drone picture";
    int climb = 0;
    // Counts the steps the drone needs, where reaching exactly -40 is not yet above the top: from
    // y = 100 seven steps reach -40 and the eighth, at -60, ends the climb.
    for (double y = startY; !(y < -40); y -= 20) ++climb;
    int frames = 0;
    while (!shot->isDown() && frames < 100) {
        step();
        ++frames;
    }
    EXPECT_EQ(frames, climb) << "20 px a step until above the top";
    EXPECT_EQ(shot->getX(), 150) << "over the target";
    EXPECT_EQ(shot->getTargetY(), 300);
    EXPECT_FLOAT_EQ(shot->getClip()->x(), -129 + 119);
    target->setPosition(400, 400);  // walks on after the top: the drop keeps its point
    while (shot->isBusy() && target->hits.empty() && frames < 200) {
        step();
        ++frames;
    }
    EXPECT_NEAR(shot->getY(), 475, 35);
    EXPECT_EQ(target->hits.size(), 1u) << "the hit goes to the target wherever it walked";
    EXPECT_EQ(near->hits.size(), 1u) << "the splash is centred on the point read at the top";
    EXPECT_TRUE(below->hits.empty());
    step(60);
    EXPECT_FALSE(shot->isBusy());
    EXPECT_EQ(busy("sp100"), 0u);
}

TEST_F(DroneTowers, AVolleySendsOneDroneToEachTargetAndEveryOneComesBack) {
    auto tower = drone(10, 16);
    for (int i = 0; i < 3; ++i)
        field->mobs.push_back(FakeMob::at(tower->getX() + 30 * i, tower->getY() + 50));
    tower->update();  // level 1
    auto shots = tower->shoot(field->mobs);
    ASSERT_EQ(shots.size(), 1u) << "a single-shot tower";
    std::size_t sent = 0;
    for (const auto& mob : field->mobs) sent += tower->createShot(3, mob) ? 1 : 0;
    EXPECT_EQ(sent, 3u);
    // One shot from shoot() and three made directly give four. The bursts are already taken from
    // the pool while the drones fly, so sp100 shows four as well.
    EXPECT_EQ(busy("sh101"), 4u);
    EXPECT_EQ(busy("sp100"), 4u);
    step(200);
    EXPECT_EQ(busy("sh101"), 0u);
    EXPECT_EQ(busy("sp100"), 0u);
    std::size_t hits = 0;
    for (const auto& mob : field->mobs) hits += std::static_pointer_cast<FakeMob>(mob)->hits.size();
    EXPECT_EQ(hits, 4u);
    // A second volley reuses the drones made for the first.
    for (const auto& mob : field->mobs) tower->createShot(3, mob);
    // Three of the four returned shots are taken again, so the list does not grow to seven.
    EXPECT_EQ(Pool::getInstance().getList("sh101").size(), 4u);
}

}  // namespace
}  // namespace td::game::testing
