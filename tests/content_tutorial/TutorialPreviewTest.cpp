// The five tutorials over their battles with the HUD, headless. Every step of every tutorial is
// shown in each of the 23 languages on the 576x768, 432x768 and 1080x2340 screens, and its captions must
// stand whole on the screen: inside its edges, at a readable size. The first step of each is
// drawn on the 3:4 screen in English, Korean and French (tutorial-previews/tutorial-<code>-<level>.png
// in the build tree, and the five side by side in tutorial-<code>.png).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../support/PreviewGame.h"
#include "TutorialScene.h"
#include "platform/anim/TweenClock.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "td/LangManager.h"
#include "td/Resources.h"
#include "td/game/BattleHost.h"
#include "td/game/HeadlessBattle.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/Map.h"
#include "td/game/mobs/MobUtils.h"
#include "td/game/ui/GateHpBar.h"
#include "td/game/ui/OtherPanel.h"
#include "td/game/ui/ResCounter.h"
#include "td/game/ui/TopRightPanel.h"
#include "td/game/ui/ZoomLayer.h"
#include "td/game/ui/spell/SpellCasters.h"
#include "td/game/ui/spell/SpellPanel.h"
#include "td/game/ui/tower/TowerPanel.h"
#include "td/game/ui/tutorial/Arrows.h"
#include "td/game/ui/tutorial/Tutorial0.h"
#include "td/game/ui/tutorial/Tutorial1.h"
#include "td/game/ui/tutorial/Tutorial2.h"
#include "td/game/ui/tutorial/Tutorial3.h"
#include "td/game/ui/tutorial/TutorialText.h"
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
using namespace td::game::ui::tutorial;

// A caption may shrink its font to fit down to this share of its size and still read.
constexpr float kReadableShare = 0.7f;

class TutorialPreview : public qvtest::PreviewSuite<768, 1024> {};

using tutorialscene::kScreens;
using tutorialscene::Scene;
using tutorialscene::Screen;

// One step of a tutorial, shown by the call that shows it in play.
struct Step {
    std::string name;
    std::function<void()> show;
};

// Every step of the tutorial of a level; the first is the one the level opens with (the second
// level's first hint comes with its third wave).
std::vector<Step> stepsOf(std::uint32_t levelId) {
    switch (levelId) {
        case 0: {
            auto t = [] { return Tutorial0::getInstance(); };
            std::vector<Step> steps = {{"silver mine", [t] { t()->showFactoryHint(); }},
                                       {"gun", [t] { t()->showGunHint(); }},
                                       {"freeze tower", [t] { t()->showFreezeHint(); }},
                                       {"play", [t] { t()->showStartHint(); }}};
            // The first coin of a silver mine on each cell that takes one.
            auto map = maps::Map::getInstance();
            for (std::uint32_t cell : map->getFactories()->getEmptyCells()) {
                const auto& c = map->getCenters()[cell];
                steps.push_back({"first coin of a mine at cell " + std::to_string(cell),
                                 [t, c] { t()->showCoinHint(c.getX(), c.getY()); }});
            }
            return steps;
        }
        case 1:
            return {{"magic tower", [] { Tutorial1::getInstance()->showMagicHint(); }},
                    {"second magic tower", [] { Tutorial1::getInstance()->showMagicHint2(); }}};
        case 2:
            return {{"silver mine", [] { Tutorial2::getInstance()->showFactoryHint(); }},
                    {"second silver mine", [] { Tutorial2::getInstance()->showFactoryHint2(); }},
                    {"rock", [] { Tutorial2::getInstance()->showRockHint(); }}};
        case 3:
            return {{"mine field", [] { Tutorial3::getInstance()->showMineHint(); }}};
        default:
            return {{"map object", [] { Tutorial4::getInstance()->showObjectHint(); }}};
    }
}

// Every caption under a node.
void captionsUnder(const platform::DisplayObject& node, std::vector<TutorialText*>& out) {
    auto* sprite = dynamic_cast<const platform::Sprite*>(&node);
    if (!sprite) return;
    for (const auto& child : sprite->children()) {
        if (auto* caption = dynamic_cast<TutorialText*>(child.get()))
            out.push_back(caption);
        else
            captionsUnder(*child, out);
    }
}

