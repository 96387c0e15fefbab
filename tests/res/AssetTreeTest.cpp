/*
 * Checks the generated asset tree in two passes. The first walks the config's locations, levels
 * and modes and asks the file system whether each file of their manifests exists. The second loads
 * start-up, menu, one large level, the maps and the stories in turn through the asynchronous
 * loaders, while a log capture collects problems. What it finds on the way is judged at the end,
 * so that one bad file does not hide the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "ResFixture.h"
#include "platform/assets/AssetManager.h"
#include "platform/display/Renderer.h"
#include "platform/log/Log.h"
#include "td/game/mobs/MobUtils.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/EmbeddedConfig.h"

using td::Resources;
using td::game::mobs::MobUtils;

namespace {

// The generated asset tree against the manifests: every screen of the shipped game finds its
// files, every enemy kind its atlas and frames.
class AssetTree : public ResFixture {
protected:
    // The asset root is set before the test body resolves its first path; both the existence
    // checks and the loads go through it.
    void SetUp() override {
        Resources::setAssetRoot(QV_ASSET_DIR);
        renderer = platform::Renderer::createHeadless(16, 16);
    }
    void TearDown() override { renderer.reset(); }
    std::unique_ptr<platform::Renderer> renderer;
};

TEST_F(AssetTree, EveryScreenOfTheShippedGameFindsItsFiles) {
    td::parser::ConfigParser config(qvEmbeddedConfigXml(), nullptr);
    // Every level in every mode: the files its manifest names are in the tree.
    for (const auto& location : config.getLocations()) {
        for (const auto& level : location->getLevels()) {
            for (const auto& mode : level->getModes()) {
                // getLevelAssets receives the level but no mode, so the mode is chosen on the
                // level first; otherwise each round would check the same manifest.
                level->selectMode(mode->getId());
                auto files = Resources::getLevelAssets(StartupBase::os, false, location->getId(), *level);
                // The map picture has a manifest of its own and is added to the level's list here.
                for (const auto& file : Resources::getMapAssets(false, level->getMapId()))
                    files.push_back(file);
                for (const auto& file : files)
                    EXPECT_TRUE(std::filesystem::exists(Resources::resolvePath(file)))
                        << file << " of level " << level->getId() << " in location " << location->getId();
            }
        }
    }

    // The whole road once, decoding everything: start-up, menu, a level with every tower and
    // every enemy kind, every map picture and every story.
    platform::log::Capture capture;
    run([](auto done) { Resources::loadPreSounds(done); });
    run([](auto done) { Resources::loadPreloaderAssets(false, done); });
    Resources::loadTexts();
    run([](auto done) { Resources::loadCommonAssets(false, done); });
    run([](auto done) { Resources::loadMenuAssets(false, done); });
    Resources::prepareMenuSounds();
    Resources::disposeMenu();
    std::vector<std::uint32_t> kinds;
    for (std::uint32_t k = 1; k <= 15; ++k) kinds.push_back(k);
    for (std::uint32_t k = 21; k <= 30; ++k) kinds.push_back(k);
    // Towers 0 to 7 and the 25 kinds 1 to 15 and 21 to 30 in one wave; the map is the config's
    // first, so its id is sure to exist.
    auto everything = restest::level({0, 1, 2, 3, 4, 5, 6, 7}, kinds, {}, config.getMaps().front()->getId());
    run([&](auto done) { Resources::loadGame(false, 0, everything, done); });
    Resources::prepareGameSounds();
    std::vector<std::string> missingFrames;
    // Frames are looked up while the level is still loaded, so this stands before disposeGame. Key
    // 4 stands for the whole kind.
    for (std::uint32_t kind : kinds) {
        const std::string walk = MobUtils::getFrameKeys(kind)[4];  // walking up right
        if (MobUtils::getFrames(walk).empty()) missingFrames.push_back(walk);
    }
    Resources::disposeGame();
    // The maps go through a separate manager in one queue, so that they can be counted together
    // below.
    auto maps = platform::AssetManager::create();
    for (const auto& map : config.getMaps())
        for (const auto& file : Resources::getMapAssets(false, map->getId()))
            maps->enqueue(Resources::resolvePath(file));
    // The queue reports its end through the callback, so frames are run until the flag turns true.
    bool mapsDone = false;
    maps->loadQueue([&] { mapsDone = true; });
    ASSERT_TRUE(runFrames(mapsDone));
    for (const auto& story : config.getStories()) {
        // loadStory hands its callback two values while done takes none; the inner lambda drops
        // them.
        run([&](auto done) { Resources::loadStory(false, story, false, [done](auto, bool) { done(); }); });
        // The texture has to be looked at before disposeStory.
        EXPECT_TRUE(Resources::assets->getTexture(story->getImg())) << story->getImg();
        Resources::disposeStory();
    }
    // Not one problem on the way, the language files included.
    for (const auto& entry : capture.entries())
        if (entry.level != platform::log::Level::Info)
            ADD_FAILURE() << entry.channel << ": " << entry.message;
    for (const auto& key : missingFrames) ADD_FAILURE() << "no frames under " << key;
    // One atlas for each map of the config: a map that failed to load would leave the count short.
    EXPECT_EQ(maps->atlasNames().size(), config.getMaps().size());
    EXPECT_TRUE(Resources::getConfig());
    // Menu and game were disposed above, so these also show that registered music and sounds
    // outlive their groups.
    EXPECT_TRUE(td::sound::SoundManager::getInstance().hasMusic("menu"));
    EXPECT_TRUE(td::sound::SoundManager::getInstance().hasSound("t00s"));
    EXPECT_TRUE(td::sound::SoundManager::getInstance().hasSound("m01d"));
}

}  // namespace
