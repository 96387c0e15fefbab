#include "td/common/ui/ClickSound.h"

#include "td/utils/Singletons.h"

namespace td::common::ui {

ClickSound::Player& ClickSound::player() {
    static Player p;
    return p;
}

void ClickSound::play(const std::string& id) {
    if (id.empty()) return;
    if (Player p = player())  // a copy: the player may replace itself
        p(id);
}

void ClickSound::setPlayer(Player p) {
    player() = std::move(p);
    utils::Singletons::enrol(&ClickSound::reset);
}

}  // namespace td::common::ui
