// The first level of the second location played through the HUD alone: towers dragged from the
// tower column onto the battlefield inside the camera, the first wave called with the play
// button, double speed switched on and off, the pause menu opened and closed, more towers
// dragged as the silver comes in, until the level is won.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../support/TestWorld.h"
#include "platform/anim/TweenClock.h"
#include "platform/display/Stage.h"
#include "td/game/HeadlessBattle.h"
#include "td/game/ResourceManager.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/maps/Path.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/towers/Tower.h"
#include "td/game/ui/OtherPanel.h"
#include "td/game/ui/ZoomLayer.h"
#include "td/game/ui/settings/Settings.h"
#include "td/game/ui/tower/TowerButton.h"
#include "td/game/ui/tower/TowerPanel.h"
#include "td/game/wave/WaveManager.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LocationTemplate.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/EnterFrameManager.h"

namespace td::game::testing {
namespace {

using platform::TouchPhase;

class HudBattle : public ::testing::Test {
protected:
    void SetUp() override {
        // Done before the test body, which reads the locations from ConfigParser.
        profile::ProfileHandler::connectConfig();
        stage = platform::Stage::create(768, 1024);
    }
    void TearDown() override {
        // Also clears the stage when a failed ASSERT has left the test before its own clean-up.
        if (stage) stage->removeChildren();
        stage.reset();
    }
    void touch(TouchPhase phase, platform::Point p, int id = 1) {
        stage->enqueueTouch(id, phase, p.x, p.y);
        stage->processTouches();
    }
    void tap(platform::Point p) {
        touch(TouchPhase::Began, p);
        touch(TouchPhase::Ended, p);
    }