// What is wrong with how the captions on screen show; empty when each stands whole inside the
// screen's width (and, beside the HUD, its height) at a readable size.
constexpr float kEdge = 6;

std::vector<std::string> captionFaults(const platform::Stage& stage) {
    std::vector<TutorialText*> captions;
    captionsUnder(stage, captions);
    std::vector<std::string> out;
    if (captions.empty()) out.push_back("no caption on screen");
    for (TutorialText* caption : captions) {
        auto& field = *caption->getText();
        const platform::Rect inField = field.textBounds();
        const auto a = field.localToGlobal({inField.x, inField.y});
        const auto b = field.localToGlobal({inField.x + inField.width, inField.y + inField.height});
        const bool onField = caption->parent() == maps::Map::getInstance()->getTutorial().get();
        const std::string what = "\"" + field.text() + "\" (" + caption->getLabel() + ")";
        // A line ending right on the edge has its last glyphs cut: the text keeps a little in.
        if (a.x < kEdge || b.x > stage.stageWidth() - kEdge)
            out.push_back(what + " runs from x " + std::to_string(a.x) + " to " + std::to_string(b.x) +
                          ", to the side of the screen or past it");
        if (!onField && (a.y < 0 || b.y > stage.stageHeight()))
            out.push_back(what + " runs from y " + std::to_string(a.y) + " to " + std::to_string(b.y) +
                          ", past the top or the bottom of the screen");
        if (field.fieldWidth() > 0 && field.renderedFontSize() < TutorialText::SIZE * kReadableShare)
            out.push_back(what + " shrinks to size " + std::to_string(field.renderedFontSize()));
    }
    return out;
}

TEST_F(TutorialPreview, EveryStepsCaptionsStayOnTheScreenInEveryLanguage) {
    const auto languages = qvtest::languages();
    ASSERT_EQ(languages.size(), 23u);
    for (const Screen& screen : kScreens) {
        for (std::uint32_t levelId = 0; levelId < Tutorials::LEVELS; ++levelId) {
            Scene scene(levelId, screen);
            for (const auto& lang : languages) {
                td::LangManager::getInstance()->changeLang(lang.code);
                for (const Step& step : stepsOf(levelId)) {
                    step.show();
                    for (const auto& fault : captionFaults(scene.stage()))
                        ADD_FAILURE() << screen.name << ", level " << levelId + 1 << ", " << step.name << ", "
                                      << lang.code << ": " << fault;
                }
            }
        }
    }
}

TEST_F(TutorialPreview, EachTutorialsFirstStepInEnglishKoreanAndFrench) {
    fs::create_directories(QV_TUTORIAL_PREVIEW_DIR);
    const fs::path dir(QV_TUTORIAL_PREVIEW_DIR);
    for (const std::string lang : {"en", "ko", "fr"}) {
        SCOPED_TRACE(lang);
        td::LangManager::getInstance()->changeLang(lang);
        std::vector<platform::Bitmap> shots;
        for (std::uint32_t levelId = 0; levelId < Tutorials::LEVELS; ++levelId) {
            Scene scene(levelId, kScreens[0]);
            stepsOf(levelId).front().show();
            shots.push_back(scene.draw(game_->renderer()));
            const std::string out =
                (dir / ("tutorial-" + lang + "-" + std::to_string(levelId + 1) + ".png")).string();
            std::string error;
            EXPECT_TRUE(shots.back().savePng(out, &error)) << out << ": " << error;
        }
        int width = 0;
        for (const auto& b : shots) width += b.width() + 8;
        platform::Bitmap strip(width, 1024, 0xFF202020);
        int x = 0;
        for (const auto& b : shots) {
            strip.copyFrom(b, x, 0);
            x += b.width() + 8;
        }
        const std::string out = (dir / ("tutorial-" + lang + ".png")).string();
        std::string error;
        EXPECT_TRUE(strip.savePng(out, &error)) << out << ": " << error;
    }
}

}  // namespace
