#pragma once

// What a scripted player does in a battle of the real game: guns placed through the tower
// layer or dragged from the HUD's tower column, the waves called at double speed, shots on the
// gate, the HUD's buttons and the battlefield's cells where a finger goes, and the places of a
// window's buttons in the 768-wide design space.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Main.h"
#include "Script.h"
#include "platform/display/DisplayObject.h"
#include "td/common/ui/Button.h"
#include "td/common/ui/ToggleButton.h"
#include "td/game/BattleRun.h"
#include "td/game/Pool.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/MobLayer.h"
#include "td/game/maps/Path.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/towers/Shot.h"
#include "td/game/towers/Tower.h"
#include "td/game/towers/base/Base.h"
#include "td/game/towers/base/Gate.h"
#include "td/game/ui/GameHud.h"
#include "td/game/ui/GameWindow.h"
#include "td/game/ui/OtherPanel.h"
#include "td/game/ui/Single.h"
#include "td/game/ui/info/TowerInfoPanel.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/game/ui/spell/SpellButton.h"
#include "td/game/ui/spell/SpellPanel.h"
#include "td/game/ui/tower/TowerButton.h"
#include "td/game/ui/tower/TowerPanel.h"
#include "td/game/wave/WaveManager.h"
#include "td/menu/Menu.h"
#include "td/menu2/Menu2.h"
#include "td/menu2/campaign/LevelEvent.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/LocationTemplate.h"
#include "td/parser/MapTemplate.h"

