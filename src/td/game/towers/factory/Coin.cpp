/*
 * Swaps two clips as the coin's child, so the child present is the coin's state. isHere looks for
 * the idle clip and turns false as soon as hide begins.
 */
#include "td/game/towers/factory/Coin.h"

#include "td/game/towers/Pictures.h"

namespace td::game::towers::factory {

Coin::Coin()
    : idle_(std::make_shared<BattleClip>(Pictures::list("pack1", "factory/coin/idle"), FPS, true)),
      hiding_(std::make_shared<BattleClip>(Pictures::list("pack1", "factory/coin/hide"), FPS)) {
    setTouchable(false);
}

void Coin::show() {
    hiding_->stop();
    removeChildren();
    addChild(idle_);
    idle_->play();
}

void Coin::hide() {
    idle_->stop();
    removeChildren();
    // The coin owns the clip that keeps this function, so a shared pointer here would form a
    // cycle.
    std::weak_ptr<Coin> weak = self<Coin>();
    hiding_->setFunction([weak] {
        if (auto coin = weak.lock()) coin->removeChildren();
    });
    addChild(hiding_);
    hiding_->play();
}

bool Coin::isHere() const {
    return idle_ && idle_->parent() == this;
}

void Coin::destroy() {
    removeChildren();
    if (idle_) idle_->destroy();
    if (hiding_) hiding_->destroy();
}

}  // namespace td::game::towers::factory
