/*
 * Builds a battle of one tutorial level without a window and lets a test tap, drag and draw it.
 * The constructor loads the level's assets, sets up the battle, then hangs the zoomable map and
 * the HUD panels under one root sprite, which is shifted so that the stage shows just the visible
 * part. Touches go in at the stage and pass through its own touch handling; draw() renders the
 * same stage into a bitmap. Much of the state sits in shared instances such as the map, BattleHost
 * and Tutorials, so one Scene must be gone before the next is built.
 */
#pragma once

// A tutorial level's battle with the HUD over it, laid out as the battle root lays it out on a
// screen of a given shape, headless: the stage is the visible screen, touches queued on it reach
// the HUD buttons and the battlefield as a player's do.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../support/PreviewGame.h"
#include "ScreenMetrics.h"
#include "platform/anim/TweenClock.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Renderer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchPhase.h"
#include "td/Resources.h"
#include "td/game/BattleHost.h"
#include "td/game/HeadlessBattle.h"
#include "td/game/maps/Map.h"
#include "td/game/mobs/MobUtils.h"
#include "td/game/ui/AchievHint.h"
#include "td/game/ui/GateHpBar.h"
#include "td/game/ui/OtherPanel.h"
#include "td/game/ui/ResCounter.h"
#include "td/game/ui/Single.h"
#include "td/game/ui/TopRightPanel.h"
#include "td/game/ui/ZoomLayer.h"
#include "td/game/ui/spell/SpellCasters.h"
#include "td/game/ui/spell/SpellPanel.h"
#include "td/game/ui/tower/TowerPanel.h"
#include "td/game/ui/tutorial/Tutorials.h"
#include "td/game/ui/wave/WaveInfo.h"
#include "td/game/wave/WaveManager.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/LocationTemplate.h"
#include "td/parser/ModeTemplate.h"

namespace tutorialscene {

using namespace td::game;

// A screen shape the game runs on, in pixels, and what start-up makes of it: the side offset
// and the visible height in design units.
struct Screen {
    const char* name;
    int width, height;
    std::int32_t x() const { return metrics().xOffset; }
    std::uint32_t visibleHeight() const { return metrics().screenHeight; }
    // Worked out anew at each call, so that Screen stays a plain aggregate and kScreens can be
    // constexpr.
    ScreenMetrics metrics() const {
        ScreenMetrics m;
        m.fitScreen(width, height);
        return m;
    }
};
// The first entry is the 3:4 screen (576 / 768 = 0.75); the preview test draws on kScreens[0], so
// its place matters. The others are narrower: 432 / 768 = 0.5625 and 1080 / 2340 = about 0.46.
inline constexpr Screen kScreens[] = {
    {"576x768", 576, 768}, {"432x768", 432, 768}, {"1080x2340", 1080, 2340}};

class Scene {
public:
    Scene(std::uint32_t levelId, const Screen& screen) {
        const auto& location = td::parser::ConfigParser::getInstance().getLocations().front();
        // levelId is a position in the first location's list of levels and is not checked here
        // against its length; the level's own id, which may differ, then finds the template.
        auto template_ = location->getLevel(location->getLevels()[levelId]->getId(), 0);
        bool game = false;
        td::Resources::loadGame(false, 0, template_, [&] { game = true; });
        qvtest::runUntil(game);
        // A constructor cannot hold an ASSERT, so a failed load or set-up is recorded and the
        // building goes on.
        EXPECT_TRUE(game) << "the assets of level " << levelId;
        EXPECT_EQ(battle_.setUp({0, levelId, false, 1, 60}), "");
        mobs::MobUtils::initTexturePack(*battle_.getLevel());
        auto level = battle_.getLevel();
        const ScreenMetrics m = screen.metrics();
        // The screen's side offset X and height offset D (negative on a taller screen).
        const float X = static_cast<float>(m.xOffset);
        const float D = static_cast<float>(m.deltaH);
        // On screens with a side offset the tower, spell and other panels are enlarged 1.2 times.
        // s comes from one of two literals, so the later s == 1 tests are exact.
        const float s = m.xOffset == 0 ? 1.f : 1.2f;
        BattleHost::get().screenXOffset = m.xOffset;
        BattleHost::get().deltaH = m.deltaH;
        root_ = platform::Sprite::create();
        zoom_ = std::make_shared<ui::ZoomLayer>(platform::Point(768, 1280),
                                                ui::ZoomLayer::Screen{m.xOffset, m.screenHeight});
        auto map = maps::Map::getInstance();
        zoom_->addChild(map);
        root_->addChild(zoom_);
        zoom_->init(map->getMapImage(), ui::Single::cameraStart(*level));
        platform::TweenClock::instance().advance(1);
        zoom_->resize();
        towers_ = std::make_shared<ui::tower::TowerPanel>();
        towers_->init(0, level);
        // Positions are in the root's units, and the root is later moved by (-X, -D). So X + 8
        // lands 8 from the stage's left edge and 60 + D lands 60 below its top, whatever the
        // screen.
        towers_->setPosition(X + 8, 60 + D);
        towers_->setScale(s);
        spells_ = std::make_shared<ui::spell::SpellPanel>(&ui::spell::makeCaster);
        spells_->init(0, level);
        // Placed from the right edge: the stage is 768 - 2X wide and 708 - X lands at 708 - 2X,
        // which is 60 short of it. The enlarged panel starts 70 short of it instead.
        spells_->setPosition(s == 1 ? 708 - X : 698 - X, 60 + D);
        spells_->setScale(s);
        counter_ = std::make_shared<ui::ResCounter>();
        counter_->init();
        counter_->setPosition(X, D);
        topRight_ = std::make_shared<ui::TopRightPanel>(m.xOffset);
        topRight_->init(battle_.getWaves());
        topRight_->refresh(wave::WaveManager::getInstance().getWaveNumber());
        topRight_->setY(D + 16);
        topRight_->getHpBar()->update(1, 1);
        waves_ = std::make_shared<ui::wave::WaveInfo>(wave::WaveManager::getInstance(),
                                                      mobs::MobUtils::getLevelMobs(), m.xOffset);
        waves_->init();
        // Subtracting D pushes the panel down on a taller screen: with D = -100 its y in the root
        // is 1074, and the stage shows it at 1174.
        waves_->setY(974 - D);
        ui::OtherPanel::Controls controls;
        other_ = std::make_shared<ui::OtherPanel>(wave::WaveManager::getInstance(), controls, false);
        other_->init();
        other_->setPosition(X + 8, (s == 1 ? 832 : 792) - D);
        other_->setScale(s);
        for (const auto& panel : std::initializer_list<std::shared_ptr<platform::DisplayObject>>{
                 waves_, counter_, topRight_, towers_, other_, spells_})
            root_->addChild(panel);
        ui::tutorial::Tutorials::setUp(*root_, levelId);
        const bool spellsShown = level->getMode() && level->getMode()->getSpells().has_value();
        auto banner = ui::AchievHint::getInstance();
        banner->attach(root_);
        banner->setPosition(623 - X - (spellsShown ? 60.f : 0.f), 85 + D);
        stage_ = platform::Stage::create(static_cast<int>(768 - 2 * X), static_cast<int>(m.screenHeight));
        root_->setPosition(-X, -D);
        stage_->addChild(root_);
    }
    // The root leaves the stage before the tutorial and the panels are destroyed. The banner's
    // shared instance is reset, so that the next Scene does not get one attached to this root. The
    // map is a shared instance too, and is taken out of zoom_ before zoom_ is destroyed.
    ~Scene() {
        ui::AchievHint::getInstance()->hide(true);
        ui::AchievHint::resetInstance();
        stage_->removeChildren();
        ui::tutorial::Tutorials::destroy();
        waves_->destroy();
        other_->destroy();
        towers_->destroy();
        spells_->destroy();
        zoom_->removeChildren();
        zoom_->destroy();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Lets the camera's moves (on the scene graph's clock) end.
    static void settle() { platform::TweenClock::instance().advance(1); }
    // Draws the screen.
    platform::Bitmap draw(platform::Renderer& renderer) {
        settle();
        renderer.clear(0x000000);
        renderer.renderTree(*stage_);
        platform::Bitmap pixels = renderer.readPixels();
        platform::Bitmap cut(stage_->stageWidth(), stage_->stageHeight(), 0xFF000000);
        cut.copyFrom(pixels, 0, 0);
        return cut;
    }