namespace playing {

inline std::shared_ptr<td::game::ui::Single> game() {
    auto main = Main::getInstance();
    return main ? main->getGame() : nullptr;
}

// Guns on free cells beside the routes, as far as the silver goes; how many stand.
inline int buildGuns() {
    auto g = game();
    auto map = td::game::maps::Map::getInstance();
    const auto& tmpl = map->getMapTemplate();
    if (!g || !tmpl) return 0;
    const auto w = static_cast<std::int64_t>(map->getWidth());
    const auto cells = static_cast<std::int64_t>(map->getCenters().size());
    int built = 0;
    for (const auto& path : tmpl->getPath()) {
        for (std::size_t i = 2; i < path.size(); i += 3) {
            for (std::int64_t d : {2 * w, -2 * w, 2 * w + 1, -2 * w - 1}) {
                const std::int64_t c = static_cast<std::int64_t>(path[i]) + d;
                if (c <= 0 || c >= cells) continue;
                const auto why = td::game::BattleRun::build(g->getLocId(), g->getLevel(), 0,
                                                            static_cast<std::uint32_t>(c));
                if (why.empty()) ++built;
                if (why.find("silver") != std::string::npos) return built;
            }
        }
    }
    return built;
}

// The first wave now (or the next one early), at double speed.
inline void startWaves() {
    auto& waves = td::game::wave::WaveManager::getInstance();
    if (!waves.isStarted()) waves.start();
    waves.startNextWave();
    Main::getInstance()->speedUp();
}

// A shot landing on the gate for `share` of its full health (the mobs of the first levels
// seldom break it on their own); false once the gate has fallen.
inline bool hitGate(double share) {
    const auto& base = td::game::maps::Map::getInstance()->getTowers()->getBase();
    auto gate = base ? base->getGate() : nullptr;
    if (!gate || gate->getHp() <= 0) return false;
    auto shot = td::game::Pool::getInstance().getShot(0, gate->getTargetX(), gate->getTargetY(),
                                                      gate->getMaxHp() * share, gate);
    shot->release();  // lands at once
    return true;
}

// The design point at the middle of button `i` of a window, once the window has faded in.
inline std::optional<platform::Point> buttonPoint(const std::shared_ptr<td::game::ui::GameWindow>& w,
                                                  std::size_t i) {
    if (!w || !w->isShown() || !w->touchable() || w->alpha() < 0.99f || i >= w->getButtons().size())
        return std::nullopt;
    const platform::Rect r = w->getButtons()[i]->getBounds(Main::getInstance().get());
    return platform::Point{r.x + r.width / 2, r.y + r.height / 2};
}

// Back in the menu from a battle: no battle, the menu shell up with its campaign map.
inline bool backInTheMenu() {
    auto main = Main::getInstance();
    return main && !game() && main->isMenuAvailable() && launching::menuShown();
}

inline td::game::ui::GameHud* hud() {
    auto g = game();
    return g ? dynamic_cast<td::game::ui::GameHud*>(g->getHud()) : nullptr;
}

inline std::shared_ptr<td::game::ui::tower::TowerButton> towerButton(std::uint32_t id) {
    if (auto* h = hud())
        for (const auto& b : h->getTowerPanel()->getButtons())
            if (b->getId() == id) return b;
    return nullptr;
}

inline std::shared_ptr<td::game::ui::spell::SpellButton> spellButton(std::uint32_t id) {
    if (auto* h = hud())
        for (const auto& b : h->getSpellPanel()->getButtons())
            if (b->getId() == id) return b;
    return nullptr;
}

inline launching::Where playButton() {
    return [] { return hud() ? launching::middle(hud()->getOtherPanel()->getPlayButton()) : std::nullopt; };
}
inline launching::Where speedButton() {
    return
        [] { return hud() ? launching::middle(hud()->getOtherPanel()->getSpeedUpButton()) : std::nullopt; };
}
inline launching::Where pauseButton() {
    return [] { return hud() ? launching::middle(hud()->getOtherPanel()->getPauseButton()) : std::nullopt; };
}

// The stage point of a battlefield cell's centre, `lift` battlefield units lower (a held tower
// or rock is drawn that far above the finger).
inline std::optional<platform::Point> cellPoint(std::uint32_t cell, float lift) {
    auto map = td::game::maps::Map::getInstance();
    const auto& centers = map->getCenters();
    if (cell == 0 || cell >= centers.size()) return std::nullopt;
    platform::Point local(static_cast<float>(centers[cell].getX()),
                          static_cast<float>(centers[cell].getY()) + lift);
    return map->localToGlobal(local);
}

// A stage point clear of the HUD: on the screen, between the two columns, above the bottom row.
inline bool clearOfTheHud(const platform::Point& p) {
    const float w = static_cast<float>(launching::stage().stageWidth());
    const float h = static_cast<float>(launching::stage().stageHeight());
    return p.x > w * 0.2f && p.x < w * 0.8f && p.y > h * 0.12f && p.y < h * 0.8f;
}

inline const float LIFT = static_cast<float>(td::game::maps::BuildingLayer::OFFSET);

// The tower layer's free cells that the player sees clear of the HUD, nearest a route first.
inline std::vector<std::uint32_t> gunCells() {
    auto map = td::game::maps::Map::getInstance();
    const auto& centers = map->getCenters();
    std::vector<std::pair<double, std::uint32_t>> near;
    for (std::uint32_t n : map->getTowers()->getEmptyCells()) {
        auto p = cellPoint(n, LIFT);
        if (!p || !clearOfTheHud(*p)) continue;
        double best = 1e18;
        for (const auto& path : map->getMobs()->getPaths())
            for (const auto& c : path->getCenters())
                best = std::min(best, std::hypot(c.getX() - centers[n].getX(), c.getY() - centers[n].getY()));
        near.emplace_back(best, n);
    }
    std::sort(near.begin(), near.end());
    std::vector<std::uint32_t> cells;
    for (const auto& [distance, n] : near) cells.push_back(n);
    return cells;
}

// How many objects stand on the tower layer (the level's own ones among them).
inline std::size_t towerCount() {
    return td::game::maps::Map::getInstance()->getTowers()->getObjects().size();
}

// The first tower of kind `id` on the battlefield.
inline std::shared_ptr<td::game::towers::Tower> firstTower(std::uint32_t id = 0) {
    for (const auto& o : td::game::maps::Map::getInstance()->getTowers()->getObjects())
        if (auto t = std::dynamic_pointer_cast<td::game::towers::Tower>(o); t && t->getId() == id) return t;
    return nullptr;
}

// The gun nearest the middle of the screen, where its ring is clear of the HUD's columns.
inline std::shared_ptr<td::game::towers::Tower> middleGun() {
    const float cx = static_cast<float>(launching::stage().stageWidth()) / 2;
    const float cy = static_cast<float>(launching::stage().stageHeight()) / 2;
    std::shared_ptr<td::game::towers::Tower> best;
    float bestDistance = 0;
    for (const auto& o : td::game::maps::Map::getInstance()->getTowers()->getObjects()) {
        auto t = std::dynamic_pointer_cast<td::game::towers::Tower>(o);
        if (!t || t->getId() != 0 || !t->isOnStage()) continue;
        const platform::Rect r = t->getBounds(&launching::stage());
        const float dx = r.x + r.width / 2 - cx, dy = r.y + r.height / 2 - cy;
        const float d = dx * dx + dy * dy;
        if (!best || d < bestDistance) {
            best = t;
            bestDistance = d;
        }
    }
    return best;
}

// The finger on the middle of a tower (where a tap selects it).
inline launching::Where onTower(std::function<std::shared_ptr<td::game::towers::Tower>()> t) {
    return [t = std::move(t)]() -> std::optional<platform::Point> {
        auto tower = t();
        if (!tower || !tower->isOnStage()) return std::nullopt;
        const platform::Rect r = tower->getBounds(&launching::stage());
        return platform::Point{r.x + r.width / 2, r.y + r.height * 0.6f};
    };
}

// The tower context panel, while it is shown.
inline std::shared_ptr<td::game::ui::info::TowerInfoPanel> ring() {
    auto panel = td::game::ui::info::TowerInfoPanel::peekInstance();
    return panel && panel->isOnStage() ? panel : nullptr;
}

// The first launch leads into the first level; from there, through the menu, into the second
// location's first level, up to its tower column.
inline std::vector<launching::Step> intoTheSecondLocation() {
    std::vector<launching::Step> steps;
    steps.push_back(launching::intoTheStartedBattle());
    steps.push_back(launching::waitFrames(10));
    steps.push_back([] {
        game()->quit();
        return true;
    });
    steps.push_back(launching::waitUntil(backInTheMenu, 1200, "the menu after leaving the first battle"));
    steps.push_back(launching::waitFrames(20));
    steps.push_back([] {
        auto level = td::parser::ConfigParser::getInstance().getLocations()[1]->getLevels()[0];
        level->selectMode(0);
        td::menu2::campaign::LevelEvent event(td::menu2::campaign::LevelEvent::START_GAME, 1, level);
        td::game::TowerDispatcher::getInstance()->dispatchEvent(event);
        return true;
    });
    steps.push_back(launching::intoTheStartedBattle());
    steps.push_back(launching::waitUntil([] { return hud() && launching::middle(towerButton(0)); }, 600,
                                         "the tower column"));
    return steps;
}

}  // namespace playing
