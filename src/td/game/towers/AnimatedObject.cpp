#include "td/game/towers/AnimatedObject.h"

#include "td/game/GameClock.h"

namespace td::game::towers {

void AnimatedObject::init() {
    PoolableObject::init();
    idle();
}

void AnimatedObject::startAnimation() {
    if (!animated) return;
    if (registeredFps_ != 0 && registeredFps_ != fps) stopAnimation();
    registeredFps_ = fps;
    GameClock::add(fps, self<AnimatedObject>(), &AnimatedObject::animate);
}

void AnimatedObject::stopAnimation() {
    if (registeredFps_ == 0) return;
    GameClock::remove(registeredFps_, this, &AnimatedObject::animate);
    registeredFps_ = 0;
}

void AnimatedObject::addObjects() {
    for (const auto& object : objects) addChild(object);
}

void AnimatedObject::clearObjects() {
    for (const auto& object : objects) {
        if (object && object->parent() == this) removeChild(object.get());
    }
    objects.clear();
}

void AnimatedObject::release() {
    stopAnimation();
    PoolableObject::release();
}

void AnimatedObject::idle() {
    addObjects();
}

void AnimatedObject::pause() {
    stopAnimation();
}

void AnimatedObject::unpause() {
    startAnimation();
}

void AnimatedObject::destroy() {
    PoolableObject::destroy();
    stopAnimation();
    objects.clear();
}

}  // namespace td::game::towers
