/*
 * Follows assets through loading and disposal in a small tree written for each test. The fixture
 * writes generated pictures, one-region layouts and tones under the paths the manifests name; the
 * tests then run the loaders and ask the root manager which groups, atlases and textures are left.
 * Further tests cover image placement, the reports on missing pictures, double resolution and the
 * built-in intro. A dispose call follows the load it undoes, since what stays in the root
 * afterwards is the point of the checks.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>

#include "LevelFixture.h"
#include "ResFixture.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/TextureAtlas.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Image.h"
#include "platform/display/Renderer.h"
#include "platform/display/Texture.h"
#include "platform/log/Log.h"
#include "td/parser/StoryTemplate.h"

using td::Resources;
using td::sound::SoundManager;

namespace {

// Encodes by saving a plain bitmap to disk and reading the file back in binary mode. The scratch
// file is overwritten by the next call, so the same path can serve them all.
std::string pngBytes(int w, int h, const std::string& scratch) {
    platform::Bitmap(w, h, 0xFF446688).savePng(scratch);
    std::ifstream in(scratch, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes an atlas layout with a single region in the top left corner. For example, "map.atf", 128,
// 64, "00", 20, 20 gives a 128 by 64 atlas whose region "00" covers its first 20 by 20 pixels.
std::string layout(const std::string& image, int w, int h, const std::string& region, int rw, int rh) {
    return "<TextureAtlas imagePath=\"" + image + "\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\"><SubTexture name=\"" + region + "\" x=\"0\" y=\"0\" width=\"" +
           std::to_string(rw) + "\" height=\"" + std::to_string(rh) + "\"/></TextureAtlas>";
}

// A test world with a headless renderer and just enough files for the common, menu, story and
// level loads.
class Groups : public ResFixture {
protected:
    void SetUp() override {
        renderer = platform::Renderer::createHeadless(32, 32);
        const std::string scratch = (world.folder() / "scratch.png").string();
        for (const char* res : {"sd", "hd"}) {
            // Sizes double for "hd": commonUi is 128 by 64 with a 100 by 40 window in "sd", and
            // 256 by 128 with a 200 by 80 window in "hd". The resolution test relies on this
            // ratio.
            const int f = std::string(res) == "hd" ? 2 : 1;
            const std::string png = pngBytes(128 * f, 64 * f, scratch);
            const std::string r = res;
            writeAsset(r + "/common/commonUi.png", png);
            writeAsset(r + "/common/commonUi.xml",
                       layout("commonUi.png", 128 * f, 64 * f, "window", 100 * f, 40 * f));
            // The .atf places hold PNG bytes too, so the tests need no compressed textures.
            writeAsset(r + "/android/commonUi2.atf", png);
            writeAsset(r + "/common/commonUi2.xml",
                       layout("commonUi2.atf", 128 * f, 64 * f, "tabBack", 10, 10));
        }
        // From here on the pictures exist in "sd" alone; a test in double resolution can load the
        // common assets but no menu or level.
        const std::string png = pngBytes(128, 64, scratch);
        writeAsset("sd/android/map.atf", png);
        writeAsset("sd/common/map.xml", layout("map.atf", 128, 64, "00", 20, 20));
        writeAsset("sd/common/gameUi.png", png);
        writeAsset("sd/common/gameUi.xml", layout("gameUi.png", 128, 64, "hint", 20, 20));
        writeAsset("sd/android/pack1.atf", png);
        writeAsset("sd/common/pack1.xml", layout("pack1.atf", 128, 64, "rock", 20, 20));
        writeAsset("sd/common/map07a.jpg", png);  // a PNG in a .jpg place reads as well
        writeAsset("sd/common/map07a.xml", layout("map07a.jpg", 128, 64, "ground", 128, 64));
        writeAsset("sd/common/story04.jpg", png);
        // A level's manifest names more sounds than these three, so loading one in this tree
        // reports missing files.
        for (const char* id : {"click", "noclick", "wave"})
            writeAsset(std::string("sound/") + id + ".mp3", toneBytes(50));
        for (const char* id : {"menu", "campaign", "greenAction", "greenIdle", "endAction"})
            writeAsset(std::string("music/") + id + ".mp3", toneBytes(50));
        // English is the one language file written; the preloader asks for the others as well, and
        // the first test counts on their absence.
        writeAsset("strings/strings_en.txt", "WIN_TITLE=Victory\n");
    }
    void TearDown() override { renderer.reset(); }

    std::unique_ptr<platform::Renderer> renderer;
};

// Walks through one session in order: sounds, preloader, common assets, menu, story, level. After
// each dispose it checks what went and what stayed, so the steps cannot be reordered without
// changing the expectations.
TEST_F(Groups, WhatStaysAfterEachDispose) {
    auto& root = *Resources::assets;
    EXPECT_FALSE(Resources::getConfig());  // not before the common assets
    run([](auto done) { Resources::loadPreSounds(done); });
    EXPECT_TRUE(SoundManager::getInstance().hasMusic("menu"));
    ::testing::internal::CaptureStderr();
    run([](auto done) { Resources::loadPreloaderAssets(false, done); });
    // Standard error is captured around the preloader alone, so the text holds the reports of this
    // one step.
    const std::string missing = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(missing.find("strings_de.txt"), std::string::npos);  // reported, not fatal
    EXPECT_EQ(missing.find("strings_en.txt"), std::string::npos);
    run([](auto done) { Resources::loadCommonAssets(false, done); });
    EXPECT_TRUE(Resources::getConfig());
    // Asking twice must give the same config, not one parsed anew.
    EXPECT_EQ(Resources::getConfig(), Resources::getConfig());
    EXPECT_TRUE(root.getTextureAtlas("commonUi2"));

    run([](auto done) { Resources::loadMenuAssets(false, done); });
    Resources::prepareMenuSounds();
    EXPECT_TRUE(root.getGroup("menuAssets"));
    // This image is kept past disposeMenu, to look at its texture once the group is gone.
    auto menuMap = Resources::getImage("map", "00");
    ASSERT_TRUE(menuMap->texture());
    EXPECT_TRUE(SoundManager::getInstance().hasSound("click"));
    EXPECT_TRUE(SoundManager::getInstance().hasMusic("campaign"));

    // The story template made with these numbers shows the picture story04, which SetUp wrote.
    auto story = std::make_shared<td::parser::StoryTemplate>(1, 4, 4);
    std::shared_ptr<td::parser::StoryTemplate> handed;
    bool flag = false, built = false;
    // Both the builder and the load callback must receive this very story object, not a copy;
    // pointers are compared.
    Resources::setStoryBuilder([&](const auto& s) { built = s == story; });
    run([&](auto done) {
        // The third argument comes back as the callback's second value: true goes in here and flag
        // has to be true afterwards.
        Resources::loadStory(false, story, true, [&, done](auto s, bool waiting) {
            handed = s;
            flag = waiting;
            done();
        });
    });
    EXPECT_EQ(handed, story);
    EXPECT_TRUE(flag);
    EXPECT_TRUE(built);
    EXPECT_TRUE(root.getTexture("story04"));

    // Menu to level: the menu group goes, its sounds stay playable.
    Resources::disposeMenu();
    EXPECT_FALSE(root.getGroup("menuAssets"));
    // Disposing the group disposes its textures even while an image still refers to them; holding
    // the image does not keep the picture alive.
    EXPECT_TRUE(menuMap->texture()->isDisposed());
    EXPECT_TRUE(SoundManager::getInstance().playSound("click"));
    // No towers and no enemies, on the fixture's default map 7, so the map picture is map07a.
    run([](auto done) { Resources::loadGame(false, 0, restest::level({}, {}), done); });
    Resources::prepareGameSounds();
    EXPECT_TRUE(root.getGroup("gameAssets"));
    EXPECT_TRUE(root.getTextureAtlas("gameUi"));
    EXPECT_TRUE(SoundManager::getInstance().hasMusic("greenAction"));

    Resources::disposeStory();
    Resources::disposeStory();  // a second time does nothing
    EXPECT_FALSE(root.getGroup("storyAssets"));

    Resources::disposeGame();
    // The level's group takes the gameUi atlas with it, while map07a, loaded in the same step, is
    // still expected in the root below.
    EXPECT_FALSE(root.getGroup("gameAssets"));
    EXPECT_FALSE(root.getTextureAtlas("gameUi"));
    // The root keeps its own: common atlases, language files, config and the map picture.
    EXPECT_TRUE(root.getTextureAtlas("commonUi"));
    EXPECT_TRUE(root.getTextureAtlas("commonUi2"));
    EXPECT_TRUE(root.getBytes("strings_en"));
    EXPECT_TRUE(Resources::getConfig());
    EXPECT_TRUE(root.getTextureAtlas("map07a"));
    // No group is left, so the atlases and bytes found above belong to the root itself.
    EXPECT_EQ(root.groupNames().size(), 0u);
}

// The map atlas stays in the root after disposeGame, so the second load meets one of the same
// name. What getImage returns then must still have a living texture.
TEST_F(Groups, ASecondLevelOnTheSameMapShowsTheSameUsableAtlas) {
    ::testing::internal::CaptureStderr();
    // The second round is the real check; the first one leaves the atlas behind for it.
    for (int round = 0; round < 2; ++round) {
        run([](auto done) { Resources::loadGame(false, 0, restest::level({}, {}), done); });
        auto ground = Resources::getImage("map07a", "ground");
        ASSERT_TRUE(ground->texture());
        EXPECT_FALSE(ground->texture()->isDisposed());
        Resources::disposeGame();
    }
    ::testing::internal::GetCapturedStderr();
    // After two rounds the root lists map07a once, and none of the level's own atlases such as
    // gameUi or pack1.
    EXPECT_EQ(Resources::assets->atlasNames(), std::vector<std::string>{"map07a"});
}

// Covers the three ways of getting an image and what happens when the atlas, the region or the
// picture is missing: the caller still receives an image, but one without a texture.
TEST_F(Groups, ImagesPlacedAndMissingOnesDrawNothing) {
    run([](auto done) { Resources::loadCommonAssets(false, done); });
    auto centred = Resources::getCenterImage("commonUi", "window");
    // The window is 100 by 40, so centring it on the origin puts its corner at -50, -20.
    EXPECT_FLOAT_EQ(centred->x(), -50);
    EXPECT_FLOAT_EQ(centred->y(), -20);
    auto placed = Resources::getPlacedImage("commonUi", "window", 7, 9);
    EXPECT_FLOAT_EQ(placed->x(), 7);
    EXPECT_FLOAT_EQ(placed->width(), 100);

    // A layout read without its picture (as the battle simulator reads them): its regions are
    // there, with nothing to draw them with.
    auto layout = platform::AtlasLayout::parse(
        R"(<TextureAtlas imagePath="bare.png"><SubTexture name="there" x="0" y="0" width="4" height="4"/></TextureAtlas>)");
    ASSERT_TRUE(layout);
    // The null texture makes an atlas that knows its regions but has no picture behind them.
    Resources::assets->addTextureAtlas("bare", platform::TextureAtlas::create(nullptr, std::move(*layout)));

    platform::log::Capture capture;
    auto noAtlas = Resources::getImage("menuUi", "window");
    // The repeat is deliberate: a second request for the same picture must not add a second log
    // entry.
    Resources::getImage("menuUi", "window");
    auto noRegion = Resources::getImage("commonUi", "nothing");
    EXPECT_FALSE(noAtlas->texture());
    EXPECT_FALSE(noRegion->texture());
    EXPECT_FALSE(Resources::getTexture("menuUi", "window"));
    // "there" is in the layout, so it gives no texture and no report either; "absent" is not in it
    // and is reported.
    EXPECT_FALSE(Resources::getTexture("bare", "there"));
    EXPECT_FALSE(Resources::getTexture("bare", "absent"));
    // Each missing picture once, however often it is asked for; only what is really missing.
    const auto entries = capture.entries();
    // Six requests leave three entries: "menuUi" is asked for three times and logged once, "there"
    // is not logged, "nothing" and "absent" once each. The assertion stops the test here because
    // the entries are indexed below.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].channel, "resources");
    EXPECT_EQ(entries[0].message, "the atlas \"menuUi\" is not loaded");
    EXPECT_EQ(entries[1].message, "the atlas \"commonUi\" has no \"nothing\"");
    EXPECT_EQ(entries[2].message, "the atlas \"bare\" has no \"absent\"");
}

// The first argument true selects the "hd" files. Their sizes in pixels are twice the design
// units, so the 256 by 128 picture has to report 128 by 64 and its 200 pixel window a width of
// 100.
TEST_F(Groups, DoubleResolutionHalvesEveryPictureIntoDesignUnits) {
    run([](auto done) { Resources::loadCommonAssets(true, done); });
    auto texture = Resources::assets->getTexture("commonUi");
    ASSERT_TRUE(texture);
    EXPECT_FLOAT_EQ(texture->width(), 128);  // 256 pixels
    EXPECT_FLOAT_EQ(texture->height(), 64);
    EXPECT_FLOAT_EQ(Resources::getImage("commonUi", "window")->width(), 100);
}

// SetUp writes no intro file, so picture and layout have to come from the program itself. The
// layout must name each part listed below.
TEST_F(Groups, TheBuiltInIntroPictureAndItsLayout) {
    Resources::loadIntro(false);
    ASSERT_FALSE(Resources::intro.isEmpty());
    ASSERT_TRUE(Resources::introxml);
    pugi::xml_node atlas = Resources::introxml->child("TextureAtlas");
    ASSERT_TRUE(atlas);
    for (const char* name :
         {"top", "center", "bottom", "bottomLine", "titleFirst", "titleSecond", "titleThird"})
        EXPECT_TRUE(atlas.find_child_by_attribute("SubTexture", "name", name)) << name;
    // An image made straight from the bitmap keeps one unit per pixel.
    auto image = Resources::getImageFromBD(Resources::intro);
    ASSERT_TRUE(image->texture());
    EXPECT_FLOAT_EQ(image->width(), float(Resources::intro.width()));
}

}  // namespace
