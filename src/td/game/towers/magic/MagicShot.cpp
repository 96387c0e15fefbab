/*
 * Builds the flying clip of three kinds of magic shot and gives each flight its impact clip. The
 * kinds differ in tower id, picture prefix and static frame list; the first shot of a kind loads
 * the list and later ones reuse it.
 */
#include "td/game/towers/magic/MagicShot.h"

#include "td/game/Pool.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/TowerUtils.h"

namespace td::game::towers::magic {
namespace {

BattleClip::Frames& frames1() {
    static BattleClip::Frames list;
    return list;
}
BattleClip::Frames& frames6() {
    static BattleClip::Frames list;
    return list;
}
BattleClip::Frames& frames7() {
    static BattleClip::Frames list;
    return list;
}

}  // namespace

BaseMagicShot::BaseMagicShot(int id, BattleClip::Frames& frames, const char* prefix)
    : Shot(id), frames_(&frames) {
    // An emptied list is loaded again here, so shots can be built anew after destroy.
    if (frames.empty()) frames = Pictures::list("towers", prefix);
    auto clip = std::make_shared<BattleClip>(frames, FLIGHT_FPS, true);
    clip->setTouchable(false);
    // Half the size to the left and up puts the clip's middle on the shot's origin: a 40 by 30
    // clip goes to (-20, -15).
    clip->setPosition(-clip->width() / 2, -clip->height() / 2);
    shot_ = clip;
}

void BaseMagicShot::prepare(std::uint32_t level, double x, double y, double damage,
                            const std::shared_ptr<IBreakable>& target) {
    // The splash depends on the level, so it is fetched for each flight rather than once in the
    // constructor.
    splash_ = Pool::getInstance().getSplash(id_, level);
    Shot::prepare(level, x, y, damage, target);
}

void BaseMagicShot::destroy() {
    Shot::destroy();
    frames_->clear();
}

MagicShot::MagicShot() : BaseMagicShot(static_cast<int>(TowerUtils::MAGIC_ID), frames1(), "magic/shot0") {}

Magic2Shot::Magic2Shot() : BaseMagicShot(static_cast<int>(TowerUtils::MAGIC2_ID), frames6(), "magic/shot3") {}

Magic3Shot::Magic3Shot() : BaseMagicShot(static_cast<int>(TowerUtils::MAGIC3_ID), frames7(), "magic/shot5") {}

}  // namespace td::game::towers::magic
