/*
 * Builds the freezing shot's looping clip from one picture list shared by all such shots. The
 * first constructor loads the list, and prepare takes a burst from the pool for each flight before
 * the base class starts it.
 */
#include "td/game/towers/freeze/FreezeShot.h"

#include "td/game/BattleClip.h"
#include "td/game/Pool.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/TowerUtils.h"

namespace td::game::towers::freeze {
namespace {

BattleClip::Frames& frames() {
    static BattleClip::Frames list;
    return list;
}

}  // namespace

FreezeShot::FreezeShot() : Shot(static_cast<int>(TowerUtils::FREEZE_ID)) {
    if (frames().empty()) frames() = Pictures::list("towers2", "freeze/shot");
    auto clip = std::make_shared<BattleClip>(frames(), FLIGHT_FPS, true);
    clip->setTouchable(false);
    clip->setPosition(-clip->width() / 2, -clip->height() / 2);
    shot_ = clip;
}

void FreezeShot::prepare(std::uint32_t level, double x, double y, double damage,
                         const std::shared_ptr<IBreakable>& target) {
    splash_ = Pool::getInstance().getSplash(id_, 0);
    Shot::prepare(level, x, y, damage, target);
}

void FreezeShot::destroy() {
    Shot::destroy();
    // Clears the shared list, so the next shot constructed looks the pictures up again.
    frames().clear();
}

}  // namespace td::game::towers::freeze
