/*
 * Supplies the pictures and offsets of a two-level tower to the layers kept by BaseMagic, from a
 * static store that its instances share. initAnimations loads the store when it is not filled and
 * binds lists_ to it; destroy clears it for the whole class.
 */
#include "td/game/towers/magic/Magic3.h"

#include "platform/display/Image.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/TowerUtils.h"

namespace td::game::towers::magic {
namespace {

BaseMagic::Lists& magic3Lists() {
    static BaseMagic::Lists lists;
    return lists;
}

}  // namespace

Magic3::Magic3() : BaseMagic(TowerUtils::MAGIC3_ID) {}

void Magic3::initAnimations() {
    auto& lists = magic3Lists();
    if (!lists.filled) {
        lists.base = {Pictures::list("towers", "magic/base5"), Pictures::list("towers", "magic/base6")};
        lists.big = {Pictures::list("towers", "magic/big5"), Pictures::list("towers", "magic/big6")};
        lists.fire = Pictures::list("towers", "magic/fire5");
        lists.filled = true;
    }
    lists_ = &lists;
}

// The second level leaves the fire as well as the big crystal where level 0 put them, so the
// layers must have been laid out for level 0 before. Without layers nothing happens.
void Magic3::setOffsets(std::uint32_t level) {
    if (!baseLayer_) return;
    if (level == 0) {
        bigIndex_ = 0;
        place(*baseLayer_, {-55, -12});
        place(*bigLayer_, {-52, -52});
        place(*fireLayer_, {-41, -60});
    } else {
        // The big crystal changes its set but keeps its place.
        bigIndex_ = 1;
        place(*baseLayer_, {-49, -9});
    }
}

void Magic3::prepareAuraOffsets(std::uint32_t level) {
    // The bar sits 6 higher from the second level on, at -67 instead of -61.
    auraBarOffset_ = level == 0 ? maps::Coordinate(-3, -61) : maps::Coordinate(-3, -67);
}

void Magic3::destroy() {
    BaseMagic::destroy();
    magic3Lists().clear();
}

}  // namespace td::game::towers::magic
