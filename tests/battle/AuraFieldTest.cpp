#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessObjects.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/AtlasLayout.h"
#include "platform/assets/TextureAtlas.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "td/Resources.h"
#include "td/game/HeadlessBattle.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/mobs/MobUtils.h"
#include "td/game/towers/box/BaseBox.h"
#include "td/parser/ConfigParser.h"
#include "td/profile/ProfileHandler.h"

namespace td::game::testing {
namespace {

// The shipped config headless, with the atlas layouts of the asset tree: the survival mode of
// the first location's fifth level allows the supply tower and has a map object of its own.
class AuraField : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("qv-aura-field-" + std::to_string(std::random_device{}()));
        platform::Storage::configure(folder);
        fakes = platform::Services::installFakes();
        objects.emplace();
        parser::ConfigParser::useEmbeddedDocument();
        profile::ProfileHandler::connectConfig();
        parser::ConfigParser::getInstance();
        std::filesystem::path root = std::filesystem::path(QV_ASSET_DIR) / "sd";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".xml") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            auto layout = platform::AtlasLayout::parse(text.str());
            if (layout && !Resources::assets->getTextureAtlas(entry.path().stem().string()))
                Resources::assets->addTextureAtlas(entry.path().stem().string(),
                                                   platform::TextureAtlas::create(nullptr, *layout));
        }
    }
    void TearDown() override {
        battle.reset();
        objects.reset();
        platform::Services::reset();
        platform::Storage::reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void setUp(std::uint64_t seed) {
        battle = std::make_unique<HeadlessBattle>();
        HeadlessBattle::Options options;
        options.locId = 0;
        options.levelId = 4;
        options.survival = true;
        options.seed = seed;
        ASSERT_EQ(battle->setUp(options), "");
        mobs::MobUtils::initTexturePack(*battle->getLevel());
    }

    std::filesystem::path folder;
    platform::ServiceFakes fakes;
    std::optional<ProcessObjects> objects;
    std::unique_ptr<HeadlessBattle> battle;
};

TEST_F(AuraField, TheLevelsOwnObjectStandsUnmarkedAndTheSupplyTowerSwitches) {
    setUp(3);
    const auto& boxes = maps::Map::getInstance()->getTowers()->getBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    auto animal = std::dynamic_pointer_cast<towers::box::BaseBox>(boxes.front());
    ASSERT_TRUE(animal);
    EXPECT_EQ(animal->getId(), 53u);
    EXPECT_FALSE(animal->isBreakable());
    ASSERT_EQ(battle->build(0, 19), "");
    ASSERT_EQ(battle->build(3, 54), "");
    EXPECT_EQ(battle->switchState(54, 2), "");
    EXPECT_NE(battle->switchState(54, 5).find("cannot switch"), std::string::npos);
    EXPECT_NE(battle->switchState(19, 1).find("cannot switch"), std::string::npos);
    EXPECT_NE(battle->switchState(33, 1).find("no tower"), std::string::npos);
}

TEST_F(AuraField, OneSeedWithASupplyTowerGivesOneBattle) {
    auto trace = [this](std::uint64_t seed) {
        setUp(seed);
        EXPECT_EQ(battle->build(0, 19), "");
        EXPECT_EQ(battle->build(3, 54), "");
        battle->startWaves();
        std::vector<std::uint64_t> sums;
        for (int f = 0; f < 60 * 20; ++f) {
            if (f == 300) {
                EXPECT_EQ(battle->switchState(54, 1), "");
            }
            if (f == 600) {
                EXPECT_EQ(battle->switchState(54, 2), "");
            }
            battle->step();
            sums.push_back(battle->checksum());
        }
        return sums;
    };
    auto first = trace(9);
    EXPECT_EQ(first, trace(9));
}

}  // namespace
}  // namespace td::game::testing
