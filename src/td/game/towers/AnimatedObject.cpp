/*
 * Ties an object's animation step to the game clock and keeps its pictures as children. The rate
 * of the current registration is remembered apart from fps_, so pausing, releasing and destroying
 * can undo it even after fps_ has changed.
 */
#include "td/game/towers/AnimatedObject.h"

#include "td/game/GameClock.h"

namespace td::game::towers {

void AnimatedObject::init() {
    PoolableObject::init();
    idle();
}

void AnimatedObject::startAnimation() {
    if (!animated_) return;
    // If the step runs at 15 and fps_ is now 30, the registration at 15 has to go first, or both
    // would run.
    if (registeredFps_ != 0 && registeredFps_ != fps_) stopAnimation();
    registeredFps_ = fps_;
    GameClock::add(fps_, self<AnimatedObject>(), &AnimatedObject::animate);
}

void AnimatedObject::stopAnimation() {
    if (registeredFps_ == 0) return;
    GameClock::remove(registeredFps_, this, &AnimatedObject::animate);
    registeredFps_ = 0;
}

void AnimatedObject::addObjects() {
    for (const auto& object : objects_) addChild(object);
}

void AnimatedObject::clearObjects() {
    for (const auto& object : objects_) {
        // A picture that has since moved to another parent is left there.
        if (object && object->parent() == this) removeChild(object.get());
    }
    objects_.clear();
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
    objects_.clear();
}

}  // namespace td::game::towers
