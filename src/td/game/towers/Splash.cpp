#include "td/game/towers/Splash.h"

namespace td::game::towers {

void Splash::prepare(std::uint32_t) {
    init();
}

void Splash::addSimpleSplash(BattleClip::Frames anim) {
    splash = std::make_shared<BattleClip>(std::move(anim), SPLASH_FPS);
    splash->setPosition(-splash->width() / 2, -splash->height() / 2);
    addChild(splash);
}

void Splash::start(std::function<void()> func) {
    if (!splash) {
        // Nothing to show: the use ends at once.
        if (func) func();
        return;
    }
    splash->setFunction(std::move(func));
    splash->play();
}

void Splash::release() {
    if (splash) {
        splash->setFunction(nullptr);
        splash->stop();
    }
    PoolableObject::release();
}

void Splash::destroy() {
    PoolableObject::destroy();
    if (splash) splash->destroy();
    splash.reset();
}

}  // namespace td::game::towers
