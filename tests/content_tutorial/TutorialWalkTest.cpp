// Every tutorial step of the five tutorial levels walked as a new player walks it, on the
// 576x768, 432x768 and 1080x2340 screens: touches queued on the stage press the HUD button the
// step highlights, drag the held object until its footprint stands in the middle of the frame
// the step draws on the battlefield and let go there, or tap the play button; each step must
// then end as the tutorial says. Before each drop the step must be usable where it stands: its
// frame whole on the screen and clear of the HUD, its highlight over the button it asks for and
// off the other buttons' prices, its captions covering no other text, and the achievement
// banner covering none of them. Each step is drawn
// (tutorial-previews/walk-<screen>-<level>-<step>.png in the build tree) for looking at.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/PreviewGame.h"
#include "TutorialScene.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/text/TextField.h"
#include "td/game/Ellipse.h"
#include "td/game/ResourceManager.h"
#include "td/game/maps/FactoryLayer.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/RoadLayer.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/spells/MineField.h"
#include "td/game/spells/SpellUtils.h"
#include "td/game/towers/ShootingElObject.h"
#include "td/game/towers/TowerUtils.h"
#include "td/game/ui/AchievHint.h"
#include "td/game/ui/PriceField.h"
#include "td/game/ui/spell/SpellButton.h"
#include "td/game/ui/tower/TowerButton.h"
#include "td/game/ui/tutorial/Arrows.h"
#include "td/game/ui/tutorial/Tutorial0.h"
#include "td/game/ui/tutorial/Tutorial1.h"
#include "td/game/ui/tutorial/Tutorial2.h"
#include "td/game/ui/tutorial/Tutorial3.h"
#include "td/game/ui/tutorial/TutorialText.h"
#include "td/game/ui/tutorial/Tutorials.h"
#include "td/utils/TextUtils.h"

