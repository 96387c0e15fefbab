/*
 * Runs one death ray from its start to its return to the pool. start() readies the ray, plays the
 * sound and puts handleTimer on the game clock; once the counter has run out, stop() takes the ray
 * off the clock and the map and releases it. Beam and explosion frames advance in animate(), apart
 * from that countdown, and a drag only moves the ray without touching its time. The sound is
 * shared by the rays in the pool, so stop() counts the busy ones before silencing it.
 */
#include "td/game/spells/DeathRay.h"

#include <string>

#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/display/TouchEvent.h"
#include "td/SoundIds.h"
#include "td/game/BattleHost.h"
#include "td/game/GameClock.h"
#include "td/game/Pool.h"
#include "td/game/Priority.h"
#include "td/game/maps/BuildingLayer.h"
#include "td/game/maps/Map.h"
#include "td/game/spells/SpellUtils.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/Shot.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/RealRayTemplate.h"
#include "td/sound/SoundManager.h"

namespace td::game::spells {
namespace {

constexpr std::int32_t SHOT_ID = 99;

// Loads prefix1 up to prefix<count> from the pack and skips a picture that is not found, so the
// list may be shorter than count or even empty. Callers go by its size, not by count.
BattleClip::Frames numbered(const char* prefix, int count) {
    BattleClip::Frames frames;
    for (int i = 1; i <= count; ++i) {
        if (auto texture = towers::Pictures::one("pack1", std::string(prefix) + std::to_string(i)))
            frames.push_back(texture);
    }
    return frames;
}

}  // namespace

DeathRay::DeathRay() {
    zpriority_ = Priority::RAY_PRIORITY;
    fps_ = SHOOT_FPS;
    animated_ = true;
}

void DeathRay::setUp() {
    ShootingObject::setUp();
    fps_ = SHOOT_FPS;
    // Without a ray config time_ stays 0, and the first clock tick ends the ray.
    const auto& ray = parser::ConfigParser::getInstance().getRay();
    if (ray) {
        setTemplate(ray->getInfo());
        // The config time is in milliseconds and the countdown in clock ticks: 3000 ms gives 15 *
        // 3000 / 1000 = 45 ticks.
        time_ = ticks(static_cast<double>(SHOOT_FPS) * ray->getTime() / 1000.0);
    }
    rayAnimation_ = numbered("deathRay/l", 5);
    expAnimation_ = numbered("deathRay/e", 10);
    ray_ = platform::Image::create(rayAnimation_.empty() ? nullptr : rayAnimation_.front());
    ray_->setTouchable(false);
    float width = ray_->texture() ? ray_->width() : 0;
    // The beam reaches the top of the visible field from 30 units above the ray's point.
    float height = ray_->texture() ? ray_->height() - 2.0f * static_cast<float>(BattleHost::get().deltaH) : 0;
    if (ray_->texture()) ray_->setHeight(height);
    // Centred on the ray's point, with the lower edge 30 units above it whatever the height: a
    // height of 500 puts the top at -530 and the bottom at -30.
    ray_->setPosition(-width / 2, -height - 30);
    exp_ = platform::Image::create(expAnimation_.empty() ? nullptr : expAnimation_.front());
    exp_->setTouchable(false);
    exp_->setPosition(-width / 2 - 15, -98);
    objects_ = {ray_, exp_};
    // The touch box is centred on the ray's point: x from -45 to 45, y from -35 to 35. The two
    // images take no touches themselves.
    hitPoint_ = platform::Point(-45, -35);
    hitAreaSideX_ = 90;
    hitAreaSideY_ = 70;
}

std::uint32_t DeathRay::getBusyRaysCount() {
    std::uint32_t count = 0;
    for (const auto& object : Pool::getInstance().getList(SpellUtils::getPoolKey(SpellUtils::RAY_ID))) {
        if (object->isBusy()) ++count;
    }
    return count;
}

void DeathRay::start() {
    init();
    moving_ = false;
    rayCounter_ = expCounter_ = 0;
    showFrames();
    sound::SoundManager::getInstance().playSound(SoundIds::ray);
    startAnimation();
}

void DeathRay::startAnimation() {
    ShootingObject::startAnimation();
    // The counter is signed, so a longer time is capped at INT32_MAX instead of turning negative.
    timeCounter_ = static_cast<std::int32_t>(std::min<std::uint32_t>(time_, INT32_MAX));
    // timing_ keeps the ray on the clock only once; starting again while it is timed just refills
    // the counter. A second entry would count the time down twice as fast.
    if (!timing_) {
        timing_ = true;
        GameClock::add(SHOOT_FPS, self<DeathRay>(), &DeathRay::handleTimer);
    }
}

void DeathRay::handleTimer() {
    // The test comes before the decrement: a counter of 45 reaches 0 on the 45th tick, and the
    // 46th stops the ray.
    if (timeCounter_ <= 0) {
        stop();
        return;
    }
    --timeCounter_;
}

void DeathRay::stop(bool forced) {
    // Leaves the clock even when the ray is not busy, so this comes before the busy test below.
    if (timing_) {
        timing_ = false;
        GameClock::remove(SHOOT_FPS, this, &DeathRay::handleTimer);
    }
    moving_ = false;
    if (!isBusy()) return;
    // Holds a reference until the end, so that leaving the map cannot destroy the ray before
    // release() has run.
    auto keep = self<DeathRay>();
    // This ray is still busy here and counts itself: with two burning the count is 2 and the sound
    // goes on, with one it is 1 and the sound stops. Releasing first would shift the count.
    if (forced || getBusyRaysCount() <= 1) sound::SoundManager::getInstance().stopSound(SoundIds::ray);
    maps::BuildingLayer::removeFromMap(*this);
    release();
}

void DeathRay::showFrames() {
    if (!rayAnimation_.empty()) ray_->setTexture(rayAnimation_[rayCounter_ % rayAnimation_.size()]);
    if (!expAnimation_.empty()) exp_->setTexture(expAnimation_[expCounter_ % expAnimation_.size()]);
}

void DeathRay::animate() {
    // Each counter wraps at the length of its own list: with 5 beam and 10 explosion frames, the
    // beam starts over while the explosion goes on to index 5. An empty list keeps its counter at
    // 0, as a modulo by zero is undefined.
    rayCounter_ =
        rayAnimation_.empty() ? 0 : (rayCounter_ + 1) % static_cast<std::uint32_t>(rayAnimation_.size());
    expCounter_ =
        expAnimation_.empty() ? 0 : (expCounter_ + 1) % static_cast<std::uint32_t>(expAnimation_.size());
    showFrames();
}

std::shared_ptr<towers::Shot> DeathRay::createShot(double damage, const std::shared_ptr<IBreakable>& target) {
    if (!target) return nullptr;
    return Pool::getInstance().getShot(SHOT_ID, target->getTargetX(), target->getTargetY(), damage, target);
}

void DeathRay::startDrag(const platform::Point& mapPoint) {
    moving_ = true;
    // Keeps the distance from the ray's point to the finger, so the ray does not jump to the
    // finger: grabbed at x 110 while standing at 100 it keeps 10, and a move to 130 puts it at
    // 120.
    deltaPoint_ =
        platform::Point(mapPoint.x - static_cast<float>(getX()), mapPoint.y - static_cast<float>(getY()));
}

void DeathRay::dragTo(const platform::Point& mapPoint) {
    // A move without a grab is ignored, as is one that arrives after stop() has ended the drag.
    if (!moving_) return;
    setPosition(mapPoint.x - deltaPoint_.x, mapPoint.y - deltaPoint_.y);
}

void DeathRay::endDrag() {
    moving_ = false;
}

void DeathRay::handleClick(platform::TouchEvent* event) {
    if (!event) return;
    // Touches on the ray never reach the battlefield beneath.
    event->stopPropagation();
    auto map = maps::Map::getInstance();
    if (const auto* touch = event->getTouch(this, platform::TouchPhase::Began)) {
        startDrag(map->globalToLocal(platform::Point(touch->globalX(), touch->globalY())));
    } else if (const auto* moved = event->getTouch(this, platform::TouchPhase::Moved)) {
        dragTo(map->globalToLocal(platform::Point(moved->globalX(), moved->globalY())));
    } else if (event->getTouch(this, platform::TouchPhase::Ended)) {
        endDrag();
    }
}

void DeathRay::destroy() {
    if (isBusy()) {
        sound::SoundManager::getInstance().stopSound(SoundIds::ray);
        removeFromParent();
    }
    moving_ = false;
    // The ray may be destroyed in mid-burn without passing through stop(), so it leaves the clock
    // here too.
    if (timing_) {
        timing_ = false;
        GameClock::remove(SHOOT_FPS, this, &DeathRay::handleTimer);
    }
    ShootingObject::destroy();
    rayAnimation_.clear();
    expAnimation_.clear();
    ray_.reset();
    exp_.reset();
}

}  // namespace td::game::spells
