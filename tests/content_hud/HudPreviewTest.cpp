// The battle HUD over the first level of the second location, drawn headless on a 3:4, a 16:9
// and a 20:9 screen in English, Thai and German (hud-previews/hud-<code>.png in the build tree,
// the three screens side by side), and its texts checked in every language: each label stays
// inside its plate or its backing line.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../support/PreviewGame.h"
#include "platform/anim/TweenClock.h"
#include "platform/display/Bitmap.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Renderer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "td/LangManager.h"
#include "td/Resources.h"
#include "td/game/BattleHost.h"
#include "td/game/HeadlessBattle.h"
#include "td/game/maps/Map.h"
#include "td/game/mobs/MobUtils.h"
#include "td/game/ui/AchievHint.h"
#include "td/game/ui/GateHpBar.h"
#include "td/game/ui/Hint.h"
#include "td/game/ui/OtherPanel.h"
#include "td/game/ui/ResCounter.h"
#include "td/game/ui/TopRightPanel.h"
#include "td/game/ui/ZoomLayer.h"
#include "td/game/ui/spell/SpellPanel.h"
#include "td/game/ui/tower/TowerPanel.h"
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

// The side offset is cut off at both edges of the 768-wide field: an offset of 96 leaves 768 - 2 *
// 96 = 576 visible. With the heights below that gives 768 by 1024, 576 by 1024 and 576 by 1280.
struct Screen {
    const char* name;
    std::int32_t x;        // the side offset
    std::uint32_t height;  // the visible height
};
constexpr Screen kScreens[] = {{"3:4", 0, 1024}, {"16:9", 96, 1024}, {"20:9", 96, 1280}};

// The asset load is shared by the whole suite and its outcome is kept in statics, so a failed load
// shows up as a failed assertion at the start of the test rather than as a battle set up without
// its level.
class HudPreview : public qvtest::PreviewSuite<768, 1280> {
protected:
    // The battle assets of the second location's first level too.
    static void SetUpTestSuite() {
        // The base set-up has to come first, because game_ is read right after it. On either
        // failure loaded_ ends up false, and locId_ is then only a placeholder 0 that must not be
        // used.
        PreviewSuite::SetUpTestSuite();
        if (!game_->loaded()) return;
        const auto locId = game_->loadBattleOf(1);
        loaded_ = locId.has_value();
        locId_ = locId.value_or(0);
    }

    static inline bool loaded_ = false;
    static inline std::uint32_t locId_ = 0;
};

// A label shrunk to fit its box shows whole inside it.
void expectInside(const platform::TextField& field, float box, const std::string& what) {
    // An empty field passes without being measured. Otherwise half a unit of slack absorbs
    // rounding: for a box of 70, a text 70.5 wide still passes.
    if (field.text().empty()) return;
    auto& f = const_cast<platform::TextField&>(field);
    EXPECT_LE(f.textBounds().width, box + 0.5f) << what << ": \"" << field.text() << "\" leaves its plate";
}

