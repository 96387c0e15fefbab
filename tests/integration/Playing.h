#pragma once

// What a scripted player does in a battle of the real game: guns placed through the tower
// layer, the waves called (the HUD's play button is not there yet) at double speed, and the
// places of a window's buttons in the 768-wide design space.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Main.h"
#include "platform/display/DisplayObject.h"
#include "td/game/BattleRun.h"
#include "td/game/Pool.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/TowerLayer.h"
#include "td/game/towers/Shot.h"
#include "td/game/towers/base/Base.h"
#include "td/game/towers/base/Gate.h"
#include "td/game/ui/GameWindow.h"
#include "td/game/ui/Single.h"
#include "td/game/ui/settings/ControlButton.h"
#include "td/game/wave/WaveManager.h"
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

}  // namespace playing
