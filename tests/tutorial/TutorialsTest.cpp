// The tutorials of the first five levels driven step by step by the player's actions, the hand's
// gesture and the captions they are drawn with.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "TutorialFixture.h"
#include "platform/display/Image.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/TextField.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/towers/factory/Factory.h"
#include "td/game/ui/tutorial/Tutorial0.h"
#include "td/game/ui/tutorial/Tutorial1.h"
#include "td/game/ui/tutorial/Tutorial2.h"
#include "td/game/ui/tutorial/Tutorial3.h"
#include "td/game/ui/tutorial/TutorialText.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/RealTowerTemplate.h"
#include "td/utils/TextUtils.h"

namespace td::game::testing {
namespace {

using ui::tutorial::Hand;
using ui::tutorial::SmartPoint;
using ui::tutorial::Tutorial0;
using ui::tutorial::Tutorial1;
using ui::tutorial::Tutorial2;
using ui::tutorial::Tutorial3;
using ui::tutorial::Tutorial4;
using ui::tutorial::Tutorials;
using ui::tutorial::TutorialText;

// The price of the first level after the owned upgrades, which is what the player pays to build
// and what the tutorial's silver grants have to cover.
std::uint32_t priceOf(std::uint32_t towerId) {
    return parser::ConfigParser::getInstance().getRealTowerTempate(towerId)->getCost()->front();
}

// Sets the amount through a difference, which is negative when the player holds more than wanted.
// The cast to signed keeps the subtraction from wrapping.
void setSilver(std::int64_t value) {
    auto& money = ResourceManager::getInstance();
    money.increase(value - static_cast<std::int64_t>(money.getResource(ResourceManager::SILVER)), true);
}

class Tutorial : public TutorialFixture {
protected:
    // Looked up at each call, because a level opened again has another instance.
    static std::shared_ptr<Tutorial0> first() { return Tutorial0::getInstance(); }
    // Builds a tower (or a mine) where the current step of the first level frames it.
    void buildAsked(std::uint32_t towerId) {
        // The frame belongs to the current step, and a successful build moves the step on, so it
        // is looked up anew for each build. A failed ASSERT leaves only this helper, not the test
        // that called it; the callers therefore check the step afterwards.
        auto t = first();
        const auto& parts = t->getParts(t->getStep());
        ASSERT_TRUE(parts.arrows);
        ASSERT_EQ(buildAt(towerId, *parts.arrows), "");
    }
    // Also ends when the battle is won or lost or the frame limit is reached, and then fails
    // unless the wave has come.
    void waitForWave(std::uint32_t n) {
        ASSERT_TRUE(stepUntil([&] { return waveNumber() >= n; })) << "wave " << n;
    }
};

TEST_F(Tutorial, FirstLevelLeadsThroughMineGunFreezeAndPlay) {
    open(0);
    auto t = first();
    ASSERT_TRUE(Tutorial0::isActive());
    EXPECT_EQ(t->getStep(), Tutorial0::FACTORY_STEP);
    EXPECT_TRUE(Hand::getInstance()->isRunning());
    EXPECT_EQ(Hand::getInstance()->parent(), t.get());
    EXPECT_EQ(fieldTexts(), 2);  // the arrow frame and the battlefield text

    // No frame of the battle runs between these builds: placing the building is by itself what
    // moves the tutorial to its next step.
    buildAsked(TowerUtils::FACTORY_ID);
    EXPECT_EQ(t->getStep(), Tutorial0::GUN_STEP);
    EXPECT_GE(silver(), priceOf(TowerUtils::GUN_ID));
    buildAsked(TowerUtils::GUN_ID);
    EXPECT_EQ(t->getStep(), Tutorial0::FREEZE_STEP);
    EXPECT_GE(silver(), priceOf(TowerUtils::FREEZE_ID));
    buildAsked(TowerUtils::FREEZE_ID);
    EXPECT_EQ(t->getStep(), Tutorial0::START_STEP);
    EXPECT_FALSE(Hand::getInstance()->isRunning()) << "no hand in the start step";

    ASSERT_EQ(battle->startWaves(), "");
    waitForWave(1);
    EXPECT_TRUE(t->isStarted());
    EXPECT_FALSE(t->isListening());
    EXPECT_EQ(t->getStep(), Tutorial0::NO_STEP);
    // What a tutorial shows lives in two places, its own overlay and the map's tutorial layer, so
    // both have to be empty.
    EXPECT_EQ(t->numChildren(), 0);
    EXPECT_EQ(fieldTexts(), 0);
}

TEST_F(Tutorial, FirstLevelStepsFollowWhatThePlayerDid) {
    open(0);
    auto t = first();
    // A gun before any mine: the mine step stays; after the mine the freeze step follows.
    {
        // This frame is never shown; it gives buildAt a middle to search from, away from the place
        // the mine step asks for.
        ui::tutorial::Arrows far(10, 10);
        far.setPosition(100, 300);
        ASSERT_EQ(buildAt(TowerUtils::GUN_ID, far), "");
    }
    EXPECT_TRUE(t->isGun());
    EXPECT_EQ(t->getStep(), Tutorial0::FACTORY_STEP);
    buildAsked(TowerUtils::FACTORY_ID);
    // The gun step is skipped because the gun placed earlier was remembered.
    EXPECT_EQ(t->getStep(), Tutorial0::FREEZE_STEP);

    // Play before the freeze tower: the freeze step again, and placing it ends the tutorial.
    ASSERT_EQ(battle->startWaves(), "");
    waitForWave(1);
    EXPECT_TRUE(t->isStarted());
    // The first wave ends the tutorial only when everything is built. Here the freeze tower is
    // missing, so its step returns, and the start step does not follow it once play has been
    // pressed.
    EXPECT_EQ(t->getStep(), Tutorial0::FREEZE_STEP);
    buildAsked(TowerUtils::FREEZE_ID);
    EXPECT_EQ(t->getStep(), Tutorial0::NO_STEP);
    EXPECT_EQ(t->numChildren(), 0);
    // A later placement finds every flag set and leaves the screen empty.
    spendOnGuns();
    EXPECT_EQ(t->numChildren(), 0);
}

TEST_F(Tutorial, TheGunAndFreezeStepsTopTheSilverUpToThePrice) {
    open(0);
    auto t = first();
    struct Case {
        std::uint32_t tower;
        std::int64_t before;
    };
    const std::int64_t gun = priceOf(TowerUtils::GUN_ID), freeze = priceOf(TowerUtils::FREEZE_ID);
    // One amount below and one above each price. A shortfall is filled exactly to the price, so
    // gun - 20 becomes gun, and a larger amount is left alone, so gun + 30 stays.
    for (const Case& c : {Case{TowerUtils::GUN_ID, gun - 20}, Case{TowerUtils::GUN_ID, gun + 30},
                          Case{TowerUtils::FREEZE_ID, 0}, Case{TowerUtils::FREEZE_ID, freeze + 1}}) {
        // Has to come before the hint, since showing the hint is what grants the silver.
        setSilver(c.before);
        const std::int64_t price = c.tower == TowerUtils::GUN_ID ? gun : freeze;
        if (c.tower == TowerUtils::GUN_ID)
            t->showGunHint();
        else
            t->showFreezeHint();
        EXPECT_EQ(static_cast<std::int64_t>(silver()), std::max(price, c.before))
            << c.tower << " " << c.before;
    }
}

TEST_F(Tutorial, AMinesFirstCoinIsPointedOutUntilCollected) {
    open(0);
    auto t = first();
    buildAsked(TowerUtils::FACTORY_ID);
    buildAsked(TowerUtils::GUN_ID);
    ASSERT_EQ(t->getStep(), Tutorial0::FREEZE_STEP);
    ASSERT_EQ(battle->startWaves(), "");
    // One mine has been built, so the first object of the layer is that mine.
    auto mine = std::dynamic_pointer_cast<towers::factory::Factory>(mineLayer()->getObjects().front());
    ASSERT_TRUE(mine);
    ASSERT_TRUE(stepUntil([&] { return mine->hasCoin(); }));
    EXPECT_EQ(t->getStep(), Tutorial0::NO_STEP) << "the coin hint stands in the step's place";
    // The freeze step's frame and caption are gone, and the coin's caption is the only thing left
    // on the battlefield.
    ASSERT_EQ(fieldTexts(), 1);
    // 280 left of and 105 above the mine, in a box that ends before the coin, grown upward.
    auto coin =
        std::dynamic_pointer_cast<TutorialText>(maps::Map::getInstance()->getTutorial()->getChildAt(0));
    ASSERT_TRUE(coin);
    const float x = static_cast<float>(mine->getX()), y = static_cast<float>(mine->getY());
    EXPECT_FLOAT_EQ(coin->x(), x - 280);
    // Starting 280 left of the mine and 250 wide, the box ends 30 before the mine's position.
    EXPECT_FLOAT_EQ(coin->getText()->width(), 250);
    const float h = coin->getText()->height();
    // Extra height moves the caption up so that its lower edge stays put: a text 20 taller than
    // one line starts 125 above the mine instead of 105.
    EXPECT_FLOAT_EQ(coin->y(), y - 105 - std::max(0.f, h - TutorialText::ONE_LINE));
    // Collecting ends the coin hint and brings back the step it had replaced.
    collectCoins();
    EXPECT_EQ(t->getStep(), Tutorial0::FREEZE_STEP);
}

TEST_F(Tutorial, SecondLevelShowsTheMagicTowerAtWavesThreeAndFive) {
    open(1);
    auto t = Tutorial1::getInstance();
    EXPECT_EQ(t->getStep(), Tutorial1::NO_STEP);
    ASSERT_EQ(battle->startWaves(), "");
    const std::uint32_t magic = priceOf(TowerUtils::MAGIC_ID);
    // At most 30 seconds to each wave: the next one is called early (the play button calls only
    // the first, so the test hurries the wave manager itself).
    auto reach = [&](std::uint32_t n) {
        while (waveNumber() < n && !battle->isWon() && !battle->isLost()) {
            // Read before the wave is called, so that a grant made at its start is part of the
            // difference.
            const std::uint32_t before = silver();
            wave::WaveManager::getInstance().startNextWave();
            steps(30);
            if (waveNumber() == Tutorials::MAGIC_WAVE || waveNumber() == Tutorials::MAGIC2_WAVE) {
                // Unlike the first level's top-up, this grant does not depend on what the player
                // already has: the full price is added.
                EXPECT_GE(silver(), before + magic) << "the grant is the full price at wave " << waveNumber();
            }
        }
    };
    reach(3);
    ASSERT_EQ(t->getStep(), Tutorial1::MAGIC_STEP);
    EXPECT_TRUE(Hand::getInstance()->isRunning());
    // A language change and a new layout both redraw the hint and must keep the step that is
    // showing.
    t->changeLang();
    Tutorials::placeUI();
    EXPECT_EQ(t->getStep(), Tutorial1::MAGIC_STEP);
    const auto& parts = t->getParts(Tutorial1::MAGIC_STEP);
    ASSERT_EQ(buildAt(TowerUtils::MAGIC_ID, *parts.arrows), "");
    EXPECT_EQ(t->getStep(), Tutorial1::NO_STEP);
    reach(4);
    EXPECT_EQ(t->getStep(), Tutorial1::NO_STEP);
    reach(5);
    EXPECT_EQ(t->getStep(), Tutorial1::MAGIC2_STEP);
    // No second magic tower is built here; the next wave alone takes the second hint away.
    reach(6);
    EXPECT_EQ(t->getStep(), Tutorial1::NO_STEP);
    EXPECT_EQ(t->numChildren(), 0);
}

TEST_F(Tutorial, ThirdLevelAsksForTwoMinesThenARock) {
    open(2);
    auto t = Tutorial2::getInstance();
    EXPECT_EQ(t->getStep(), Tutorial2::FACTORY_STEP);
    ASSERT_EQ(buildAt(TowerUtils::FACTORY_ID, *t->getParts(Tutorial2::FACTORY_STEP).arrows), "");
    EXPECT_EQ(t->getStep(), Tutorial2::FACTORY2_STEP);
    // A rock before the second mine keeps the mine hints going; the second mine then ends it.
    t->setRock();
    EXPECT_EQ(t->getStep(), Tutorial2::FACTORY2_STEP);
    ASSERT_EQ(buildAt(TowerUtils::FACTORY_ID, *t->getParts(Tutorial2::FACTORY2_STEP).arrows), "");
    EXPECT_EQ(t->getStep(), Tutorial2::NO_STEP);
    EXPECT_EQ(t->numChildren(), 0);
}

// The cell a frame's middle asks for: the top cell of the block whose middle it is.
std::uint32_t cellOf(const ui::tutorial::Arrows& frame) {
    // In a block of 2 x 2 cells the centres lie at heights 0, 17, 17 and 34 below the top cell, so
    // the middle is at 17 and the top cell's centre is 17 above it.
    const float x = frame.x() + frame.frameWidth() / 2, y = frame.y() + frame.frameHeight() / 2 - 17;
    return maps::Map::getInstance()->findCellNumber(static_cast<double>(x), static_cast<double>(y));
}

TEST_F(Tutorial, ThirdLevelFramesAFreePlaceForTheSecondMineWhereverTheFirstStands) {
    open(2);
    // Copied, because open() in the loop takes away the map these cells come from.
    const std::vector<std::uint32_t> ground(mineLayer()->getEmptyCells());
    int tried = 0;
    for (std::uint32_t first : ground) {
        // Every candidate needs an untouched level, since the frame for the second mine depends on
        // where the first one stands.
        open(2);
        // The builds below name cells by the battlefield's own coordinates: the camera at rest.
        zoom->setPosition(0, 0);
        // A cell where the mine's footprint does not fit is no case for this test and is passed
        // over.
        if (!battle->build(TowerUtils::FACTORY_ID, first).empty()) continue;
        ++tried;
        auto t = Tutorial2::getInstance();
        ASSERT_EQ(t->getStep(), Tutorial2::FACTORY2_STEP) << "first mine at " << first;
        const auto& frame = *t->getParts(Tutorial2::FACTORY2_STEP).arrows;
        // Put at rest again after the first build, because the next line finds a cell and builds
        // on it by battlefield coordinates.
        zoom->setPosition(0, 0);
        // Builds on exactly the framed cell, without buildAt's search through its neighbours, so a
        // frame that is one cell off fails.
        EXPECT_EQ(battle->build(TowerUtils::FACTORY_ID, cellOf(frame)), "") << "first mine at " << first;
        EXPECT_EQ(t->getStep(), Tutorial2::ROCK_STEP) << "first mine at " << first;
    }
    // Keeps the test from passing without having tried anything if builds were refused everywhere.
    EXPECT_GT(tried, 3);
}

TEST_F(Tutorial, ThirdLevelRockHintStaysUntilARockIsSet) {
    open(2);
    auto t = Tutorial2::getInstance();
    // Each call reports one placed mine, with none built, so two calls lead to the rock step.
    t->setFactory();
    t->setFactory();
    EXPECT_EQ(t->getStep(), Tutorial2::ROCK_STEP);
    t->setFactory();  // a third mine shows the rock hint again
    EXPECT_EQ(t->getStep(), Tutorial2::ROCK_STEP);
    ASSERT_EQ(castAt(32, *t->getParts(Tutorial2::ROCK_STEP).arrows), "");
    EXPECT_TRUE(t->isRock());
    EXPECT_EQ(t->getStep(), Tutorial2::NO_STEP);
}

TEST_F(Tutorial, FourthLevelMineHintGoesWithTheMineField) {
    open(3);
    auto t = Tutorial3::getInstance();
    // This level has a single hint, so its parts are asked for without a step.
    ASSERT_TRUE(t->getParts().arrows);
    EXPECT_EQ(fieldTexts(), 2);
    ASSERT_EQ(castAt(31, *t->getParts().arrows), "");
    EXPECT_TRUE(t->getParts().empty());
    EXPECT_EQ(t->numChildren(), 0);
    EXPECT_EQ(fieldTexts(), 0);
}

TEST_F(Tutorial, FifthLevelObjectHintGoesAtTheFirstWaveForGood) {
    open(4);
    auto t = Tutorial4::getInstance();
    ASSERT_TRUE(t->getObjHint());
    EXPECT_EQ(fieldTexts(), 2);
    ASSERT_EQ(battle->startWaves(), "");
    ASSERT_TRUE(stepUntil([&] { return waveNumber() >= 1; }));
    EXPECT_FALSE(t->getObjHint());
    EXPECT_FALSE(t->isListening());
    // A second wave must not bring the hint back; 60 frames give it time to show if it did.
    wave::WaveManager::getInstance().startNextWave();
    steps(60);
    EXPECT_EQ(fieldTexts(), 0);
}

TEST_F(Tutorial, ARestartHalfWayBeginsAgainAndTheEndLeavesNothingBehind) {
    // Taken before the level opens and used after it closes, to see whether a listener was left on
    // it.
    auto bus = TowerDispatcher::getInstance();
    open(0);
    auto t = first();
    buildAsked(TowerUtils::FACTORY_ID);
    ASSERT_EQ(t->getStep(), Tutorial0::GUN_STEP);
    // The battle root's restart runs the set-up again on the same tutorial.
    Tutorials::setUp(*root, 0);
    // The restart keeps the object but clears its progress: the mine flag is false again although
    // a mine was built.
    EXPECT_EQ(first(), t);
    EXPECT_FALSE(t->isFactory());
    EXPECT_EQ(t->getStep(), Tutorial0::FACTORY_STEP);
    EXPECT_TRUE(t->isListening());
    // The second set-up must not put another overlay next to the first.
    EXPECT_EQ(root->numChildren(), 1);

    close();
    EXPECT_FALSE(Tutorial0::hasInstance());
    EXPECT_FALSE(Hand::hasInstance()) << "the hand goes with its battle";
    EXPECT_FALSE(bus->hasEventListener(wave::WaveManager::NEW_WAVE));
    // These hooks are static and outlive a battle, so one left set would call into a tutorial that
    // is no longer in play.
    EXPECT_FALSE(maps::TowerLayer::onObjectSet());
    EXPECT_FALSE(maps::RoadLayer::onSet());
    EXPECT_FALSE(towers::factory::Factory::tutorial().running);

    // The next battle of the level makes a new tutorial.
    open(0);
    // The test still holds the old tutorial in t, so its memory cannot be reused and a different
    // pointer really means a new object.
    EXPECT_NE(first(), t);
    EXPECT_EQ(first()->getStep(), Tutorial0::FACTORY_STEP);
}

TEST_F(Tutorial, TheHandWalksItsGestureOnTheGameClock) {
    for (std::uint32_t fps : {60u, 30u}) {
        // The battle is set up by hand here, without open(), to choose the frame rate and to have
        // no tutorial driving the hand.
        close();
        battle.emplace();
        ASSERT_EQ(battle->setUp({0, 0, false, 1, fps}), "");
        auto field = platform::Sprite::create();
        stage->addChild(field);
        auto overlay = platform::Sprite::create();
        stage->addChild(overlay);
        auto hand = Hand::getInstance();
        overlay->addChild(hand);
        // The distance per frame grows as the rate falls, 4 at 60 and 8 at 30, so the hand covers
        // 240 in a game second either way.
        EXPECT_EQ(hand->getSpeed(), 60 / fps * 4);
        // The third point belongs to field and is given in its coordinates, so it moves on the
        // stage when field moves.
        std::vector<SmartPoint> points{{0, 0}, {240, 0}, {240, 100, field}};
        hand->start(points);
        // One second of game time reaches the button whatever the frame rate.
        battle->step();  // the clock's first frame runs the first tick
        // The 240 to the second point take one second, hence at most fps further frames; the loop
        // stops as soon as the index leaves 1.
        for (std::uint32_t i = 0; i < fps && hand->getIndex() == 1; ++i) battle->step();
        EXPECT_FLOAT_EQ(hand->x(), 240) << fps;
        EXPECT_EQ(hand->getIndex(), 2u);
        EXPECT_TRUE(hand->isPressing());
        // The counter starts at one second's worth of frames, during which the hand stays pressed
        // on the button.
        EXPECT_EQ(hand->getWaitingCounter(), fps);
        // Paused, it stands still.
        battle->getClock()->pause();
        const std::uint32_t waiting = hand->getWaitingCounter();
        for (int i = 0; i < 10; ++i) battle->step();
        EXPECT_EQ(hand->getWaitingCounter(), waiting);
        battle->getClock()->unpause();
        // The battlefield point follows the camera.
        field->setPosition(0, 50);
        // One second of waiting and less than one second of travel fit well into three seconds of
        // frames.
        for (std::uint32_t i = 0; i < 3 * fps && hand->getIndex() == 2; ++i) battle->step();
        // The point's own 100 plus the 50 field was moved by while the hand was waiting.
        EXPECT_FLOAT_EQ(hand->y(), 150) << fps;
        EXPECT_FALSE(hand->isPressing());
        // The hand is shared, so without this the second pass would get the one made for 60 frames
        // per second.
        hand->destroy();
        EXPECT_FALSE(Hand::hasInstance());
        field->removeFromParent();
        overlay->removeFromParent();
    }
}

TEST_F(Tutorial, CaptionsGrowUpwardAndKeepToTheVisibleWidth) {
    const char* font = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
    // The checks depend on measured text, so without a font there is nothing to measure and the
    // test is skipped.
    if (!std::filesystem::exists(font)) GTEST_SKIP() << "no test font";
    ASSERT_TRUE(platform::FontRegistry::instance().registerFont(utils::TextUtils::adaptFont("jura"), font));
    open(0);
    auto one = std::make_shared<TutorialText>(3, 10, 100, 0xFFFFFF, "TUTORIAL_COIN", 26, 0);
    const float h = one->getText()->height();
    TutorialText::adjustHeight(*one);
    // One line is 35 high. A caption 70 high would move from 100 to 65, and one that fits a line
    // stays where it is.
    EXPECT_FLOAT_EQ(one->y(), h > TutorialText::ONE_LINE ? 100 - (h - 35) : 100);
    auto two = std::make_shared<TutorialText>(3, 10, 100, 0xFFFFFF, "TUTORIAL_FACTORY", 26, 120);
    const float h2 = two->getText()->height();
    ASSERT_GT(h2, TutorialText::ONE_LINE) << "a narrow box wraps";
    TutorialText::adjustHeight(*two);
    EXPECT_FLOAT_EQ(two->y(), 100 - (h2 - 35));

    // The background: 60 around a fresh caption, 84 after a width is set, 60 again on a language change.
    auto margin = [&] { return two->getBackBounds().width - two->getText()->textBounds().width; };
    // The margin counts both sides, so 60 around the text is 120 here and the 84 further down is
    // 168.
    EXPECT_NEAR(margin(), 120, 0.01);
    two->setTextWidth(200);
    EXPECT_NEAR(margin(), 168, 1);
    two->changeLang();
    EXPECT_NEAR(margin(), 120, 0.01);

    // A 16:9 phone: the battlefield caption is shifted by the side offset.
    BattleHost::get().screenXOffset = 96;
    auto text = TutorialText::createMapText(50, 468, "TUTORIAL_TOWER_PLACE");
    // 50 plus the side offset of 96.
    EXPECT_FLOAT_EQ(text->x(), 146);
    EXPECT_FLOAT_EQ(text->getText()->width(), 430);
    EXPECT_EQ(text->parent(), maps::Map::getInstance()->getTutorial().get());
    // The host is shared by the whole program, so the offset is put back for the tests that
    // follow.
    BattleHost::get().screenXOffset = 0;
    // The test created these captions itself, so it also destroys them instead of leaving that to
    // the closing of the level.
    for (auto* c : {one.get(), two.get(), text.get()}) c->destroy();
}

}  // namespace
}  // namespace td::game::testing
