/*
 * Checks the energy tower, id 1, and the kinds it branches into, ids 6 and 7: which picture layers
 * they show, how these change, and how their shots land. animate steps a tower alone, while shots,
 * bursts and sales need battle frames from step. A sold tower goes back to the pool and can be
 * handed out again, so two tests look for state left from an earlier use.
 */
#include <gtest/gtest.h>

#include "MoreTowersFixture.h"
#include "platform/display/Image.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/Splash.h"
#include "td/game/towers/drone/DroneShot.h"
#include "td/game/towers/magic/Magic.h"
#include "td/game/towers/magic/Magic2.h"
#include "td/game/towers/magic/Magic3.h"

namespace td::game::testing {
namespace {

using towers::Pictures;
using towers::magic::BaseMagic;
using towers::magic::Magic;

class MagicTowers : public MoreTowersFixture {
protected:
    void SetUp() override {
        MoreTowersFixture::SetUp();
        atlases();
        battle();
    }
    std::shared_ptr<BaseMagic> magic(std::uint32_t id = 1, std::uint32_t cell = 16) {
        return std::dynamic_pointer_cast<BaseMagic>(build(id, cell));
    }
    // The energy tower at its last level, branched into a kind.
    std::shared_ptr<BaseMagic> branched(std::uint32_t id) {
        ownBranches();
        auto tower = magic();
        tower->update();
        tower->update();
        tower->branch(id);
        // The branched tower is another object in the layer, not the one in hand, so it is looked
        // up by its id.
        auto layer = maps::Map::getInstance()->getTowers();
        for (const auto& object : layer->getObjects()) {
            auto kind = std::dynamic_pointer_cast<BaseMagic>(object);
            if (kind && kind->getId() == id) return kind;
        }
        return nullptr;
    }
    // Gives the texture's index among the prefix's pictures, or the list's size if it is not
    // there, so a picture of another layer or level cannot pass for a valid index.
    static std::size_t shown(const platform::Image& image, const std::string& prefix) {
        auto list = Pictures::list("towers", prefix);
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == image.texture()) return i;
        return list.size();
    }
};

TEST_F(MagicTowers, TheEnergyTowerShowsOneSmallCrystalALevel) {
    auto tower = std::dynamic_pointer_cast<Magic>(magic());
    ASSERT_TRUE(tower);
    for (std::size_t level = 0; level < 3; ++level) {
        if (level > 0) tower->update();
        ASSERT_EQ(tower->getLevel(), level);
        // A crystal is shown by being a child of the tower: at level 1 crystals 0 and 1 are,
        // crystal 2 is not.
        for (std::size_t i = 0; i < Magic::SMALL; ++i)
            EXPECT_EQ(tower->getSmall(i)->parent() == tower.get(), i <= level)
                << "level " << level << " crystal " << i;
        EXPECT_EQ(tower->getChildIndex(tower->getBaseLayer().get()), 0) << "the base is drawn first";
        EXPECT_EQ(tower->getChildIndex(tower->getBigLayer().get()), 1) << "the big crystal over it";
    }
    // A tower handed out again shows level 0: the crystals of the earlier use are gone.
    tower->sell();
    // The sale takes time to end, and the pool can hand out the same object once it has the tower
    // back.
    step(120);
    auto again = std::dynamic_pointer_cast<Magic>(Pool::getInstance().getTower(1, 0, level(0)));
    ASSERT_EQ(again, tower);
    EXPECT_EQ(again->getSmall(0)->parent(), again.get());
    EXPECT_EQ(again->getSmall(1)->parent(), nullptr);
    EXPECT_EQ(again->getSmall(2)->parent(), nullptr);
}

TEST_F(MagicTowers, ASmallCrystalPassesBehindTheBigOneOnlyInsideItsWindow) {
    auto tower = std::dynamic_pointer_cast<Magic>(magic());
    tower->update();
    tower->update();
    for (int step = 0; step < 60; ++step) {
        // The depth follows the picture each crystal showed before the step.
        std::size_t before[Magic::SMALL];
        for (std::size_t i = 0; i < Magic::SMALL; ++i)
            before[i] = shown(*tower->getSmall(i), "magic/small" + std::to_string(i) + "/");
        tower->animate();
        int big = tower->getChildIndex(tower->getBigLayer().get());
        for (std::size_t i = 0; i < Magic::SMALL; ++i) {
            // Children are drawn in index order, so a lower index than the big crystal's puts the
            // small one behind it.
            bool behind = tower->getChildIndex(tower->getSmall(i).get()) < big;
            EXPECT_EQ(behind, Magic::isBehind(i, before[i]))
                << "crystal " << i << " after picture " << before[i];
        }
    }
    // These rows test the windows mostly at their edges. Crystal 0 is behind from 7 to 18, crystal
    // 2 from 26 on and, past the wrap, from 0 to 8.
    struct Row {
        std::size_t crystal, picture;
        bool behind;
    } rows[] = {{0, 6, false}, {0, 7, true}, {0, 18, true}, {0, 19, false}, {1, 8, true}, {1, 16, false},
                {2, 0, true},  {2, 8, true}, {2, 9, false}, {2, 25, false}, {2, 26, true}};
    for (const auto& row : rows)
        EXPECT_EQ(Magic::isBehind(row.crystal, row.picture), row.behind) << row.crystal;
}

TEST_F(MagicTowers, ASecondShotRestartsTheFlash) {
    auto tower = magic();
    auto mob = FakeMob::at(tower->getX(), tower->getY() + 40);
    tower->createShot(5, mob);
    std::vector<std::size_t> flashes;
    for (int k = 0; k < 6; ++k) {
        // Pictures 0 and 1 have been shown when this shot starts the flash over at 0. Its three
        // pictures end one step before the loop does, so six steps give five entries.
        if (k == 2) tower->createShot(5, mob);
        tower->animate();
        if (tower->isFireShown()) flashes.push_back(shown(*tower->getFireLayer(), "magic/fire0"));
    }
    EXPECT_EQ(flashes, (std::vector<std::size_t>{0, 1, 0, 1, 2}));
    EXPECT_FALSE(tower->isFiring());
    // A flash still on when the tower goes is not on it at its next use.
    tower->createShot(5, mob);
    tower->animate();
    tower->sell();
    step(120);
    auto again = Pool::getInstance().getTower(1, 0, level(0));
    EXPECT_FALSE(std::dynamic_pointer_cast<BaseMagic>(again)->isFireShown());
}

TEST_F(MagicTowers, AnUpgradeStartsTheNewBaseFromItsFirstPictureInTheSameCycle) {
    auto tower = magic();
    for (int k = 0; k < 5; ++k) tower->animate();
    EXPECT_EQ(tower->getBaseCounter(), 5u);
    // update sets the picture counter back to 0 but leaves the cycle counter at 5, so the next
    // step is the sixth of the cycle and shows picture 0 of the new base.
    tower->update();
    EXPECT_EQ(tower->getBaseFrameCounter(), 0u);
    tower->animate();
    EXPECT_EQ(shown(*tower->getBaseLayer(), "magic/base1"), 0u);
    EXPECT_EQ(tower->getBaseCounter(), 6u) << "the cycle runs on";
    // The rest of the cycle's playing steps show pictures 1 to 3; the base then rests on 3.
    for (int k = 6; k < 26; ++k) tower->animate();
    EXPECT_EQ(shown(*tower->getBaseLayer(), "magic/base1"), 3u);
    EXPECT_EQ(tower->getBaseFrameCounter(), 4u);
    // The 20 steps above took the cycle counter from 6 to 26, its end, so this one wraps to 1.
    tower->animate();
    EXPECT_EQ(tower->getBaseCounter(), 1u) << "step 26 starts the next cycle";
    EXPECT_EQ(shown(*tower->getBaseLayer(), "magic/base1"), 0u);
}

TEST_F(MagicTowers, TheBranchesPlaceTheirBigCrystalByLevel) {
    // The big crystal's place at the kind's first level and after one upgrade. Kind 6 shifts it by
    // (-4, 2), kind 7 leaves it where it was.
    struct Row {
        std::uint32_t id;
        float x0, y0, x1, y1;
    } rows[] = {{6, -54, -82, -58, -80}, {7, -52, -52, -52, -52}};
    for (const auto& row : rows) {
        auto tower = branched(row.id);
        ASSERT_TRUE(tower) << row.id;
        EXPECT_EQ(tower->getBigIndex(), 0u);
        EXPECT_EQ(tower->getBigLayer()->x(), row.x0);
        EXPECT_EQ(tower->getBigLayer()->y(), row.y0);
        tower->update();
        EXPECT_EQ(tower->getBigIndex(), 1u) << row.id;
        EXPECT_EQ(tower->getBigLayer()->x(), row.x1) << row.id;
        EXPECT_EQ(tower->getBigLayer()->y(), row.y1) << row.id;
        // The next row builds on the same cell 16, so this tower has to be gone first.
        tower->sell();
        step(120);
    }
}

TEST_F(MagicTowers, EachKindsShotFliesToItsTargetAndBurstsInItsOwnClip) {
    auto field = TestField::install();
    // The pool keys end in id and level: id 6 at level 1 gives sh61 and sp61.
    struct Row {
        std::uint32_t id, level;
        const char *shot, *splash, *burst;
    } rows[] = {{1, 2, "sh12", "sp12", "magic/exp0"},
                {6, 1, "sh61", "sp61", "magic/exp3"},
                {7, 0, "sh70", "sp70", "magic/exp5"}};
    ownBranches();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shot);
        std::shared_ptr<BaseMagic> tower = row.id == 1 ? magic() : branched(row.id);
        ASSERT_TRUE(tower);
        while (tower->getLevel() < row.level) tower->update();
        // The shot starts 5 left of and 30 above the tower, so it has 65 across and 90 down to go,
        // about 111 px. Five steps cover 75 and the eighth would reach the mob.
        auto mob = FakeMob::at(tower->getX() + 60, tower->getY() + 60);
        field->mobs = {mob};
        auto shot = tower->createShot(25, mob);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->getX(), tower->getX() - 5);
        EXPECT_EQ(shot->getY(), tower->getY() - 30);
        EXPECT_EQ(busy(row.shot), 1u);
        // The splash is taken from the pool together with the shot, not at the impact.
        EXPECT_EQ(busy(row.splash), 1u);
        step(5);
        EXPECT_TRUE(mob->hits.empty()) << "15 px a step, about 110 px to go";
        step(30);
        ASSERT_EQ(mob->hits.size(), 1u);
        EXPECT_EQ(mob->hits[0].damage, 25);
        const auto& splash = Pool::getInstance().getList(row.splash).front();
        auto clip = std::static_pointer_cast<towers::Splash>(splash)->getSplash();
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->frameCount(), Pictures::list("towers", row.burst).size());
        step(60);
        EXPECT_EQ(busy(row.shot), 0u) << "the shot is back once its burst has played";
        EXPECT_EQ(busy(row.splash), 0u);
        tower->sell();
        step(120);
    }
}

