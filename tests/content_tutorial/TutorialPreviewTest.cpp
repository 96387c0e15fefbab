// The first step of each of the five tutorials over its battle with the HUD, drawn headless on a
// 3:4 screen in English, Korean and French (tutorial-previews/tutorial-<code>.png in the build
// tree, the five levels side by side).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../platform_storage/TempFolder.h"
#include "ProcessObjects.h"
#include "platform/anim/TweenClock.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Renderer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/storage/Storage.h"
#include "platform/text/TextField.h"
#include "td/LangManager.h"
#include "td/Resources.h"
#include "td/game/HeadlessBattle.h"
#include "td/game/maps/Map.h"
#include "td/game/mobs/MobUtils.h"
#include "td/game/ui/OtherPanel.h"
#include "td/game/ui/ZoomLayer.h"
#include "td/game/ui/spell/SpellPanel.h"
#include "td/game/ui/tower/TowerPanel.h"
#include "td/game/ui/tutorial/Tutorial1.h"
#include "td/game/ui/tutorial/Tutorials.h"
#include "td/game/ui/wave/WaveInfo.h"
#include "td/game/wave/WaveManager.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LocationTemplate.h"
#include "td/utils/TextUtils.h"

namespace {

namespace fs = std::filesystem;
using td::Resources;
using td::utils::TextUtils;
using namespace td::game;

class TutorialPreview : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp_ = std::make_unique<TempFolder>();
        platform::Storage::configure(temp_->path() / "storage");
        objects_ = std::make_unique<ProcessObjects>();
        renderer_ = platform::Renderer::createHeadless(768, 1024);
        platform::TextField::setRenderScale(1);
        bool texts = false, common = false;
        Resources::loadPreloaderAssets(false, [&] { texts = true; });
        runUntil(texts);
        Resources::loadTexts();
        Resources::loadCommonAssets(false, [&] { common = true; });
        runUntil(common);
        loaded_ = texts && common;
    }
    static void TearDownTestSuite() {
        TextUtils::dispose(TextUtils::GAME);
        objects_.reset();
        renderer_.reset();
        platform::Storage::reset();
        temp_.reset();
    }
    static void runUntil(const bool& done) {
        for (int i = 0; i < 1200 && !done; ++i) platform::TweenClock::instance().advance(1.0 / 60);
    }

    static inline std::unique_ptr<TempFolder> temp_;
    static inline std::unique_ptr<ProcessObjects> objects_;
    static inline std::unique_ptr<platform::Renderer> renderer_;
    static inline bool loaded_ = false;
};

// One battle of level `levelId` with the HUD and its tutorial's first step, drawn.
platform::Bitmap draw(platform::Renderer& renderer, std::uint32_t levelId) {
    const auto& location = td::parser::ConfigParser::getInstance().getLocations().front();
    auto template_ = location->getLevel(location->getLevels()[levelId]->getId(), 0);
    bool game = false;
    Resources::loadGame(false, 0, template_, [&] { game = true; });
    for (int i = 0; i < 1200 && !game; ++i) platform::TweenClock::instance().advance(1.0 / 60);
    EXPECT_TRUE(game) << "the assets of level " << levelId;

    HeadlessBattle battle;
    EXPECT_EQ(battle.setUp({0, levelId, false, 1, 60}), "");
    mobs::MobUtils::initTexturePack(*battle.getLevel());
    auto level = battle.getLevel();
    auto root = platform::Sprite::create();
    auto zoom = std::make_shared<ui::ZoomLayer>(platform::Point(768, 1280), ui::ZoomLayer::Screen{0, 1024});
    auto map = maps::Map::getInstance();
    zoom->addChild(map);
    root->addChild(zoom);
    zoom->init(map->getMapImage(), -128);
    platform::TweenClock::instance().advance(1);
    auto towers = std::make_shared<ui::tower::TowerPanel>();
    towers->init(0, level);
    towers->setPosition(8, 60);
    auto spells = std::make_shared<ui::spell::SpellPanel>(nullptr);
    spells->init(0, level);
    spells->setPosition(708, 60);
    auto waves = std::make_shared<ui::wave::WaveInfo>(wave::WaveManager::getInstance(),
                                                      mobs::MobUtils::getLevelMobs(), 0);
    waves->init();
    waves->setY(974);
    ui::OtherPanel::Controls controls;
    auto other = std::make_shared<ui::OtherPanel>(wave::WaveManager::getInstance(), controls, false);
    other->init();
    other->setPosition(8, 832);
    root->addChild(waves);
    root->addChild(towers);
    root->addChild(other);
    root->addChild(spells);
    ui::tutorial::Tutorials::setUp(*root, levelId);
    // The second level's first hint comes with its third wave.
    if (levelId == 1) ui::tutorial::Tutorial1::getInstance()->showMagicHint();
    // The camera's moves run on the scene graph's clock.
    platform::TweenClock::instance().advance(1);
    auto stage = platform::Stage::create(768, 1024);
    stage->addChild(root);
    renderer.clear(0x000000);
    renderer.renderTree(*stage);
    platform::Bitmap shot = renderer.readPixels();
    stage->removeChildren();
    ui::tutorial::Tutorials::destroy();
    waves->destroy();
    other->destroy();
    towers->destroy();
    spells->destroy();
    zoom->removeChildren();
    zoom->destroy();
    return shot;
}

TEST_F(TutorialPreview, EachTutorialsFirstStepInEnglishKoreanAndFrench) {
    ASSERT_TRUE(loaded_) << "the common assets did not load";
    fs::create_directories(QV_TUTORIAL_PREVIEW_DIR);
    for (const std::string lang : {"en", "ko", "fr"}) {
        SCOPED_TRACE(lang);
        td::LangManager::getInstance()->changeLang(lang);
        std::vector<platform::Bitmap> shots;
        for (std::uint32_t levelId = 0; levelId < ui::tutorial::Tutorials::LEVELS; ++levelId)
            shots.push_back(draw(*renderer_, levelId));
        int width = 0;
        for (const auto& b : shots) width += b.width() + 8;
        platform::Bitmap strip(width, 1024, 0xFF202020);
        int x = 0;
        for (const auto& b : shots) {
            strip.copyFrom(b, x, 0);
            x += b.width() + 8;
        }
        const std::string out = (fs::path(QV_TUTORIAL_PREVIEW_DIR) / ("tutorial-" + lang + ".png")).string();
        std::string error;
        EXPECT_TRUE(strip.savePng(out, &error)) << out << ": " << error;
    }
}

}  // namespace