namespace {

namespace fs = std::filesystem;
using namespace td::game;
using namespace td::game::ui::tutorial;
using platform::Point;
using platform::Rect;
using towers::TowerUtils;
using tutorialscene::kScreens;
using tutorialscene::Scene;
using tutorialscene::Screen;

class TutorialWalk : public qvtest::PreviewSuite<768, 1280> {};

Rect boundsOn(const platform::DisplayObject& object, const platform::Stage& stage) {
    return object.getBounds(&stage);
}

Point middle(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Where a text field's text stands on the stage.
Rect textOn(platform::TextField& field) {
    const Rect r = field.textBounds();
    const Point a = field.localToGlobal({r.x, r.y});
    const Point b = field.localToGlobal({r.right(), r.bottom()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool meet(const Rect& a, const Rect& b) {
    return !a.intersection(b).isEmpty();
}

void fieldsUnder(const platform::DisplayObject& node, std::vector<platform::TextField*>& out) {
    if (!node.visible()) return;
    if (auto* field = dynamic_cast<platform::TextField*>(const_cast<platform::DisplayObject*>(&node))) {
        if (!field->text().empty()) out.push_back(field);
        return;
    }
    if (auto* sprite = dynamic_cast<const platform::Sprite*>(&node))
        for (const auto& child : sprite->children()) fieldsUnder(*child, out);
}

// The step on screen, checked where a player meets it, then done by touches.
class Walker {
public:
    Walker(Scene& scene, const Screen& screen, std::uint32_t levelId)
        : scene_(scene), screen_(screen), level_(levelId) {}

    std::string where(const std::string& step) const {
        return std::string(screen_.name) + ", level " + std::to_string(level_ + 1) + ", " + step;
    }

    // The frame lies whole on the screen, its middle clear of the HUD panels.
    void checkFrame(const Arrows& frame, const std::string& step) {
        const auto& stage = scene_.stage();
        const Rect r = boundsOn(frame, stage);
        const float w = static_cast<float>(stage.stageWidth()), h = static_cast<float>(stage.stageHeight());
        if (r.x < 0 || r.y < 0 || r.right() > w || r.bottom() > h)
            ADD_FAILURE() << where(step) << ": the frame runs from (" << r.x << ", " << r.y << ") to ("
                          << r.right() << ", " << r.bottom() << "), off the " << w << " x " << h << " screen";
        const Point c = frameMiddle(frame);
        for (const auto& panel : scene_.panels())
            if (panel->visible() && boundsOn(*panel, stage).contains(c))
                ADD_FAILURE() << where(step) << ": the frame's middle (" << c.x << ", " << c.y
                              << ") lies under a HUD panel";
    }

    // The highlight lies over the button asked for and off every other button's price.
    void checkHighlight(const platform::DisplayObject& highlight, const platform::DisplayObject& button,
                        const std::string& step) {
        const auto& stage = scene_.stage();
        const Rect lit = boundsOn(highlight, stage);
        if (!lit.contains(middle(boundsOn(button, stage))))
            ADD_FAILURE() << where(step) << ": the highlight is not over its button";
        auto prices = [&](const auto& buttons) {
            for (const auto& other : buttons) {
                if (other.get() == &button || !other->isOnStage() || !other->visible() || !other->getPrice())
                    continue;
                auto* text = other->getPrice()->getText().get();
                if (text && meet(lit, textOn(*text)))
                    ADD_FAILURE() << where(step) << ": the highlight " << lit.x << "," << lit.y << " "
                                  << lit.width << "x" << lit.height << " covers the price at "
                                  << textOn(*text).y << " \"" << text->text()
                                  << "\" of a neighbouring button";
            }
        };
        prices(scene_.towers()->getButtons());
        prices(scene_.spells()->getButtons());
    }

    // No caption's text meets another text on the screen, and the achievement banner, raised now,
    // covers no caption's text.
    void checkTexts(const std::string& step) {
        auto& stage = scene_.stage();
        std::vector<platform::TextField*> fields;
        fieldsUnder(stage, fields);
        std::vector<TutorialText*> captions;
        collect(stage, captions);
        for (TutorialText* caption : captions) {
            const Rect mine = textOn(*caption->getText());
            for (platform::TextField* other : fields) {
                if (other == caption->getText().get()) continue;
                if (meet(mine, textOn(*other)))
                    ADD_FAILURE() << where(step) << ": the caption \"" << caption->getText()->text()
                                  << "\" meets the text \"" << other->text() << "\"";
            }
        }
        auto banner = ui::AchievHint::getInstance();
        banner->init(1);
        if (banner->parent()) {
            const Rect b = banner->getLine()->getBounds(&stage);
            for (TutorialText* caption : captions)
                if (meet(b, textOn(*caption->getText())))
                    ADD_FAILURE() << where(step) << ": the achievement banner covers the caption \""
                                  << caption->getText()->text() << "\"";
        }
        banner->hide(true);
    }

    Point frameMiddle(const Arrows& frame) const {
        return frame.localToGlobal({frame.frameWidth() / 2, frame.frameHeight() / 2});
    }
    // Where the finger lets go for the held object's footprint (a block of `side` x `side` cells,
    // held OFFSET above the finger from its top cell) to stand with its middle on the frame's.
    static Point dropPoint(const Arrows& frame, std::uint32_t side) {
        const float x = frame.x() + frame.frameWidth() / 2;
        const float y = frame.y() + frame.frameHeight() / 2 - 17.f * static_cast<float>(side - 1) +
                        static_cast<float>(maps::BuildingLayer::OFFSET);
        return maps::Map::getInstance()->localToGlobal({x, y});
    }
    Point buttonMiddle(const platform::DisplayObject& button) const {
        return middle(boundsOn(button, scene_.stage()));
    }

    // Checks a step shown with its highlight, frame and captions, then drags from the button to
    // the frame's middle.
    void dragStep(const TutorialBase::Parts& parts, const platform::DisplayObject& button,
                  const std::string& step, std::uint32_t side = 2) {
        Scene::settle();
        save(step);
        ASSERT_TRUE(parts.arrows && parts.button) << where(step);
        checkFrame(*parts.arrows, step);
        checkHighlight(*parts.button, button, step);
        checkTexts(step);
        scene_.drag(buttonMiddle(button), dropPoint(*parts.arrows, side));
    }

    void save(const std::string& step) {
        const fs::path dir(QV_TUTORIAL_PREVIEW_DIR);
        fs::create_directories(dir);
        std::string name =
            std::string("walk-") + screen_.name + "-" + std::to_string(level_ + 1) + "-" + step;
        for (char& c : name)
            if (c == ' ') c = '_';
        std::string error;
        if (!scene_.draw(*renderer).savePng((dir / (name + ".png")).string(), &error))
            ADD_FAILURE() << name << ": " << error;
    }

    platform::Renderer* renderer = nullptr;

private:
    static void collect(const platform::DisplayObject& node, std::vector<TutorialText*>& out) {
        auto* sprite = dynamic_cast<const platform::Sprite*>(&node);
        if (!sprite || !node.visible()) return;
        for (const auto& child : sprite->children()) {
            if (auto* caption = dynamic_cast<TutorialText*>(child.get()))
                out.push_back(caption);
            else
                collect(*child, out);
        }
    }

    Scene& scene_;
    const Screen& screen_;
    std::uint32_t level_;
};

std::shared_ptr<ui::tower::TowerButton> towerButton(Scene& scene, std::uint32_t id) {
    for (const auto& b : scene.towers()->getButtons())
        if (b->getId() == id) return b;
    return nullptr;
}

std::shared_ptr<ui::spell::SpellButton> spellButton(Scene& scene, std::uint32_t id) {
    for (const auto& b : scene.spells()->getButtons())
        if (b->getId() == id) return b;
    return nullptr;
}

std::uint32_t waveNumber() {
    return wave::WaveManager::getInstance().getWaveNumber();
}

// Frames of the battle until `done`, calling the next wave early when it is slow to come.
bool playUntil(Scene& scene, const std::function<bool()>& done, bool callWaves) {
    auto& battle = scene.battle();
    for (int frame = 0; frame < 60 * 60 * 10; ++frame) {
        if (done()) return true;
        if (battle.isWon() || battle.isLost()) break;
        if (callWaves && frame % 120 == 0) (void)battle.startWaves();
        battle.step();
    }
    return done();
}

TEST_F(TutorialWalk, EveryStepIsDoneByTouchesWhereItPointsOnEveryScreen) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        // Level 1: the silver mine, the gun, the freeze tower where they are framed, then play.
        {
            Scene scene(0, screen);
            Walker walk(scene, screen, 0);
            walk.renderer = &game_->renderer();
            auto t = Tutorial0::getInstance();
            struct Step {
                std::uint32_t step, tower, next;
                const char* name;
            };
            for (const Step& s :
                 {Step{Tutorial0::FACTORY_STEP, TowerUtils::FACTORY_ID, Tutorial0::GUN_STEP, "mine"},
                  Step{Tutorial0::GUN_STEP, TowerUtils::GUN_ID, Tutorial0::FREEZE_STEP, "gun"},
                  Step{Tutorial0::FREEZE_STEP, TowerUtils::FREEZE_ID, Tutorial0::START_STEP, "freeze"}}) {
                ASSERT_EQ(t->getStep(), s.step) << walk.where(s.name);
                auto button = towerButton(scene, s.tower);
                ASSERT_TRUE(button) << walk.where(s.name);
                walk.dragStep(t->getParts(s.step), *button, s.name);
                EXPECT_EQ(t->getStep(), s.next) << walk.where(s.name) << ": the drop at the frame's middle";
                if (t->getStep() != s.next) break;
            }
            if (t->getStep() == Tutorial0::START_STEP) {
                Scene::settle();
                walk.save("play");
                walk.checkTexts("play");
                walk.checkHighlight(*t->getParts(Tutorial0::START_STEP).button,
                                    *scene.other()->getPlayButton(), "play");
                scene.tap(walk.buttonMiddle(*scene.other()->getPlayButton()));
                EXPECT_TRUE(playUntil(
                    scene, [] { return waveNumber() >= 1; }, false))
                    << walk.where("play");
                EXPECT_EQ(t->getStep(), Tutorial0::NO_STEP) << walk.where("play");
            }
        }
        // Level 2: a magic tower where the hints of waves 3 and 5 frame it.
        {
            Scene scene(1, screen);
            Walker walk(scene, screen, 1);
            walk.renderer = &game_->renderer();
            auto t = Tutorial1::getInstance();
            for (std::uint32_t step : {Tutorial1::MAGIC_STEP, Tutorial1::MAGIC2_STEP}) {
                const std::string name = step == Tutorial1::MAGIC_STEP ? "magic" : "second magic";
                ASSERT_TRUE(playUntil(
                    scene, [&] { return t->getStep() == step; }, true))
                    << walk.where(name);
                auto button = towerButton(scene, TowerUtils::MAGIC_ID);
                ASSERT_TRUE(button);
                walk.dragStep(t->getParts(step), *button, name);
                EXPECT_EQ(t->getStep(), Tutorial1::NO_STEP)
                    << walk.where(name) << ": the drop at the frame's middle";
            }
        }
        // Level 3: two silver mines, then a rock.
        {
            Scene scene(2, screen);
            Walker walk(scene, screen, 2);
            walk.renderer = &game_->renderer();
            auto t = Tutorial2::getInstance();
            struct Step {
                std::uint32_t step, next;
                const char* name;
            };
            for (const Step& s : {Step{Tutorial2::FACTORY_STEP, Tutorial2::FACTORY2_STEP, "mine"},
                                  Step{Tutorial2::FACTORY2_STEP, Tutorial2::ROCK_STEP, "second mine"},
                                  Step{Tutorial2::ROCK_STEP, Tutorial2::NO_STEP, "rock"}}) {
                ASSERT_EQ(t->getStep(), s.step) << walk.where(s.name);
                std::shared_ptr<platform::DisplayObject> button;
                if (s.step == Tutorial2::ROCK_STEP)
                    button = spellButton(scene, spells::SpellUtils::ROCK_ID);
                else
                    button = towerButton(scene, TowerUtils::FACTORY_ID);
                ASSERT_TRUE(button);
                walk.dragStep(t->getParts(s.step), *button, s.name);
                EXPECT_EQ(t->getStep(), s.next) << walk.where(s.name) << ": the drop at the frame's middle";
                if (t->getStep() != s.next) break;
            }
        }
        // Level 4: a mine field dropped off the road sets nothing and the hint stays; dropped in
        // the frame it is set and the hint goes.
        {
            Scene scene(3, screen);
            Walker walk(scene, screen, 3);
            walk.renderer = &game_->renderer();
            auto t = Tutorial3::getInstance();
            auto button = spellButton(scene, spells::SpellUtils::MINE_ID);
            ASSERT_TRUE(button);
            ASSERT_TRUE(t->getParts().arrows);
            const std::uint32_t free = spells::MineField::getInstance().getFreeCount();
            // Off the road: the first tower cell of the map, far from any road cell.
            auto map = maps::Map::getInstance();
            const auto& cells = map->getTowers()->getEmptyCells();
            ASSERT_FALSE(cells.empty());
            bool offRoad = false;
            for (std::uint32_t cell : cells) {
                const auto& c = map->getCenters()[cell];
                const Point p =
                    map->localToGlobal({static_cast<float>(c.getX()),
                                        static_cast<float>(c.getY() + maps::BuildingLayer::OFFSET)});
                const auto& stage = scene.stage();
                if (p.x < 40 || p.y < 200 || p.x > static_cast<float>(stage.stageWidth()) - 40 ||
                    p.y > static_cast<float>(stage.stageHeight()) - 200)
                    continue;
                const std::size_t before = map->getRoad()->getObjects().size();
                scene.drag(walk.buttonMiddle(*button), p);
                if (map->getRoad()->getObjects().size() != before) continue;  // it found road after all
                offRoad = true;
                break;
            }
            ASSERT_TRUE(offRoad) << walk.where("mine field") << ": no place off the road on the screen";
            EXPECT_FALSE(t->getParts().empty()) << walk.where("mine field off the road");
            EXPECT_EQ(spells::MineField::getInstance().getFreeCount(), free)
                << "a refused drop keeps its use";
            walk.dragStep(t->getParts(), *button, "mine field", 4);
            EXPECT_TRUE(t->getParts().empty())
                << walk.where("mine field") << ": the drop at the frame's middle";
        }
        // Level 5: the map object hint until play.
        {
            Scene scene(4, screen);
            Walker walk(scene, screen, 4);
            walk.renderer = &game_->renderer();
            auto t = Tutorial4::getInstance();
            Scene::settle();
            walk.save("map object");
            walk.checkTexts("map object");
            ASSERT_TRUE(t->getObjHint());
            scene.tap(walk.buttonMiddle(*scene.other()->getPlayButton()));
            EXPECT_TRUE(playUntil(
                scene, [] { return waveNumber() >= 1; }, false))
                << walk.where("map object");
            EXPECT_FALSE(t->getObjHint()) << walk.where("map object");
        }
    }
}

}  // namespace

namespace {

// A silver mine held over the first level's mine ground and around it: wherever the finger
// lets go, the drop does what the footprint and the range ring showed at that moment.
TEST_F(TutorialWalk, WhatTheHeldFootprintShowsIsWhatTheDropDoes) {
    Scene scene(0, kScreens[0]);
    auto& money = ResourceManager::getInstance();
    auto map = maps::Map::getInstance();
    auto layer = map->getFactories();
    auto button = towerButton(scene, TowerUtils::FACTORY_ID);
    ASSERT_TRUE(button);
    int checked = 0;
    for (std::uint32_t cell : std::vector<std::uint32_t>(layer->getEmptyCells())) {
        for (const Point nudge : {Point(0, 0), Point(20, 8), Point(-20, 8), Point(0, -12)}) {
            money.increase(1000, false);
            const auto& c = map->getCenters()[cell];
            const Point at =
                map->localToGlobal({static_cast<float>(c.getX()) + nudge.x,
                                    static_cast<float>(c.getY() + maps::BuildingLayer::OFFSET) + nudge.y});
            const Point from = middle(boundsOn(*button, scene.stage()));
            scene.touch(platform::TouchPhase::Began, from);
            scene.touch(platform::TouchPhase::Moved, at);
            auto cells = layer->getCells(0);
            auto held = std::dynamic_pointer_cast<towers::ShootingElObject>(layer->getCurrent());
            ASSERT_TRUE(cells && held);
            const bool green = !cells->isBusy();
            bool drawnGreen = !cells->getEntries().empty();
            for (const auto& entry : cells->getEntries()) drawnGreen = drawnGreen && !entry.busy;
            EXPECT_EQ(drawnGreen, green) << "cell " << cell;
            if (held->getEllipse() && held->getEllipse()->parent()) {
                EXPECT_EQ(held->getEllipse()->getColour() == Ellipse::RANGE_GREEN, green)
                    << "the ring, cell " << cell;
            }
            const std::size_t before = layer->getObjects().size();
            scene.touch(platform::TouchPhase::Ended, at);
            const bool placed = layer->getObjects().size() > before;
            EXPECT_EQ(placed, green) << "cell " << cell << " nudged " << nudge.x << "," << nudge.y;
            ++checked;
            if (placed) {
                auto object = layer->getObjects().back();
                layer->removeObject(object, true);
            }
        }
    }
    EXPECT_GT(checked, 20);
}

}  // namespace

namespace {

// The achievement of the first silver mine comes with the gun step, whose caption lies where
// the banner shows: the banner waits, and comes whole once no caption is under it.
TEST_F(TutorialWalk, TheAchievementBannerWaitsUntilNoCaptionIsUnderIt) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        Scene scene(0, screen);
        auto t = Tutorial0::getInstance();
        auto banner = ui::AchievHint::getInstance();
        auto build = [&](std::uint32_t tower) {
            auto button = towerButton(scene, tower);
            ASSERT_TRUE(button);
            scene.drag(middle(boundsOn(*button, scene.stage())),
                       Walker::dropPoint(*t->getParts(t->getStep()).arrows, 2));
        };
        build(TowerUtils::FACTORY_ID);
        ASSERT_EQ(t->getStep(), Tutorial0::GUN_STEP);
        banner->init(1);
        EXPECT_TRUE(banner->isWaiting());
        EXPECT_FALSE(banner->parent());
        for (int i = 0; i < 120; ++i) scene.battle().step();
        EXPECT_TRUE(banner->isWaiting()) << "the caption is still there";
        build(TowerUtils::GUN_ID);
        build(TowerUtils::FREEZE_ID);
        ASSERT_EQ(t->getStep(), Tutorial0::START_STEP);
        Scene::settle();
        for (int i = 0; i < 6 && banner->isWaiting(); ++i) scene.battle().step();
        EXPECT_FALSE(banner->isWaiting()) << "the play step's caption stands clear of it";
        EXPECT_TRUE(banner->parent());
        EXPECT_EQ(banner->getCounter(), ui::AchievHint::TIME) << "shown for its whole time";
        banner->hide(true);
    }
}

}  // namespace
