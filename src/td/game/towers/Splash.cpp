/*
 * Plays the impact clip and reports its end through the callback given to start. The clip is built
 * once by addSimpleSplash and reused.
 */
#include "td/game/towers/Splash.h"

namespace td::game::towers {

void Splash::prepare(std::uint32_t) {
    init();
}

void Splash::addSimpleSplash(BattleClip::Frames anim) {
    splash_ = std::make_shared<BattleClip>(std::move(anim), SPLASH_FPS);
    splash_->setPosition(-splash_->width() / 2, -splash_->height() / 2);
    addChild(splash_);
}

void Splash::start(std::function<void()> func) {
    if (!splash_) {
        // Nothing to show: the use ends at once.
        if (func) func();
        return;
    }
    splash_->setFunction(std::move(func));
    splash_->play();
}

void Splash::release() {
    if (splash_) {
        // The callback is dropped before the clip is stopped, so the ended use leaves nothing
        // behind to be called.
        splash_->setFunction(nullptr);
        splash_->stop();
    }
    PoolableObject::release();
}

void Splash::destroy() {
    PoolableObject::destroy();
    if (splash_) splash_->destroy();
    splash_.reset();
}

}  // namespace td::game::towers
