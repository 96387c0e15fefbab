#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "ProcessObjects.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/AtlasLayout.h"
#include "platform/assets/TextureAtlas.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "td/Resources.h"
#include "td/game/HeadlessBattle.h"
#include "td/game/Pool.h"
#include "td/game/mobs/MobUtils.h"
#include "td/parser/ConfigParser.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/Singletons.h"

namespace td::game::testing {

// The shipped config headless: a scratch folder of its own with the storage in it, the service
// fakes, fresh process-wide objects and the embedded config with the profile connected to it.
// By default also the atlas layouts of the asset tree, names without pixels: enough for the frame
// counts. `play` sets a level up in `battle`; everything goes at the end.
class ShippedFixture : public ::testing::Test {
protected:
    void SetUp() override {
        open();
        loadLayouts();
    }
    void TearDown() override { close(); }

    // The folder, the services, the objects and the config; the storage in `storage` below the
    // folder, or in the folder itself.
    void open(const std::filesystem::path& storage = {}) {
        static std::atomic<int> counter{0};
        folder = std::filesystem::temp_directory_path() /
                 ("qv-shipped-" + std::to_string(std::random_device{}()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
        platform::Storage::configure(storage.empty() ? folder : folder / storage);
        fakes = platform::Services::installFakes();
        objects.emplace();
        parser::ConfigParser::useEmbeddedDocument();
        profile::ProfileHandler::connectConfig();
        parser::ConfigParser::getInstance();
    }

    void close() {
        battle.reset();
        objects.reset();
        platform::Services::reset();
        platform::Storage::reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Every atlas layout of the asset tree, without pixels, with the picture names of each in
    // `names` as "atlas/name". The asset store goes with the process-wide objects, so a test
    // finds it as the one before it left it never.
    void loadLayouts() {
        utils::Singletons::enrol(&Resources::clearAll);
        for (const auto& [stem, layout] :
             platform::AtlasLayout::readFolder(std::filesystem::path(QV_ASSET_DIR) / "sd")) {
            for (const auto& region : layout.regions()) names.insert(stem + "/" + region.first);
            if (Resources::assets->getTextureAtlas(stem)) continue;
            Resources::assets->addTextureAtlas(stem, platform::TextureAtlas::create(nullptr, layout));
        }
    }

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

    std::filesystem::path folder;
    platform::ServiceFakes fakes;
    std::optional<ProcessObjects> objects;
    std::unique_ptr<HeadlessBattle> battle;
    // Every picture name of the layouts loaded, as "atlas/name".
    std::set<std::string> names;
};

}  // namespace td::game::testing
