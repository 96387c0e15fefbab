// The five tutorial levels of the first location played headless from a fresh profile, with the
// money each level starts with: each tutorial's steps done where its arrows point, in the order
// it asks, then the level played on to a win, towers built where they cover the most road.

#include <gtest/gtest.h>

#include <memory>

#include "../tutorial/TutorialFixture.h"
#include "td/game/ui/tutorial/Tutorial0.h"
#include "td/game/ui/tutorial/Tutorial1.h"
#include "td/game/ui/tutorial/Tutorial2.h"
#include "td/game/ui/tutorial/Tutorial3.h"

namespace td::game::testing {
namespace {

using namespace ui::tutorial;

class TutorialLevels : public TutorialFixture {};

TEST_F(TutorialLevels, TheFiveTutorialsAreFollowedAndTheirLevelsWon) {
    // Level 1: mine, gun, freeze tower where the arrows frame them, then play.
    open(0);
    {
        auto t = Tutorial0::getInstance();
        ASSERT_EQ(t->getStep(), Tutorial0::FACTORY_STEP);
        ASSERT_EQ(buildAt(TowerUtils::FACTORY_ID, *t->getParts(Tutorial0::FACTORY_STEP).arrows), "");
        ASSERT_EQ(t->getStep(), Tutorial0::GUN_STEP);
        ASSERT_EQ(buildAt(TowerUtils::GUN_ID, *t->getParts(Tutorial0::GUN_STEP).arrows), "");
        ASSERT_EQ(t->getStep(), Tutorial0::FREEZE_STEP);
        ASSERT_EQ(buildAt(TowerUtils::FREEZE_ID, *t->getParts(Tutorial0::FREEZE_STEP).arrows), "");
        ASSERT_EQ(t->getStep(), Tutorial0::START_STEP);
        ASSERT_EQ(battle->startWaves(), "");
        playToTheEnd();
        EXPECT_TRUE(battle->isWon()) << "level 1, " << battle->getWaves() << " waves";
        EXPECT_EQ(t->getStep(), Tutorial0::NO_STEP);
    }

    // Level 2: a magic tower where the hint frames it at waves 3 and 5.
    open(1);
    {
        auto t = Tutorial1::getInstance();
        ASSERT_EQ(battle->startWaves(), "");
        int magic = 0;
        for (int frame = 0; frame < 60 * 60 * 40 && !battle->isWon() && !battle->isLost(); ++frame) {
            battle->step();
            if (t->getStep() != Tutorial1::NO_STEP) {
                const auto& parts = t->getParts(t->getStep());
                ASSERT_EQ(buildAt(TowerUtils::MAGIC_ID, *parts.arrows), "");
                EXPECT_EQ(t->getStep(), Tutorial1::NO_STEP);
                ++magic;
            }
            if (frame % 300 == 0) spendOnGuns();
        }
        EXPECT_TRUE(battle->isWon()) << "level 2";
        EXPECT_EQ(magic, 2) << "both magic hints were shown and followed";
    }

    // Level 3: two mines, then a rock.
    open(2);
    {
        auto t = Tutorial2::getInstance();
        ASSERT_EQ(buildAt(TowerUtils::FACTORY_ID, *t->getParts(Tutorial2::FACTORY_STEP).arrows), "");
        ASSERT_EQ(t->getStep(), Tutorial2::FACTORY2_STEP);
        ASSERT_EQ(buildAt(TowerUtils::FACTORY_ID, *t->getParts(Tutorial2::FACTORY2_STEP).arrows), "");
        ASSERT_EQ(t->getStep(), Tutorial2::ROCK_STEP);
        ASSERT_EQ(castAt(32, *t->getParts(Tutorial2::ROCK_STEP).arrows), "");
        EXPECT_EQ(t->getStep(), Tutorial2::NO_STEP);
        playToTheEnd();
        EXPECT_TRUE(battle->isWon()) << "level 3";
    }

    // Level 4: the mine field where the arrows frame it.
    open(3);
    {
        auto t = Tutorial3::getInstance();
        spendOnGuns();
        ASSERT_EQ(battle->startWaves(), "");
        ASSERT_EQ(castAt(31, *t->getParts().arrows), "");
        EXPECT_TRUE(t->getParts().empty());
        playToTheEnd();
        EXPECT_TRUE(battle->isWon()) << "level 4";
    }

    // Level 5: the map object hint until play.
    open(4);
    {
        auto t = Tutorial4::getInstance();
        ASSERT_TRUE(t->getObjHint());
        spendOnGuns();
        ASSERT_EQ(battle->startWaves(), "");
        playToTheEnd();
        EXPECT_FALSE(t->getObjHint());
        EXPECT_TRUE(battle->isWon()) << "level 5, " << battle->getWaves()
                                     << " waves, gate lost: " << battle->isLost();
    }
    close();
    EXPECT_FALSE(Tutorials::isActive());
}

}  // namespace
}  // namespace td::game::testing
