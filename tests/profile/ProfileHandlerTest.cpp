#include <gtest/gtest.h>

#include "World.h"

namespace td::profile {
namespace {

using testing::World;

class ProfileHandlerTest : public World {};

TEST_F(ProfileHandlerTest, TheConfigOpensStartLocationsInEverySlotAndKeepsTheSlot) {
    // Reading the config opened locations 0 and 1 (stars 0) in all three slots.
    for (uint32_t slot = 0; slot < 3; ++slot) {
        handler().select(slot);
        EXPECT_TRUE(handler().hasLoc(1)) << slot;
        EXPECT_FALSE(handler().hasLoc(2)) << slot;
    }
    handler().select(2);
    handler().unlockStartLoc(5);
    EXPECT_EQ(handler().getIndex(), 2u);
    handler().select(0);
    EXPECT_TRUE(handler().hasLoc(5));
    EXPECT_FALSE(handler().isRealProfile() && handler().getIndex() != 0);
}

TEST_F(ProfileHandlerTest, StarsAndScoresOnlyRise) {
    handler().setLevelStars(1, 0, 0);
    EXPECT_TRUE(handler().isLevelPassed(1, 0));  // a first win with 0 stars
    handler().setLevelStars(1, 0, 2);
    handler().setLevelStars(1, 0, 1);
    EXPECT_EQ(handler().getLevelStars(1, 0), 2u);

    handler().setLevelScore(1, 3, 500);
    EXPECT_FALSE(handler().isLevelPassed(1, 3));
    handler().setLevelScore(1, 3, 200);
    EXPECT_EQ(handler().getLevelScore(1, 3), 500u);
    EXPECT_EQ(handler().getLevelScore(4, 4), 0u);
}

TEST_F(ProfileHandlerTest, AnOperationThatChangesNothingWritesNothing) {
    handler().setMob(3);
    handler().setLastLoc(2);
    handler().setUpgrade(7);
    handler().setBoost(1);
    const int32_t before = version();
    handler().setMob(3);
    handler().setLastLoc(2);
    handler().setUpgrade(7);
    handler().setBoost(1);
    handler().setObject(0);      // a default object is always held
    handler().removeObject(45);  // not held
    handler().removeUpgrade(8);
    handler().removeBoost(0);
    handler().setLoc(1);
    EXPECT_FALSE(handler().setAchiev(9, 0));
    EXPECT_EQ(version(), before);
    EXPECT_EQ(handler().getAchievProgress(9), 0u);
    EXPECT_TRUE(handler().getProfile().getAchieves().empty());

    handler().removeObject(1);  // taken off the list (a write), yet default objects stay held
    EXPECT_TRUE(handler().hasObject(1));
    handler().removeBoost(1);
    EXPECT_EQ(version(), before + 2);
    EXPECT_TRUE(handler().setAchiev(9, 4));
    EXPECT_FALSE(handler().setAchiev(9, 3));
    EXPECT_EQ(handler().getAchievProgress(9), 4u);
}

TEST_F(ProfileHandlerTest, EveryChangeIsOnDiskAtOnce) {
    handler().setMob(21);
    handler().setLevelStars(1, 0, 3);
    ProfileHandler::resetInstance();
    EXPECT_TRUE(handler().hasMob(21));
    EXPECT_EQ(handler().getLevelStars(1, 0), 3u);
}

// An enemy met during a battle's frame is not written there: the end of the run writes it
// (flush), and so does any other save or a change of slot.
TEST_F(ProfileHandlerTest, EnemiesMetWaitForTheNextSaveOrFlush) {
    const int32_t before = version();
    handler().setMob(4);
    handler().setMob(6);
    EXPECT_EQ(version(), before);
    EXPECT_TRUE(handler().hasMob(4));
    EXPECT_TRUE(handler().hasUnsaved());
    ProfileHandler::flushPending();
    EXPECT_EQ(version(), before + 1);
    handler().flush();  // nothing left to write
    EXPECT_EQ(version(), before + 1);
    ProfileHandler::resetInstance();
    EXPECT_TRUE(handler().hasMob(4));
    EXPECT_TRUE(handler().hasMob(6));

    handler().setMob(8);
    handler().select(1);
    handler().select(0);
    ProfileHandler::resetInstance();
    EXPECT_TRUE(handler().hasMob(8)) << "the slot change wrote it to its own slot";
    ProfileHandler::resetInstance();
    ProfileHandler::flushPending();  // no handler: none is made
}

TEST_F(ProfileHandlerTest, ThePushGiftPassesTheFirstLevelsAndTakesNothingAway) {
    // Progress beyond the gift and below it: a better result, a score, a far location.
    handler().setLoc(2);
    handler().setLevelStars(2, 0, 1);
    handler().setLevelScore(1, 3, 500);
    handler().setLevelStars(1, 3, 1);
    handler().setObject(32);
    handler().setMob(5);
    const int32_t before = version();
    handler().unlockLvls(2);
    EXPECT_EQ(version(), before + 1);  // one save for the whole gift
    const Profile& p = handler().getProfile();
    // Location 1 holds the first two levels (ids 0 and 3): both passed with 3 stars, the score kept.
    for (uint32_t level : {0u, 3u}) {
        EXPECT_TRUE(p.isLevelPassed(1, level)) << level;
        EXPECT_EQ(p.getLevelStars(1, level), 3u) << level;
    }
    EXPECT_EQ(p.getLevelScore(1, 3), 500u);
    // Nothing beyond the gift is taken away.
    EXPECT_TRUE(p.hasLoc(2));
    EXPECT_TRUE(p.isLevelPassed(2, 0));
    EXPECT_EQ(p.getLevelStars(2, 0), 1u);
    // The first level has rocks, but the rock was held already: no second entry.
    EXPECT_EQ(std::count(p.getObjects().begin(), p.getObjects().end(), 32u), 1);
    EXPECT_TRUE(p.hasMob(5));

    handler().unlockLvls(0);  // changes nothing, still saves
    EXPECT_EQ(version(), before + 2);
    EXPECT_EQ(p.getLevels().size(), 3u);
}

TEST_F(ProfileHandlerTest, CleanAndEraseStartOverDifferently) {
    RubyManager::getInstance().increase(10, "shop", "shop", false);
    handler().setUpgrade(1);    // 5 rubies
    handler().setUpgrade(3);    // 7 rubies
    handler().setUpgrade(999);  // owned, but no such upgrade in the config
    handler().setBoost(2);
    EXPECT_EQ(handler().getProfile().getTotalRubies(), 22u);
    handler().erase();
    EXPECT_EQ(handler().getRubies(), 22u);
    EXPECT_FALSE(handler().hasUpgrade(1));
    EXPECT_FALSE(handler().hasBoost(2));
    EXPECT_EQ(handler().getProfile().getLocs(), (IdList{0}));
    EXPECT_TRUE(fakes.analytics->events.empty());

    handler().clean();
    EXPECT_EQ(handler().getRubies(), 0u);
    EXPECT_EQ(RubyManager::getInstance().getRubies(), 0u);
    ProfileHandler::resetInstance();
    EXPECT_EQ(handler().getRubies(), 0u);
}

TEST_F(ProfileHandlerTest, RecordQueriesOfTheCampaignEnds) {
    handler().setLevelStars(0, 4, 1);
    handler().setLevelStars(7, 4, 2);
    EXPECT_TRUE(handler().getProfile().isFirstLocationPassed());
    EXPECT_TRUE(handler().getProfile().isLastLevelPassed());
    EXPECT_EQ(handler().getProfile().getLastLevelStars(), 2u);
}

}  // namespace
}  // namespace td::profile
