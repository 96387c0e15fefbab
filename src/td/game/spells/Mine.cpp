/*
 * Takes a pooled mine through its life: held, armed on its cell, exploding, released. The flags
 * armed_ and state_ carry the stage: init() clears both, startAnimation() arms the mine, and
 * createShot() marks it exploded and swaps the idle clip for the explosion. The explosion clip's
 * callback then has the road layer remove the mine.
 */
#include "td/game/spells/Mine.h"

#include "td/SoundIds.h"
#include "td/game/Pool.h"
#include "td/game/Priority.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/RoadLayer.h"
#include "td/game/towers/Pictures.h"
#include "td/game/towers/Shot.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/RealMineTemplate.h"
#include "td/sound/SoundManager.h"

namespace td::game::spells {
namespace {

constexpr std::int32_t SHOT_ID = 99;
constexpr std::uint32_t CLIP_FPS = 15;

}  // namespace

Mine::Mine() {
    zpriority_ = Priority::SET_PRIORITY;
}

void Mine::setUp() {
    ShootingObject::setUp();
    const auto& mine = parser::ConfigParser::getInstance().getMine();
    if (mine) setTemplate(mine->getInfo());
    idleClip_ = std::make_shared<BattleClip>(towers::Pictures::list("pack1", "mine/idle"), CLIP_FPS, true);
    idleClip_->setPosition(-19, -33);
    idleClip_->setTouchable(false);
    expClip_ = std::make_shared<BattleClip>(towers::Pictures::list("pack1", "mine/exp"), CLIP_FPS);
    expClip_->setPosition(-91, -97);
    expClip_->setTouchable(false);
    // The mine owns the clip and the clip owns this callback, so a shared pointer here would form
    // a cycle and keep the mine alive for good.
    std::weak_ptr<Mine> weak = self<Mine>();
    expClip_->setFunction([weak] {
        if (auto mine = weak.lock()) mine->exploded();
    });
    setTouchable(false);
}

void Mine::init() {
    zpriority_ = Priority::SET_PRIORITY;
    // release() leaves state_ as it was, so a mine that has exploded becomes usable again only
    // here.
    state_ = armed_ = false;
    idleClip_->stop();
    expClip_->stop();
    expClip_->removeFromParent();
    if (idleClip_->parent() != this) addChild(idleClip_);
    ShootingObject::init();
    setTouchable(false);
}

void Mine::startAnimation() {
    ShootingObject::startAnimation();
    armed_ = true;
    idleClip_->play();
    zpriority_ = Priority::NO_PRIORITY;
}

bool Mine::canShoot() const {
    // A mine still held by the player is busy but not armed, and one that has exploded has state_
    // set; neither may shoot.
    return isBusy() && armed_ && !state_;
}

std::shared_ptr<towers::Shot> Mine::createShot(double damage, const std::shared_ptr<IBreakable>& target) {
    if (!target) return nullptr;
    idleClip_->stop();
    idleClip_->removeFromParent();
    addChild(expClip_);
    expClip_->play();
    // From here canShoot() is false, which limits the mine to one explosion.
    state_ = true;
    sound::SoundManager::getInstance().playSound(SoundIds::exp);
    // The cell is given up now, while the mine stays in place to show its explosion; exploded()
    // removes the object later.
    maps::Map::getInstance()->getRoad()->freeCells(self<Mine>(), maps::RoadLayer::MINE);
    return Pool::getInstance().getShot(SHOT_ID, target->getTargetX(), target->getTargetY(), damage, target);
}

void Mine::exploded() {
    // Ignores a callback that comes after the mine was released or reused without having exploded
    // again.
    if (!isBusy() || !state_) return;
    auto keep = self<Mine>();
    maps::Map::getInstance()->getRoad()->removeObject(keep, false, maps::RoadLayer::MINE);
}

void Mine::release() {
    idleClip_->stop();
    expClip_->stop();
    // Either clip may be showing, so both are detached; init() puts the idle one back.
    idleClip_->removeFromParent();
    expClip_->removeFromParent();
    armed_ = false;
    ShootingObject::release();
}

void Mine::destroy() {
    ShootingObject::destroy();
    if (idleClip_) idleClip_->destroy();
    if (expClip_) expClip_->destroy();
    idleClip_.reset();
    expClip_.reset();
}

}  // namespace td::game::spells