TEST_F(MagicTowers, TheNextBattleTakesThePicturesOfItsOwnAtlases) {
    auto tower = magic();
    auto drone = std::dynamic_pointer_cast<towers::Tower>(build(10, 4));
    ASSERT_TRUE(drone);
    // The drone fires in the first battle so that its shot's pictures are in use before the
    // atlases change. The last check would notice any that were kept.
    drone->createShot(3, FakeMob::at(drone->getX(), drone->getY() + 40));
    auto old = tower->getBaseLayer()->texture();
    Pool::getInstance().destroy();
    atlases();  // the next battle loads its atlases afresh
    battle();
    auto fresh = magic();
    ASSERT_TRUE(fresh);
    // tower still holds the old object, so its address cannot be reused, and equal pointers would
    // mean the pool had handed it out again.
    EXPECT_NE(fresh, tower);
    EXPECT_NE(fresh->getBaseLayer()->texture(), old);
    EXPECT_EQ(fresh->getBaseLayer()->texture(), Pictures::list("towers", "magic/base0").front());
    std::dynamic_pointer_cast<towers::Tower>(build(10, 4))->createShot(3, FakeMob::at(0, 40));
    // Drone pictures come from the towers2 atlas and the magic ones from towers, so both atlases
    // are covered.
    EXPECT_EQ(towers::drone::DroneShot::firstPicture(10, 0), Pictures::list("towers2", "drone/bot0").front());
}

}  // namespace
}  // namespace td::game::testing