    // A touch queued on the stage and handled as the frame handles it.
    void touch(platform::TouchPhase phase, platform::Point p) {
        // The same touch id for each phase makes Began, Moved and Ended one finger's gesture.
        // Points are in stage units, with (0, 0) at the top left of the visible screen.
        stage_->enqueueTouch(1, phase, p.x, p.y);
        stage_->processTouches();
    }
    void tap(platform::Point p) {
        touch(platform::TouchPhase::Began, p);
        touch(platform::TouchPhase::Ended, p);
    }
    // Pressed at `from`, moved in steps to `to` and let go there.
    void drag(platform::Point from, platform::Point to) {
        touch(platform::TouchPhase::Began, from);
        // From x 100 to 200 the moves go to 125, 150, 175 and 200. The last is already at `to`, so
        // letting go adds no movement.
        for (int i = 1; i <= 4; ++i)
            touch(platform::TouchPhase::Moved, {from.x + (to.x - from.x) * static_cast<float>(i) / 4,
                                                from.y + (to.y - from.y) * static_cast<float>(i) / 4});
        touch(platform::TouchPhase::Ended, to);
    }

    platform::Stage& stage() const { return *stage_; }
    HeadlessBattle& battle() { return battle_; }
    const std::shared_ptr<ui::tower::TowerPanel>& towers() const { return towers_; }
    const std::shared_ptr<ui::spell::SpellPanel>& spells() const { return spells_; }
    const std::shared_ptr<ui::OtherPanel>& other() const { return other_; }
    const std::shared_ptr<ui::ResCounter>& counter() const { return counter_; }
    const std::shared_ptr<ui::TopRightPanel>& topRight() const { return topRight_; }
    const std::shared_ptr<ui::wave::WaveInfo>& waves() const { return waves_; }
    const std::shared_ptr<ui::ZoomLayer>& zoom() const { return zoom_; }
    // The HUD's panels, which the battlefield lies beneath.
    std::vector<std::shared_ptr<platform::DisplayObject>> panels() const {
        return {towers_, spells_, other_, counter_, topRight_, waves_};
    }

private:
    // Declared first and so destroyed last, after the panels built from its level and waves.
    HeadlessBattle battle_;
    std::shared_ptr<platform::Sprite> root_;
    std::shared_ptr<ui::ZoomLayer> zoom_;
    std::shared_ptr<ui::tower::TowerPanel> towers_;
    std::shared_ptr<ui::spell::SpellPanel> spells_;
    std::shared_ptr<ui::ResCounter> counter_;
    std::shared_ptr<ui::TopRightPanel> topRight_;
    std::shared_ptr<ui::wave::WaveInfo> waves_;
    std::shared_ptr<ui::OtherPanel> other_;
    std::shared_ptr<platform::Stage> stage_;
};

}  // namespace tutorialscene
