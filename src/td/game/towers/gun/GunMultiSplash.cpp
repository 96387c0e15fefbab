#include "td/game/towers/gun/GunMultiSplash.h"

#include <cmath>

#include "platform/device/Random.h"
#include "td/game/Pool.h"
#include "td/game/towers/TowerUtils.h"

namespace td::game::towers::gun {

void GunMultiSplash::prepare(std::uint32_t level) {
    Splash::prepare(level);
    pieces_.clear();
    for (std::size_t i = 0; i < PIECES; ++i) {
        if (auto piece = Pool::getInstance().getSplash(static_cast<int>(TowerUtils::ICE_GUN_ID), 0))
            pieces_.push_back(piece);
    }
}

void GunMultiSplash::start(std::function<void()> func) {
    if (pieces_.empty()) {
        if (func) func();
        return;
    }
    bool first = true;
    for (const auto& piece : pieces_) {
        // Where the bursts fall is a look, not a rule of the battle.
        auto& random = platform::Random::cosmetic();
        double px = std::floor(random.next() * 40 - 20 + 0.5);
        double py = std::floor(random.next() * 40 - 20 + 0.5);
        piece->setPosition(px, py);
        addChild(piece);
        piece->start(first ? std::move(func) : std::function<void()>());
        first = false;
    }
}

void GunMultiSplash::release() {
    const auto pieces = pieces_;
    pieces_.clear();
    for (const auto& piece : pieces) {
        piece->removeFromParent();
        if (piece->isBusy()) piece->release();
    }
    Splash::release();
}

void GunMultiSplash::destroy() {
    // The pieces belong to the pool, which destroys them with every other object.
    Splash::destroy();
    pieces_.clear();
}

}  // namespace td::game::towers::gun
