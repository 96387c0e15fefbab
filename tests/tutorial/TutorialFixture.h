#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../support/TestWorld.h"
#include "platform/anim/TweenClock.h"
#include "platform/display/Stage.h"
#include "td/game/BattleHost.h"
#include "td/game/HeadlessBattle.h"
#include "td/game/ResourceManager.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/maps/Path.h"
#include "td/game/maps/RoadLayer.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/towers/TowerUtils.h"
#include "td/game/towers/factory/Factory.h"
#include "td/game/ui/ZoomLayer.h"
#include "td/game/ui/tutorial/Arrows.h"
#include "td/game/ui/tutorial/Hand.h"
#include "td/game/ui/tutorial/Tutorials.h"
#include "td/game/wave/WaveManager.h"
#include "td/parser/MapTemplate.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/EnterFrameManager.h"

namespace td::game::testing {

// A tutorial level of the first location played headless from a fresh profile: the battlefield
// in a camera on a stage, the battle root's stand-in above it holding the tutorial's overlay.
class TutorialFixture : public ::testing::Test {
protected:
    using TowerUtils = towers::TowerUtils;

    void SetUp() override {
        profile::ProfileHandler::connectConfig();
        stage = platform::Stage::create(768, 1024);
    }
    void TearDown() override {
        close();
        if (stage) stage->removeChildren();
        stage.reset();
    }

    // Sets level `levelId` up with its tutorial, as the battle root does.
    void open(std::uint32_t levelId, std::uint64_t seed = 1) {
        close();
        battle.emplace();
        ASSERT_EQ(battle->setUp({0, levelId, false, seed, 60}), "");
        auto map = maps::Map::getInstance();
        zoom = std::make_shared<ui::ZoomLayer>(platform::Point(768, 1280), ui::ZoomLayer::Screen{0, 1024});
        zoom->addChild(map);
        stage->addChild(zoom);
        zoom->init(map->getMapImage(), -128);
        platform::TweenClock::instance().advance(1);
        root = platform::Sprite::create();
        stage->addChild(root);
        ui::tutorial::Tutorials::setUp(*root, levelId);
    }
    // The battle goes, with its tutorial, as the battle root's destroy takes it away.
    void close() {
        ui::tutorial::Tutorials::destroy();
        if (zoom) {
            zoom->removeChildren();
            zoom->destroy();
            zoom->removeFromParent();
        }
        zoom.reset();
        if (root) root->removeFromParent();
        root.reset();
        battle.reset();
        mineCells.clear();
        towerCells.clear();
        ranked.clear();
    }

    // The free cells of a layer by their distance to the middle of an arrow frame, nearest first.
    static std::vector<std::uint32_t> cellsNear(const maps::BuildingLayer& layer,
                                                const ui::tutorial::Arrows& frame) {
        return nearest(layer.getEmptyCells(), frame);
    }
    // Every cell of the map, nearest first: a footprint anchors on a cell beside the ones it covers.
    static std::vector<std::uint32_t> allCellsNear(const ui::tutorial::Arrows& frame) {
        std::vector<std::uint32_t> cells;
        for (std::uint32_t n = 1; n < maps::Map::getInstance()->getCenters().size(); ++n) cells.push_back(n);
        return nearest(cells, frame);
    }
    template <class Cells>
    static std::vector<std::uint32_t> nearest(const Cells& from, const ui::tutorial::Arrows& frame) {
        const float x = frame.x() + frame.frameWidth() / 2, y = frame.y() + frame.frameHeight() / 2;
        const auto& centers = maps::Map::getInstance()->getCenters();
        std::vector<std::pair<double, std::uint32_t>> cells;
        for (std::uint32_t n : from)
            if (n != 0 && n < centers.size())
                cells.emplace_back(std::hypot(centers[n].getX() - x, centers[n].getY() - y), n);
        std::sort(cells.begin(), cells.end());
        std::vector<std::uint32_t> out;
        for (const auto& [dist, n] : cells) out.push_back(n);
        return out;
    }
    // Builds a tower (or a silver mine) on the free footprint nearest to where a frame points.
    std::string buildAt(std::uint32_t towerId, const ui::tutorial::Arrows& frame) {
        const bool mine = towerId == TowerUtils::FACTORY_ID;
        std::string why = "no free cell";
        int tries = 0;
        for (std::uint32_t cell : allCellsNear(frame)) {
            why = mine ? buildMine(cell) : battle->build(towerId, cell);
            if (why.empty() || why.find("not free") == std::string::npos || ++tries > 400) break;
        }
        return why;
    }
    // Drops a rock (32) or the mine field (31) on the road where a frame points.
    std::string castAt(std::uint32_t spellId, const ui::tutorial::Arrows& frame) {
        std::string why = "no free road cell";
        int tries = 0;
        for (std::uint32_t cell : allCellsNear(frame)) {
            why = battle->cast(spellId, cell);
            if (why.empty() || ++tries > 400) break;
        }
        return why;
    }
    static std::shared_ptr<maps::TowerLayer> towerLayer() { return maps::Map::getInstance()->getTowers(); }
    static std::shared_ptr<maps::TowerLayer> mineLayer() {
        return std::static_pointer_cast<maps::TowerLayer>(maps::Map::getInstance()->getFactories());
    }
    static std::shared_ptr<maps::RoadLayer> roadLayer() { return maps::Map::getInstance()->getRoad(); }
    static std::uint32_t silver() {
        return ResourceManager::getInstance().getResource(ResourceManager::SILVER);
    }
    static int fieldTexts() { return maps::Map::getInstance()->getTutorial()->numChildren(); }
    static std::uint32_t waveNumber() { return wave::WaveManager::getInstance().getWaveNumber(); }

