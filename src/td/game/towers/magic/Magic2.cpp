/*
 * Supplies the pictures and offsets of a two-level tower to the layers kept by BaseMagic.
 * initAnimations fills a static store shared by the class and points lists_ at it, and setOffsets
 * then picks the big crystal's set through bigIndex_ and places the three layers.
 */
#include "td/game/towers/magic/Magic2.h"

#include "platform/display/Image.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/TowerUtils.h"

namespace td::game::towers::magic {
namespace {

BaseMagic::Lists& magic2Lists() {
    static BaseMagic::Lists lists;
    return lists;
}

}  // namespace

Magic2::Magic2() : BaseMagic(TowerUtils::MAGIC2_ID) {}

void Magic2::initAnimations() {
    auto& lists = magic2Lists();
    if (!lists.filled) {
        // Position in each list is the set's index: base3 and big3 are 0, base4 and big4 are 1,
        // which is what bigIndex_ selects.
        lists.base = {Pictures::list("towers", "magic/base3"), Pictures::list("towers", "magic/base4")};
        lists.big = {Pictures::list("towers", "magic/big3"), Pictures::list("towers", "magic/big4")};
        lists.fire = Pictures::list("towers", "magic/fire3");
        lists.filled = true;
    }
    lists_ = &lists;
}

// Each branch sets all three places and the index, so the result does not depend on the level laid
// out before.
void Magic2::setOffsets(std::uint32_t level) {
    if (!baseLayer_) return;
    if (level == 0) {
        bigIndex_ = 0;
        place(*baseLayer_, {-50, -8});
        place(*bigLayer_, {-54, -82});
        place(*fireLayer_, {-41, -75});
    } else {
        bigIndex_ = 1;
        place(*baseLayer_, {-51, -17});
        place(*bigLayer_, {-58, -80});
        place(*fireLayer_, {-42, -73});
    }
}

void Magic2::prepareAuraOffsets(std::uint32_t level) {
    auraBarOffset_ = level == 0 ? maps::Coordinate(-3, -96) : maps::Coordinate(-3, -101);
}

void Magic2::destroy() {
    BaseMagic::destroy();
    magic2Lists().clear();
}

}  // namespace td::game::towers::magic
