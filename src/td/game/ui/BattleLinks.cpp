#include "td/game/ui/BattleLinks.h"

#include <optional>

#include "Main.h"
#include "platform/log/Log.h"
#include "td/game/ui/Single.h"
#include "td/menu2/shop/Shop.h"
#include "td/utils/Singletons.h"

namespace td::game::ui {

namespace {

std::optional<BattleLinks>& links() {
    static std::optional<BattleLinks> current;
    return current;
}

// The game's own links. The level dialog and the energy window are not in the game yet: the
// level starts again at once, as the level dialog's start would, and a missing energy unit
// only closes nothing.
BattleLinks gameLinks() {
    BattleLinks l;
    l.levelDialog = [](Single& game) {
        platform::log::info("battle", "no level dialog yet: the level starts again at once");
        auto keep = game.self<Single>();
        game.unpause();
        if (auto main = Main::getInstance()) main->unpause();
        game.restart();
    };
    l.energyWindow = [](Single&) { platform::log::info("battle", "no energy window yet: nothing opens"); };
    l.shop = [](Single&, std::uint32_t need) {
        menu2::shop::Shop::getInstance();
        platform::log::info("battle", "no ruby shop window yet: " + std::to_string(need) + " rubies needed");
    };
    return l;
}

}  // namespace

BattleLinks& BattleLinks::get() {
    auto& l = links();
    if (!l) {
        l = gameLinks();
        utils::Singletons::enrol(&BattleLinks::reset);
    }
    return *l;
}

void BattleLinks::reset() {
    links().reset();
}

}  // namespace td::game::ui
