#pragma once

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../support/FakeAtlas.h"
#include "BattleFixture.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchPhase.h"
#include "td/Resources.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/towers/Tower.h"
#include "td/game/towers/TowerKinds.h"
#include "td/parser/LocationTemplate.h"
#include "td/profile/ProfileHandler.h"

namespace td::game::testing {

// The battle world of the tower tests (fixtures/towers.xml) with the tower kinds registered,
// the battlefield set up for a level and its tower layer ready.
class TowerFixture : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        useConfig("towers.xml");
    }
    void TearDown() override {
        if (field) field->removeChildren();
        field.reset();
        BattleFixture::TearDown();
        drawing.reset();
    }

    // The game data of fixtures/`file` in place of the parsed one, the tower kinds registered.
    static void useConfig(const std::string& file) {
        std::ifstream in(std::string(QV_SOURCE_DIR) + "/tests/battle/fixtures/" + file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        parser::ConfigParser::resetInstance();
        parser::ConfigParser::setDocument(text.str());
        profile::ProfileHandler::connectConfig();
        parser::ConfigParser::getInstance();
        towers::TowerKinds::registerAll();
    }

    std::shared_ptr<parser::LevelTemplate> level(std::uint32_t lvl) {
        return parser::ConfigParser::getInstance().getLocations()[0]->getLevels()[lvl];
    }

    // The battlefield and both placement layers set up for a level, its money in the wallet.
    std::shared_ptr<maps::TowerLayer> battle(std::uint32_t lvl = 0) {
        auto lv = level(lvl);
        ResourceManager::getInstance().initLevel(0, *lv);
        auto map = maps::Map::getInstance();
        map->init(0, *lv);
        map->getTowers()->init(0, lv);
        map->getFactories()->init(0, lv);
        return map->getTowers();
    }

    std::uint32_t silver() const {
        return ResourceManager::getInstance().getResource(ResourceManager::SILVER);
    }

    // The screen point over which a held object's footprint anchors on a cell.
    platform::Point over(std::uint32_t cell) const {
        const auto& c = maps::Map::getInstance()->getCenters()[cell];
        return platform::Point(static_cast<float>(c.getX()), static_cast<float>(c.getY() + 70));
    }

    // A tower of the id from the pool, dragged over a cell and dropped.
    std::shared_ptr<towers::Tower> build(std::uint32_t id, std::uint32_t cell, std::uint32_t lvl = 0) {
        auto layer = maps::Map::getInstance()->getTowers();
        auto tower = Pool::getInstance().getTower(id, 0, level(lvl));
        layer->prepareSet(tower, 0, false);
        layer->move(over(cell));
        layer->setObject();
        return tower;
    }

    // An atlas whose pictures have names and no pixels: enough for the frame counts.
    static void fakeAtlas(const std::string& name, const std::vector<std::string>& regions) {
        qvtest::FakeAtlas(name).regions(regions).addWithoutPixels();
    }
    struct Region {
        std::string name;
        int height;
        int width = 1;
    };
    // An atlas of a blank picture whose regions are told apart (fakeAtlas's have no pixels and
    // so no pictures to compare). Textures need a renderer (see ownPixelAtlas).
    static void pixelAtlas(const std::string& name, const std::vector<Region>& regions) {
        int w = 64, h = 64;
        for (const auto& region : regions) {
            w = std::max(w, region.width);
            h = std::max(h, region.height);
        }
        qvtest::FakeAtlas atlas(name, w, h);
        for (const auto& region : regions) atlas.region(region.name, 0, 0, region.width, region.height);
        atlas.addOverBlank();
    }
    // A pixelAtlas of this test, on the test's renderer or one made for it, which outlives the
    // atlas (it goes with the test's world).
    void ownPixelAtlas(const std::string& name, const std::vector<Region>& regions) {
        if (!drawing && !platform::Renderer::current()) drawing = platform::Renderer::createHeadless(8, 8);
        pixelAtlas(name, regions);
    }

    // The pictures of a background of the field's size, which take touches as the map's picture
    // does. Call before battle(), which makes the background.
    void fakeBackground() {
        ownPixelAtlas("map01a", {{"top", 427, 768}, {"center", 426, 768}, {"bottom", 427, 768}});
    }
    // The battlefield on a stage of its own over that background: touches then go the player's
    // way, hit-tested from the stage. Call before battle().
    void fieldOnStage() {
        fakeBackground();
        field = platform::Stage::create(768, 1024);
        field->addChild(maps::Map::getInstance());
    }
    // A finger at a point of the stage, and the stage handling it.
    void touchField(platform::TouchPhase phase, platform::Point at, int id = 1) {
        field->enqueueTouch(id, phase, at.x, at.y);
        field->processTouches();
    }
    void tapField(platform::Point at, int id = 1) {
        touchField(platform::TouchPhase::Began, at, id);
        touchField(platform::TouchPhase::Ended, at, id);
    }
    // The stage point over a point of the battlefield.
    static platform::Point onScreen(double x, double y) {
        return maps::Map::getInstance()->localToGlobal(
            platform::Point(static_cast<float>(x), static_cast<float>(y)));
    }

    // Frame names of a sequence: prefix + two digits.
    static std::vector<std::string> frames(const std::string& prefix, int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back(prefix + (i < 10 ? "0" : "") + std::to_string(i));
        return names;
    }

    std::unique_ptr<platform::Renderer> drawing;
    std::shared_ptr<platform::Stage> field;
};

}  // namespace td::game::testing
