/*
 * Feeds kills, silver and service answers to the achievement code and checks what reaches the
 * profile, the banner list and the fake game service. Progress waits in the manager's pending list
 * until save(), while reaching a goal stores it, shows the banner and, when signed in, tells the
 * service at once. For goals counted in steps the order matters: saveStateBeforeStart() takes a
 * snapshot, and saveAchivesSteps() after a save() sends what has moved since. The manager, the
 * service handler and the profile are singletons, and the fake's call list keeps growing until a
 * test clears it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "World.h"
#include "platform/log/Log.h"

namespace td::menu2::achievs {
namespace {

using Call = platform::FakeGameService::Call;

// The fixture config's achievements: 0 kills of mob 1 (10, one step), 1 kills of any mob
// (100, one step), 2 silver (20000, counted in steps).
class AchievementsTest : public profile::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        // The callback captures this fixture and writes to its list, so it is valid just as long
        // as the test object lives.
        AchievManager::setBanner([this](uint32_t id) { banners.push_back(id); });
    }
    // The flag is set before getInstance() so that a handler created here already finds the player
    // signed in. Calls recorded up to then are cleared, which lets the tests compare whole call
    // lists.
    void signIn() {
        fakes.gameService->signedIn = true;
        GameServicesHandler::getInstance();
        fakes.gameService->calls.clear();
    }
    size_t unlockEvents() const {
        size_t n = 0;
        for (const auto& e : fakes.analytics->events) n += e.name == "unlock_achievement";
        return n;
    }
    AchievManager& manager() { return AchievManager::getInstance(); }
    std::vector<uint32_t> banners;
};

TEST_F(AchievementsTest, AGameServiceThatFailsToSetUpIsReportedAndLetGo) {
    fakes.gameService->throwing = true;
    platform::log::Capture capture;
    GameServicesHandler::getInstance();
    EXPECT_TRUE(capture.contains("game services", "cannot set up the game services: game service failure"));
    EXPECT_FALSE(fakes.gameService->hasListeners());
}

TEST_F(AchievementsTest, OneKillAdvancesTheKindAndTheAnyGoal) {
    manager().handleKill(1);
    manager().handleKill(4);
    // Pending entries are merged by goal: x is the achievement id and y the progress reached. Goal
    // 1 takes both kills in one entry, so two kills leave two entries and not three.
    ASSERT_EQ(manager().getPending().size(), 2u);
    EXPECT_EQ(manager().getPending()[0].getX(), 0);
    EXPECT_EQ(manager().getPending()[0].getY(), 1);
    EXPECT_EQ(manager().getPending()[1].getY(), 2);  // both kills count for "any"
    // Nothing reaches the profile before the save.
    EXPECT_EQ(handler().getAchievProgress(1), 0u);
    manager().save();
    EXPECT_TRUE(manager().getPending().empty());
    EXPECT_EQ(handler().getAchievProgress(0), 1u);
    EXPECT_EQ(handler().getAchievProgress(1), 2u);
}

TEST_F(AchievementsTest, CompletionIsAnnouncedAndStoredOnce) {
    signIn();
    handler().setAchiev(2, 19990);
    // 19990 + 15 would give 20005, so this one call crosses the goal and no save() is needed to
    // store it.
    manager().handleSilver(15);
    EXPECT_EQ(handler().getAchievProgress(2), 20000u);  // held at the count, stored at once
    EXPECT_EQ(banners, (std::vector<uint32_t>{2}));
    EXPECT_EQ(unlockEvents(), 1u);
    EXPECT_EQ(fakes.gameService->calls, (std::vector<Call>{{"steps", Constants::getAchivId(2), 20000}}));
    // More silver on a finished goal must bring no second banner and no second analytics event,
    // even after a save.
    manager().handleSilver(500);
    manager().save();
    EXPECT_EQ(banners.size(), 1u);
    EXPECT_EQ(unlockEvents(), 1u);

    // A one-step goal is unlocked, not stepped.
    for (int i = 0; i < 10; ++i) manager().handleKill(1);
    // The ten kills also bring goal 1 to 10 of its 100, so goal 0 is the one that completes here.
    EXPECT_EQ(fakes.gameService->calls.back(), (Call{"unlock", Constants::getAchivId(0), 0}));
    EXPECT_EQ(banners, (std::vector<uint32_t>{2, 0}));
}

TEST_F(AchievementsTest, ProgressMergedAboveTheGoalCountsAsComplete) {
    handler().setAchiev(1, 150);  // a service merge went past the count of 100
    manager().handleKill(3);
    EXPECT_TRUE(banners.empty());
    // The save must neither pull 150 back to the count of 100 nor raise it to 151.
    manager().save();
    EXPECT_EQ(handler().getAchievProgress(1), 150u);
}

TEST_F(AchievementsTest, TheSnapshotIsWrittenOnceForSteppedGoalsOnly) {
    handler().setAchiev(2, 120);
    handler().setAchiev(0, 3);
    manager().saveStateBeforeStart();
    GlobalProfile::resetInstance();  // read back what reached the disk
    // The snapshot key is "a" plus the achievement id. The default of -1 tells a missing key from
    // a stored 0: goal 0 has progress 3 but, as a one-step goal, gets no key.
    EXPECT_EQ(GlobalProfile::getInstance().getInt("a2", -1), 120);
    EXPECT_EQ(GlobalProfile::getInstance().getInt("a0", -1), -1);
}

TEST_F(AchievementsTest, StepsAfterABattleGoOnlyForMovedUnfinishedGoals) {
    signIn();
    auto& services = GameServicesHandler::getInstance();
    handler().setAchiev(2, 120);
    manager().saveStateBeforeStart();
    // Progress and snapshot are both 120 here, so there is nothing to send.
    services.saveAchivesSteps();
    EXPECT_TRUE(fakes.gameService->calls.empty());  // did not move
    manager().handleSilver(60);
    manager().save();
    services.saveAchivesSteps();
    // The service gets the new total, 120 + 60 = 180, and not the 60 gained since the snapshot.
    EXPECT_EQ(fakes.gameService->calls, (std::vector<Call>{{"steps", Constants::getAchivId(2), 180}}));
    fakes.gameService->calls.clear();
    manager().handleSilver(20000);  // complete: sent at completion, skipped afterwards
    // Clears the call made at completion, so the last check sees just what saveAchivesSteps()
    // would add.
    fakes.gameService->calls.clear();
    manager().save();
    services.saveAchivesSteps();
    EXPECT_TRUE(fakes.gameService->calls.empty());
}

TEST_F(AchievementsTest, SyncPushesEverythingAndMergesTheAnswerUpward) {
    bool refreshed = false;
    GameServicesHandler::setAchievsChanged([&] { refreshed = true; });
    signIn();
    handler().setAchiev(0, 10);  // complete one-step goal
    // A score of 0 counts as no score: this level must not add a call to the sync below.
    handler().setLevelScore(1, 0, 0);
    handler().setLevelScore(1, 3, 900);
    GameServicesHandler::getInstance().sync();
    const auto& calls = fakes.gameService->calls;
    EXPECT_EQ(calls[0], (Call{"unlock", Constants::getAchivId(0), 0}));
    EXPECT_EQ(calls[1], (Call{"steps", Constants::getAchivId(2), 0}));  // sent also at 0
    EXPECT_EQ(calls[2], (Call{"load", "", 0}));
    ASSERT_EQ(calls.size(), 4u);  // one score: the level with a stored score
    // The leaderboard index is the first number times 5 plus the second, here 8.
    EXPECT_EQ(calls[3], (Call{"score", Constants::getScoreId(1 * 5 + 3), 900}));

    // The answer raises goal 2 from 0 to its 250 steps and gives goal 1, reported as unlocked, its
    // full count of 100. The unknown id is passed over, and no banner appears for progress that
    // came from the service.
    fakes.gameService->answerAchievements(std::vector<platform::GameService::Achievement>{
        {Constants::getAchivId(2), true, false, 250},
        {Constants::getAchivId(1), false, true, 0},
        {"unknown.achievement", false, true, 0},
        {Constants::getAchivId(0), false, false, 0},
    });
    EXPECT_EQ(handler().getAchievProgress(2), 250u);
    EXPECT_EQ(handler().getAchievProgress(1), 100u);
    EXPECT_EQ(handler().getAchievProgress(0), 10u);  // never lowered
    EXPECT_TRUE(refreshed);
    EXPECT_TRUE(banners.empty());
    // The answer is taken once: a second one changes nothing.
    refreshed = false;
    // 400 is above the stored 250, so an upward merge would take it; it stays out because the
    // answer was already used.
    fakes.gameService->answerAchievements(
        std::vector<platform::GameService::Achievement>{{Constants::getAchivId(2), true, false, 400}});
    EXPECT_EQ(handler().getAchievProgress(2), 250u);
    EXPECT_FALSE(refreshed);
}

TEST_F(AchievementsTest, SignedOutNothingIsSent) {
    handler().setAchiev(0, 10);
    handler().setLevelScore(1, 3, 900);
    auto& services = GameServicesHandler::getInstance();
    services.sync();
    services.unlockAchiv(Constants::getAchivId(0));
    services.reportScore(Constants::getScoreId(3), 5);
    services.showAchievments();
    services.reset();
    // Only the sign-in asked for when the service became ready.
    fakes.gameService->signInSucceeds = false;
    fakes.gameService->calls.clear();
    // With the sign-in set to fail, the request itself is recorded and nothing follows it.
    fakes.gameService->finishInitialising();
    EXPECT_EQ(fakes.gameService->calls, (std::vector<Call>{{"signIn", "", 0}}));
    EXPECT_EQ(fakes.gameService->setUps.size(), 1u);
    EXPECT_EQ(fakes.gameService->setUps[0].environment, "production");
}

TEST_F(AchievementsTest, ScoresPastTheLeaderboardsAreDropped) {
    signIn();
    auto& services = GameServicesHandler::getInstance();
    // The player is signed in, so it is the index of 40 that keeps this score from being sent.
    services.reportScore(Constants::getScoreId(40), 10);
    EXPECT_TRUE(fakes.gameService->calls.empty());
    services.reset();
    fakes.gameService->resettable = false;
    // The single "reset" in the list comes from the first call; once the fake is not resettable, a
    // second one adds nothing.
    services.reset();
    EXPECT_EQ(fakes.gameService->calls, (std::vector<Call>{{"reset", "", 0}}));
}

}  // namespace
}  // namespace td::menu2::achievs