    qvtest::TestWorld world;
    std::shared_ptr<platform::Stage> stage;
};

TEST_F(HudBattle, TheFirstLevelOfTheSecondLocationIsWonByTouchesOnTheHud) {
    const auto& locations = parser::ConfigParser::getInstance().getLocations();
    ASSERT_GE(locations.size(), 2u);
    const std::uint32_t locId = locations[1]->getId();
    HeadlessBattle battle;
    // setUp() reports by string, and an empty one means that the level is ready. The map
    // singleton, the level and the clock are fetched only after it.
    ASSERT_EQ(battle.setUp({locId, locations[1]->getLevels().front()->getId(), false, 1, 60}), "");
    auto level = battle.getLevel();
    auto clock = battle.getClock();

    auto map = maps::Map::getInstance();
    auto zoom = std::make_shared<ui::ZoomLayer>(platform::Point(768, 1280), ui::ZoomLayer::Screen{0, 1024});
    zoom->addChild(map);
    stage->addChild(zoom);
    zoom->init(map->getMapImage(), -128);
    // Ends the camera's start animation. The drags below turn field points into stage points, and
    // a camera still moving would make them miss.
    platform::TweenClock::instance().advance(1);

    auto towers = std::make_shared<ui::tower::TowerPanel>();
    towers->setPosition(8, 60);
    stage->addChild(towers);
    towers->init(locId, level);
    ui::OtherPanel::Controls controls;
    // The panel reaches the clock only through these three functions; speed 2 is the double speed
    // and 1 the normal one.
    controls.isSpeededUp = [clock] { return clock->getSpeed() == 2; };
    controls.speedUp = [clock] { clock->speedUp(); };
    controls.slowDown = [clock] { clock->slowDown(); };
    auto other = std::make_shared<ui::OtherPanel>(wave::WaveManager::getInstance(), controls, false);
    other->setPosition(8, 832);
    stage->addChild(other);
    other->init();
    // The centres of three buttons 52 wide, 62 apart, in a column from (8, 832): (34, 858), (34,
    // 920) and (34, 982).
    const platform::Point play(8 + 26, 832 + 26), speed(8 + 26, 832 + 62 + 26), pause(8 + 26, 832 + 124 + 26);

    auto buttons = towers->shownButtons();
    ASSERT_FALSE(buttons.empty());
    auto gun = buttons.front();
    const platform::Point onGun = gun->localToGlobal(platform::Point(26, 26));

    // The free cells by their distance to the nearest route point, nearest first.
    auto layer = map->getTowers();
    const auto& centers = map->getCenters();
    std::vector<std::pair<double, std::uint32_t>> cells;
    for (std::uint32_t n : layer->getEmptyCells()) {
        // A cell number is used as an index into the centres, so one past their end is skipped.
        if (n >= centers.size()) continue;
        double best = 1e18;
        for (const auto& path : map->getMobs()->getPaths())
            for (const auto& c : path->getCenters())
                best = std::min(best, std::hypot(c.getX() - centers[n].getX(), c.getY() - centers[n].getY()));
        cells.emplace_back(best, n);
    }
    // Pairs sort by distance and then by cell number, so equal distances still give the same order
    // in every run.
    std::sort(cells.begin(), cells.end());
    std::size_t next = 0;
    // Counts the towers that really stand on the layer with the gun's id, not the drags that were
    // made.
    auto placed = [&] {
        std::size_t n = 0;
        for (const auto& o : layer->getObjects())
            if (auto t = std::dynamic_pointer_cast<towers::Tower>(o); t && t->getId() == gun->getId()) ++n;
        return n;
    };
    // Drags guns onto the nearest free cells while the silver lasts.
    auto spend = [&] {
        // Every round uses up a cell, even if the drop builds nothing, so the loop ends when the
        // silver or the cells run out. `next` lives outside the lambda, and later calls go on
        // where the last one stopped.
        while (gun->isAffordable() && next < cells.size()) {
            const auto& c = centers[cells[next++].second];
            // The release point lies 70 field units below the cell's centre and is then carried
            // through the camera. With the camera at y -128 and zoom 1, a centre of (400, 600)
            // gives (400, 670) on the field and (400, 542) on the stage.
            const platform::Point to = zoom->localToGlobal(
                platform::Point(static_cast<float>(c.getX()), static_cast<float>(c.getY() + 70)));
            touch(TouchPhase::Began, onGun);
            touch(TouchPhase::Moved, to);
            touch(TouchPhase::Ended, to);
        }
    };
    spend();
    ASSERT_GT(placed(), 0u) << "the drags built towers";

    tap(play);
    EXPECT_TRUE(wave::WaveManager::getInstance().isStarted());
    for (int i = 0; i < 30; ++i) battle.step();  // the first wave starts, at normal speed
    EXPECT_EQ(wave::WaveManager::getInstance().getWaveNumber(), 1u);
    tap(speed);
    EXPECT_EQ(clock->getSpeed(), 2);
    for (int i = 0; i < 60; ++i) battle.step();
    tap(speed);
    EXPECT_EQ(clock->getSpeed(), 1);
    tap(pause);
    ASSERT_TRUE(other->isMenuShown());
    // Lets the menu's opening animation finish before it is closed, and the next advance() does
    // the same for the closing.
    platform::TweenClock::instance().advance(1);
    other->hideMenu();  // the back key
    platform::TweenClock::instance().advance(1);
    EXPECT_FALSE(other->isMenuShown());

    // At most 108000 steps, so a battle that is neither won nor lost still ends, and then fails
    // the check below.
    for (int frame = 0; frame < 60 * 60 * 30 && !battle.isWon() && !battle.isLost(); ++frame) {
        battle.step();
        // Silver comes in during the fight, so it is spent again every 300 steps, starting with
        // the first.
        if (frame % 300 == 0) spend();
    }
    EXPECT_TRUE(battle.isWon()) << placed() << " guns, " << battle.getWaves() << " waves";
    // `battle` is local and goes before TearDown() empties the stage, so the panels, which still
    // hang there, are stopped and destroyed here while the level and clock are alive.
    towers->stop();
    towers->destroy();
    other->destroy();
    // Takes the map out first, since it was only lent to the camera and should not be destroyed
    // along with it.
    zoom->removeChildren();
    zoom->destroy();
}

}  // namespace
}  // namespace td::game::testing