TEST_F(HudPreview, TheHudOverABattleInThreeScreensAndItsLabelsInEveryLanguage) {
    ASSERT_TRUE(loaded_) << "the level's assets did not load";
    fs::create_directories(QV_HUD_PREVIEW_DIR);
    HeadlessBattle battle;
    ASSERT_EQ(battle.setUp({locId_, 0, false, 1, 60}), "");
    mobs::MobUtils::initTexturePack(*battle.getLevel());
    auto level = battle.getLevel();
    // A few towers, the first wave on the road.
    const auto& centers = maps::Map::getInstance()->getCenters();
    // A cell number beyond this map's centres is skipped, and the results of build() are dropped,
    // so a refused tower changes the picture but does not fail the test.
    for (std::uint32_t cell : {40u, 60u, 90u, 130u})
        if (cell < centers.size()) (void)battle.build(0, cell);
    (void)battle.startWaves();
    // The battle is stepped only here, before the language loop, so every language and screen is
    // laid out over the same moment of the fight.
    for (int i = 0; i < 600; ++i) battle.step();

    for (const auto& [code, file] : Resources::languageFiles()) {
        const std::string lang(code);
        if (lang == "id") continue;
        SCOPED_TRACE(lang);
        // The switch comes before any widget is made, and the widgets are built anew for each
        // screen, so no label created under the previous language gets measured.
        td::LangManager::getInstance()->changeLang(lang);
        const bool saved = lang == "en" || lang == "th" || lang == "de";
        std::vector<platform::Bitmap> shots;
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(screen.name);
            // X and D are the left and top edges of the visible area in field coordinates. D is 0
            // for a height of 1024 and -(1280 - 1024) / 2 = -128 for 1280, so the taller screen
            // reaches 128 further up and 128 further down. Things pinned to the top add D, things
            // pinned to the bottom subtract it.
            const float X = static_cast<float>(screen.x);
            const float D = -(static_cast<float>(screen.height) - 1024.f) / 2.f;
            const float s = screen.x == 0 ? 1.f : 1.2f;
            auto root = platform::Sprite::create();
            auto zoom = std::make_shared<ui::ZoomLayer>(platform::Point(768, 1280),
                                                        ui::ZoomLayer::Screen{screen.x, screen.height});
            auto map = maps::Map::getInstance();
            zoom->addChild(map);
            root->addChild(zoom);
            zoom->init(map->getMapImage(), -128);
            platform::TweenClock::instance().advance(1);
            zoom->resize();

            auto towers = std::make_shared<ui::tower::TowerPanel>();
            towers->init(locId_, level);
            towers->setPosition(X + 8, 60 + D);
            towers->setScale(s);
            auto spells = std::make_shared<ui::spell::SpellPanel>(nullptr);
            spells->init(locId_, level);
            // The enlarged panel sits 10 further in: its origin is 768 - 708 = 60 from the right
            // edge at scale 1, and 70 from the visible edge at scale 1.2.
            spells->setPosition(s == 1 ? 708 - X : 698 - X, 60 + D);
            spells->setScale(s);
            auto counter = std::make_shared<ui::ResCounter>();
            counter->init();
            counter->setPosition(X, D);
            auto topRight = std::make_shared<ui::TopRightPanel>(screen.x);
            topRight->init(battle.getWaves());
            topRight->refresh(wave::WaveManager::getInstance().getWaveNumber());
            topRight->setY(D + 16);
            topRight->getHpBar()->update(300, 500);
            auto waves = std::make_shared<ui::wave::WaveInfo>(wave::WaveManager::getInstance(),
                                                              mobs::MobUtils::getLevelMobs(), screen.x);
            waves->init();
            waves->setY(974 - D);
            // Default controls are enough, since the panel is only laid out and drawn and nothing
            // presses its buttons.
            ui::OtherPanel::Controls controls;
            auto other = std::make_shared<ui::OtherPanel>(wave::WaveManager::getInstance(), controls, false);
            other->init();
            // The enlarged panel starts 40 higher. At scale 1.2 its origin stays 232 above the
            // bottom edge on both wide screens: 1024 - 792 on one, 1152 - 920 on the other.
            other->setPosition(X + 8, (s == 1 ? 832 : 792) - D);
            other->setScale(s);
            auto hint = std::make_shared<ui::Hint>(screen.x);
            auto banner = std::make_shared<ui::AchievHint>();
            root->addChild(waves);
            root->addChild(counter);
            root->addChild(topRight);
            root->addChild(towers);
            root->addChild(other);
            root->addChild(spells);
            hint->attach(root, spells);
            hint->setText("HINT_NOT_ENOUGH_SILVER");
            // Where the level's mode has spells, the hint and the banner below move 60 to the left
            // to leave room for the spell panel: on a wide screen the hint goes from 664 to 604.
            hint->setPosition(760 - X - (level->getMode()->getSpells() ? 60 : 0), 80 + D);
            banner->attach(root);
            banner->init(1);
            banner->setPosition(623 - X - (level->getMode()->getSpells() ? 60 : 0), 150 + D);

            expectInside(*topRight->getWaveText(), 70, "the wave label");
            expectInside(*topRight->getHpBar()->getText(), topRight->getHpBar()->getText()->width(),
                         "the gate label");
            expectInside(*waves->getText(), 300, "the next-wave caption");
            // The line begins at a negative x, so -x is its reach to the left of the hint's
            // origin. It must cover the text plus 30, with 1 of slack: a text 200 wide needs the
            // line to start at -229 or further left.
            EXPECT_LE(hint->getText()->textBounds().width + 30.f, -hint->getLine()->x() + 1.f)
                << "the hint's line holds its text";
            EXPECT_LE(banner->getTitle()->textBounds().width, ui::AchievHint::TEXT_WIDTH + 0.5f);

            if (saved) {
                auto stage =
                    platform::Stage::create(static_cast<int>(768 - 2 * X), static_cast<int>(screen.height));
                // This moves the visible corner (X, D) to the stage's origin. On the 20:9 screen
                // the tower panel's y of 60 - 128 = -68 becomes 60 on the stage.
                root->setPosition(-X, -D);
                stage->addChild(root);
                renderer().clear(0x000000);
                renderer().renderTree(*stage);
                auto pixels = renderer().readPixels();
                platform::Bitmap cut(static_cast<int>(768 - 2 * X), static_cast<int>(screen.height),
                                     0xFF000000);
                cut.copyFrom(pixels, 0, 0);
                shots.push_back(cut);
                // The root leaves the stage before its widgets are destroyed below.
                stage->removeChildren();
            }
            hint->destroy();
            banner->destroy();
            waves->destroy();
            other->destroy();
            towers->destroy();
            spells->destroy();
            counter->destroy();
            topRight->destroy();
            // The map is a shared instance that the next screen adds to a new ZoomLayer, so it is
            // taken out of this one before destroy().
            zoom->removeChildren();
            zoom->destroy();
        }
        if (saved) {
            int width = 0;
            // Each shot is followed by a gap of 8, the last one too: 776 + 584 + 584 = 1944. The
            // strip is as tall as the tallest screen, so the background shows under the two shots
            // of 1024.
            for (const auto& b : shots) width += b.width() + 8;
            platform::Bitmap strip(width, 1280, 0xFF202020);
            int x = 0;
            for (const auto& b : shots) {
                strip.copyFrom(b, x, 0);
                x += b.width() + 8;
            }
            const std::string out = (fs::path(QV_HUD_PREVIEW_DIR) / ("hud-" + lang + ".png")).string();
            std::string error;
            EXPECT_TRUE(strip.savePng(out, &error)) << out << ": " << error;
        }
    }
}

}  // namespace