    void steps(int n) {
        for (int i = 0; i < n && !battle->isWon() && !battle->isLost(); ++i) battle->step();
    }
    // Steps until `done` or the battle ends, at most `limit` frames; whether `done` came.
    template <class F>
    bool stepUntil(F done, int limit = 60 * 60 * 20) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (battle->isWon() || battle->isLost()) return done();
            battle->step();
        }
        return done();
    }

    // The free tower cells by how much of the road a gun there covers (its range, a little
    // short), the road nearer the gate counting more: where a player who looks at the map builds.
    const std::vector<std::uint32_t>& rankedCells() {
        if (!ranked.empty()) return ranked;
        constexpr double VIEW_X = 5.0 * 34 * 1.264, VIEW_Y = 5.0 * 17 * 1.264;
        auto map = maps::Map::getInstance();
        const auto& centers = map->getCenters();
        std::vector<std::pair<std::uint32_t, double>> road;
        if (const auto& layout = map->getMapTemplate())
            for (const auto& path : layout->getPath())
                for (std::size_t i = 0; i < path.size(); ++i)
                    if (path[i] < centers.size())
                        road.emplace_back(path[i],
                                          1.0 + static_cast<double>(i) / static_cast<double>(path.size()));
        std::vector<std::pair<double, std::uint32_t>> cells;
        for (std::uint32_t n : map->getTowers()->getEmptyCells()) {
            if (n == 0 || n >= centers.size()) continue;
            double view = 0;
            for (const auto& [r, weight] : road) {
                const double dx = centers[r].getX() - centers[n].getX(),
                             dy = centers[r].getY() - centers[n].getY();
                if (dx * dx / (VIEW_X * VIEW_X) + dy * dy / (VIEW_Y * VIEW_Y) <= 1) view += weight;
            }
            if (view >= 1) cells.emplace_back(-view, n);
        }
        std::stable_sort(cells.begin(), cells.end());
        for (const auto& [view, n] : cells) ranked.push_back(n);
        return ranked;
    }
    // Towers on the best free cells while the silver lasts (a footprint that does not fit is
    // passed over), then a level more for each tower the silver still pays for.
    void spendOnGuns(std::uint32_t towerId = TowerUtils::GUN_ID) {
        for (std::uint32_t cell : rankedCells()) {
            if (towerLayer()->isBusyCell(cell)) continue;
            const std::string why = battle->build(towerId, cell);
            if (why.empty())
                towerCells.push_back(cell);
            else if (why.find("not free") == std::string::npos)
                break;
        }
        for (auto cell : towerCells) (void)battle->upgrade(cell);
    }
    // Plays on to the end, building guns as the silver comes in and collecting the mines' coins.
    void playToTheEnd(std::uint32_t towerId = TowerUtils::GUN_ID) {
        if (!wave::WaveManager::getInstance().isStarted()) battle->startWaves();
        for (int frame = 0; frame < 60 * 60 * 40 && !battle->isWon() && !battle->isLost(); ++frame) {
            battle->step();
            if (frame % 120 == 0) {
                collectCoins();
                spendOnGuns(towerId);
            }
        }
    }
    // Taps every silver mine that shows its coin.
    static void collectCoins() {
        for (const auto& object : mineLayer()->getObjects())
            if (auto mine = std::dynamic_pointer_cast<towers::factory::Factory>(object);
                mine && mine->hasCoin())
                mine->collect();
    }
    std::string buildMine(std::uint32_t cell) {
        auto why = battle->build(TowerUtils::FACTORY_ID, cell);
        if (why.empty()) mineCells.push_back(cell);
        return why;
    }

    qvtest::TestWorld world;
    std::shared_ptr<platform::Stage> stage;
    std::optional<HeadlessBattle> battle;
    std::shared_ptr<ui::ZoomLayer> zoom;
    std::shared_ptr<platform::Sprite> root;
    std::vector<std::uint32_t> mineCells;
    std::vector<std::uint32_t> towerCells;
    std::vector<std::uint32_t> ranked;  // the level's tower cells, best first
};

}  // namespace td::game::testing
