#include "td/game/ui/BattleLinks.h"

#include <optional>

#include "platform/log/Log.h"
#include "td/game/ui/Single.h"
#include "td/menu2/EnergyDialog.h"
#include "td/menu2/MapInfo.h"
#include "td/menu2/shop/Shop.h"
#include "td/utils/Singletons.h"

namespace td::game::ui {

namespace {

std::optional<BattleLinks>& links() {
    static std::optional<BattleLinks> current;
    return current;
}

// The game's own links: the menu's level window in its battle form (its buttons restart or
// leave this battle), the energy window and the ruby shop, each over the battle root.
BattleLinks gameLinks() {
    BattleLinks l;
    l.levelDialog = [](Single& game) {
        if (!game.getLevel()) {
            platform::log::warn("battle", "the level window was asked for without a level");
            return;
        }
        auto info = menu2::MapInfo::getInstance();
        info->init(game.getLocId(), game.getLevel(), true);
        game.addChild(info);
    };
    l.energyWindow = [](Single& game) {
        auto dialog = menu2::EnergyDialog::getInstance();
        dialog->refresh();
        game.addChild(dialog);
    };
    l.shop = [](Single& game, std::uint32_t need) { menu2::shop::Shop::showShop(&game, need); };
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
