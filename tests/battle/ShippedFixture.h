#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "../support/FakeAtlas.h"
#include "../support/TestWorld.h"
#include "platform/services/Services.h"
#include "td/game/HeadlessBattle.h"
#include "td/game/Pool.h"
#include "td/game/mobs/MobUtils.h"
#include "td/parser/ConfigParser.h"
#include "td/profile/ProfileHandler.h"

namespace td::game::testing {

// The shipped config headless: a test world of its own (a scratch folder with the storage in
// it, the service fakes, fresh process-wide objects) and the embedded config with the profile
// connected to it. By default also the atlas layouts of the asset tree, names without pixels:
// enough for the frame counts. `play` sets a level up in `battle`; everything goes at the end.
class ShippedFixture : public ::testing::Test {
protected:
    void SetUp() override {
        open();
        loadLayouts();
    }
    void TearDown() override { close(); }

    // The world and the config; the storage in `storage` below the scratch folder, or in the
    // folder itself.
    void open(const std::filesystem::path& storage = {}) {
        qvtest::TestWorld::Setup setup;
        setup.storage = storage;
        world.emplace(setup);
        folder = world->folder();
        fakes = world->fakes;
        parser::ConfigParser::useEmbeddedDocument();
        profile::ProfileHandler::connectConfig();
        parser::ConfigParser::getInstance();
    }

    void close() {
        battle.reset();
        world.reset();
    }

    // Every atlas layout of the asset tree, without pixels, with the picture names of each in
    // `names` as "atlas/name".
    void loadLayouts() { names = qvtest::addAssetTreeLayouts(); }

    // The options for a level of a location, played with a seed at 60 frames a second.
    static HeadlessBattle::Options at(std::uint32_t locId, std::uint32_t levelId, std::uint64_t seed) {
        HeadlessBattle::Options options;
        options.locId = locId;
        options.levelId = levelId;
        options.seed = seed;
        return options;
    }

    // A fresh battle on the level, the texture pack of its mobs chosen.
    void play(const HeadlessBattle::Options& options) {
        battle = std::make_unique<HeadlessBattle>();
        ASSERT_EQ(battle->setUp(options), "");
        mobs::MobUtils::initTexturePack(*battle->getLevel());
    }

    // How many objects made under a pool key are out in use.
    static std::size_t busy(const std::string& key) {
        std::size_t n = 0;
        for (const auto& object : Pool::getInstance().getList(key)) n += object->isBusy() ? 1 : 0;
        return n;
    }

    std::optional<qvtest::TestWorld> world;
    std::filesystem::path folder;
    platform::ServiceFakes fakes;
    std::unique_ptr<HeadlessBattle> battle;
    // Every picture name of the layouts loaded, as "atlas/name".
    std::set<std::string> names;
};

}  // namespace td::game::testing
