/*
 * Builds the one-off burst of three kinds of magic shot from static frame lists, one for each
 * kind. The constructor loads its list only when empty and hands it to addSimpleSplash.
 */
#include "td/game/towers/magic/MagicSplash.h"

#include "td/game/towers/Pictures.h"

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

BaseMagicSplash::BaseMagicSplash(BattleClip::Frames& frames, const char* prefix) : frames_(&frames) {
    if (frames.empty()) frames = Pictures::list("towers", prefix);
    addSimpleSplash(frames);
}

// The list belongs to the kind, not to this splash; the next one constructed loads it again.
void BaseMagicSplash::destroy() {
    Splash::destroy();
    frames_->clear();
}

MagicSplash::MagicSplash() : BaseMagicSplash(frames1(), "magic/exp0") {}

Magic2Splash::Magic2Splash() : BaseMagicSplash(frames6(), "magic/exp3") {}

Magic3Splash::Magic3Splash() : BaseMagicSplash(frames7(), "magic/exp5") {}

}  // namespace td::game::towers::magic
