/*
 * Steps a freeze tower by hand and checks that its shutter runs through opening, open, closing and
 * closed pictures in order, then lets shots fly and checks how they slow mobs. createShot starts
 * the shutter, animate moves it on by one picture, and stepOnce reads back the state with the
 * picture shown. Shots and mobs need step instead, which runs battle frames.
 */
#include <gtest/gtest.h>

#include <utility>

#include "MoreTowersFixture.h"
#include "platform/display/Image.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/mobs/Mob.h"
#include "td/game/mobs/MobFactory.h"
#include "td/game/towers/freeze/Freeze.h"

namespace td::game::testing {
namespace {

using towers::freeze::Freeze;

class FreezeTower : public MoreTowersFixture {
protected:
    void SetUp() override {
        MoreTowersFixture::SetUp();
        atlases();
        battle();
        tower = std::dynamic_pointer_cast<Freeze>(build(2, 16));
        // A fatal failure here makes gtest skip the test body, so the tests use tower without a
        // null check.
        ASSERT_TRUE(tower);
        target = FakeMob::at(tower->getX() + 40, tower->getY() + 40);
    }
    // The state and the picture of the state's list shown after one step.
    std::pair<std::uint32_t, std::size_t> stepOnce() {
        tower->animate();
        const auto& list = Freeze::pictures(tower->getLevel(), tower->getAnimState());
        // The list's size stands for a picture missing from the state's list. No expected pair has
        // that index, so a picture left over from another state fails the comparison.
        std::size_t shown = list.size();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == tower->getImage()->texture()) shown = i;
        return {tower->getAnimState(), shown};
    }
    std::vector<std::pair<std::uint32_t, std::size_t>> run(int steps) {
        std::vector<std::pair<std::uint32_t, std::size_t>> seen;
        for (int k = 0; k < steps; ++k) seen.push_back(stepOnce());
        return seen;
    }
    // Appends the pairs (state, 0) to (state, n - 1), so calls in a row spell out a shutter cycle.
    static void expect(std::vector<std::pair<std::uint32_t, std::size_t>>& out, std::uint32_t state,
                       std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) out.emplace_back(state, i);
    }

    std::shared_ptr<Freeze> tower;
    std::shared_ptr<FakeMob> target;
};

TEST_F(FreezeTower, OneShotOpensTheShutterLoopsItOnceClosesItAndRestsAgain) {
    EXPECT_EQ(tower->getAnimState(), Freeze::CLOSE);
    tower->createShot(1, target);
    EXPECT_EQ(tower->getAnimState(), Freeze::OPENING);
    EXPECT_EQ(tower->getOpenCounter(), 3) << "one less than the four open pictures";
    std::vector<std::pair<std::uint32_t, std::size_t>> wanted;
    expect(wanted, Freeze::OPENING, 6);
    expect(wanted, Freeze::OPEN, 4);
    expect(wanted, Freeze::CLOSING, 6);
    expect(wanted, Freeze::CLOSE, 4);
    EXPECT_EQ(run(20), wanted);
    // Resting: the last close picture is held until the 26-step cycle starts over.
    for (int k = 4; k < 26; ++k) EXPECT_EQ(stepOnce(), std::make_pair(Freeze::CLOSE, std::size_t{3})) << k;
    // 4 closed pictures and 22 held steps fill the cycle of 26, so this step opens the next one.
    EXPECT_EQ(stepOnce(), std::make_pair(Freeze::CLOSE, std::size_t{0}));
}

TEST_F(FreezeTower, AVolleyOpensTheShutterOnceAndSendsEveryShotAtOnce) {
    auto other = FakeMob::at(tower->getX() - 40, tower->getY() + 40);
    auto third = FakeMob::at(tower->getX(), tower->getY() + 60);
    tower->createShot(1, target);
    // One step between the shots moves the counter to 1, so a later shot that restarted the
    // opening would show below.
    tower->animate();
    tower->createShot(1, other);
    tower->createShot(1, third);
    EXPECT_EQ(tower->getAnimState(), Freeze::OPENING);
    EXPECT_EQ(tower->getCounter(), 1u) << "a shot while opening does not restart the opening";
    EXPECT_EQ(busy("sh20"), 3u) << "the shutter never delays a shot";
    EXPECT_EQ(busy("sp20"), 3u);
    for (const auto& shot : Pool::getInstance().getList("sh20")) {
        EXPECT_EQ(shot->getX(), tower->getX() - 5);
        EXPECT_EQ(shot->getY(), tower->getY() - 20);
    }
    step(30);
    EXPECT_EQ(target->hits.size() + other->hits.size() + third->hits.size(), 3u);
    step(30);
    EXPECT_EQ(busy("sh20"), 0u) << "the shots are back after their bursts";
    EXPECT_EQ(busy("sp20"), 0u);
}

