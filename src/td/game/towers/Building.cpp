/*
 * Plays a one-off building or selling clip with its sound and returns the object to its pool when
 * the clip ends. The picture lists are static and shared by all instances: a constructor loads a
 * list that is empty, and destroy empties both. The clip's end callback leads to end, which
 * announces a sale and then releases.
 */
#include "td/game/towers/Building.h"

#include "platform/display/Event.h"
#include "td/SoundIds.h"
#include "td/game/towers/Pictures.h"
#include "td/sound/SoundManager.h"
#include "td/sound/SoundRepr.h"

namespace td::game::towers {
namespace {

BattleClip::Frames& frames(bool build) {
    static BattleClip::Frames buildFrames, sellFrames;
    return build ? buildFrames : sellFrames;
}

}  // namespace

Building::Building(bool build) : build_(build) {
    for (bool kind : {true, false}) {
        if (frames(kind).empty())
            frames(kind) = Pictures::list("pack1", kind ? "building/build/" : "building/sell/");
    }
    clip_ = std::make_shared<BattleClip>(frames(build_), FPS);
    clip_->setTouchable(false);
    addChild(clip_);
    setTouchable(false);
}

void Building::start(bool upgrade) {
    // The weak pointer and the use count make a late callback harmless: once the object is gone,
    // or pooled and taken again, the stored count no longer matches and nothing happens.
    std::weak_ptr<Building> weak = self<Building>();
    std::uint64_t use = getUseCount();
    clip_->setFunction([weak, use] {
        auto owner = weak.lock();
        if (owner && owner->isBusy() && owner->getUseCount() == use) owner->end();
    });
    clip_->play();
    std::string_view id = !build_ ? SoundIds::towerSell : (upgrade ? SoundIds::upgrade : SoundIds::building);
    sound_ = sound::SoundManager::getInstance().playSound(id);
}

void Building::end() {
    auto keep = self<Building>();
    if (!build_) {
        platform::Event event{std::string(SELL)};
        dispatchEvent(event);
    }
    // A listener of the sell event may already have released the object, so it is released here
    // only if still in use.
    if (isBusy()) release();
}

void Building::release() {
    clip_->stop();
    clip_->setFunction(nullptr);
    removeEventListeners();
    removeFromParent();
    if (sound_) {
        sound_->stop();
        sound_.reset();
    }
    PoolableObject::release();
}

void Building::destroy() {
    PoolableObject::destroy();
    frames(true).clear();
    frames(false).clear();
    clip_->destroy();
}

}  // namespace td::game::towers