TEST_F(FreezeTower, AShotWhileClosingLetsTheShutterCloseAndTheNextOneOpensIt) {
    tower->createShot(1, target);
    // 12 steps take in the opening, the open loop and closing pictures 0 and 1, so the list below
    // goes on at closing picture 2.
    run(6 + 4 + 2);
    ASSERT_EQ(tower->getAnimState(), Freeze::CLOSING);
    tower->createShot(1, target);
    std::vector<std::pair<std::uint32_t, std::size_t>> wanted;
    for (std::size_t i = 2; i < 6; ++i) wanted.emplace_back(Freeze::CLOSING, i);
    wanted.emplace_back(Freeze::CLOSE, 0);
    EXPECT_EQ(run(5), wanted);
    tower->createShot(1, target);
    EXPECT_EQ(tower->getAnimState(), Freeze::OPENING);
}

TEST_F(FreezeTower, ShotsKeepTheShutterOpenAndAnUpgradeStartsTheNewOpenLoop) {
    tower->createShot(1, target);
    run(6 + 2);
    tower->createShot(1, target);  // open picture 1 shown: the countdown starts again
    run(2);
    EXPECT_EQ(tower->getAnimState(), Freeze::OPEN);
    // The run before ended the first open loop with picture 3. Without the second shot these steps
    // would show closing pictures 0 to 2.
    auto more = run(3);
    EXPECT_EQ(more.back(), std::make_pair(Freeze::OPEN, std::size_t{2})) << "a second loop";
    // update rebuilds the tower and runs one step itself, which shows open picture 0 of level 1.
    // The list below therefore starts at picture 1.
    tower->update();
    EXPECT_EQ(tower->getLevel(), 1u);
    EXPECT_EQ(tower->getOpenCounter(), -1) << "cleared, then counted by the step the rebuild runs";
    EXPECT_EQ(tower->getImage()->texture(), Freeze::pictures(1, Freeze::OPEN).front());
    std::vector<std::pair<std::uint32_t, std::size_t>> wanted;
    for (std::size_t i = 1; i < 4; ++i) wanted.emplace_back(Freeze::OPEN, i);
    wanted.emplace_back(Freeze::CLOSING, 0);
    EXPECT_EQ(run(4), wanted) << "the new level closes at the end of its first loop";
}

TEST_F(FreezeTower, AVolleySlowsAsManyTargetsAsTheLevelSends) {
    auto field = TestField::install();
    std::vector<std::shared_ptr<FakeMob>> mobs;
    // Four mobs are one more than the largest volley, so the level and not the number of mobs
    // limits the shots.
    for (int i = 0; i < 4; ++i) mobs.push_back(FakeMob::at(tower->getX() + 20 * i, tower->getY() + 40));
    field->mobs.assign(mobs.begin(), mobs.end());
    // Levels must not fall from row to row, since the loop can upgrade the tower but not take it
    // back.
    struct Row {
        std::uint32_t level;
        std::size_t slowed;
    } rows[] = {{0, 2}, {1, 3}, {2, 3}};
    for (const auto& row : rows) {
        while (tower->getLevel() < row.level) tower->update();
        for (auto& mob : mobs) mob->hits.clear();
        auto shots = tower->shoot(field->mobs);
        EXPECT_EQ(shots.size(), row.slowed) << row.level;
        step(30);
        std::size_t slowed = 0;
        for (auto& mob : mobs) {
            for (const auto& hit : mob->hits) {
                EXPECT_EQ(hit.slow, 1500u);
                ++slowed;
            }
        }
        EXPECT_EQ(slowed, row.slowed) << row.level;
    }
}

TEST_F(FreezeTower, AMobHitIsSlowedForTheLevelsTimeAndThenWalksOnAtItsPace) {
    auto layer = maps::Map::getInstance()->getMobs();
    auto mob = mobs::MobFactory::getMob(1, layer->getPaths()[0]);
    layer->add(mob);
    mob->setPosition(tower->getX() + 30, tower->getY() + 30);
    auto shots = tower->shoot({mob});
    ASSERT_EQ(shots.size(), 1u);
    int frames = 0;
    while (mob->getSlowTime() == 0 && frames < 60) {
        step();
        ++frames;
    }
    ASSERT_GT(mob->getSlowTime(), 0) << "the shot landed";
    EXPECT_LE(mob->getSlowTime(), 1500);
    int slowed = 0;
    // 88 frames take off 1496 ms and the 89th uses up the last 4. The tolerance of one covers the
    // landing frame, which may or may not count already.
    while (mob->getSlowTime() > 0 && slowed < 200) {
        step();
        ++slowed;
    }
    // 1500 ms lose 17 a frame at 60 frames a second.
    EXPECT_NEAR(slowed, 89, 1);
}

TEST_F(FreezeTower, TheShutterIsPartOfTheBattleChecksum) {
    auto layer = maps::Map::getInstance()->getTowers();
    auto resting = layer->checksum();
    EXPECT_EQ(layer->checksum(), resting);
    tower->createShot(1, target);
    auto opening = layer->checksum();
    EXPECT_NE(opening, resting);
    // The state stays OPENING while the counter goes to 1, so the checksum has to cover more than
    // the state.
    tower->animate();
    EXPECT_NE(layer->checksum(), opening);
}

}  // namespace
}  // namespace td::game::testing
