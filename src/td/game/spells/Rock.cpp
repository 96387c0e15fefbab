/*
 * Sets up the rock barrier on top of BreakableObject, which it supplies with geometry, pictures,
 * sounds and config values. init() gives the rock the priority of a held object, startBuilding()
 * puts it among the field's objects under a build cloud, and onCrashEnd() has the road layer
 * remove it.
 */
#include "td/game/spells/Rock.h"

#include "platform/display/Image.h"
#include "td/SoundIds.h"
#include "td/game/Pool.h"
#include "td/game/Priority.h"
#include "td/game/maps/Map.h"
#include "td/game/maps/RoadLayer.h"
#include "td/game/spells/SpellUtils.h"
#include "td/game/towers/Building.h"
#include "td/game/towers/Pictures.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/RealRockTemplate.h"

namespace td::game::spells {

Rock::Rock() : BreakableObject(SpellUtils::ROCK_ID) {
    // The geometry the breakable set-up reads.
    hpBarWidth_ = 80;
    hpBarAt_ = {-39, -57};
    extraR_ = 32;
    tx_ = 0;
    ty_ = 10;
}

void Rock::setUp() {
    BreakableObject::setUp();
    // The base set-up has to run first, because image_ is used here without a test.
    image_->setPosition(-59, -59);
    hitLabel_ = std::string(SoundIds::rockHit);
    crashLabel_ = std::string(SoundIds::rockCrash);
}

void Rock::initAnimations() {
    idleAnimation_ = towers::Pictures::list("pack1", "rock/idle");
    hitAnimation_ = towers::Pictures::list("pack1", "rock/hit");
    crashAnimation_ = towers::Pictures::list("pack1", "rock/crash");
}

double Rock::getObjectHp() const {
    const auto& rock = parser::ConfigParser::getInstance().getRock();
    // Without a rock config the hit points are 0.
    return rock ? rock->getHp() : 0;
}

double Rock::getRepair() const {
    const auto& rock = parser::ConfigParser::getInstance().getRock();
    return rock ? rock->getRepair() : 0;
}

void Rock::init() {
    BreakableObject::init();
    // Held above its footprint.
    zpriority_ = Priority::SET_PRIORITY;
}

void Rock::startBuilding() {
    zpriority_ = Priority::NO_PRIORITY;
    building_ = Pool::getInstance().getBuilding(true);
    // The cloud is pooled and may be serving another object by the time the rock goes. The use
    // count tells them apart: if 7 was stored and the cloud now says 8, release() leaves it alone.
    buildingUse_ = building_->getUseCount();
    building_->setPosition(building_->getX() + 4, building_->getY() - 3);
    addChild(building_);
    building_->start(false);
}

void Rock::release() {
    // A build cloud still playing goes with the rock.
    if (building_ && building_->isBusy() && building_->getUseCount() == buildingUse_) building_->release();
    building_.reset();
    BreakableObject::release();
}

void Rock::onCrashEnd() {
    // Keeps the rock alive until the road layer has finished removing it.
    auto keep = self<Rock>();
    maps::Map::getInstance()->getRoad()->removeObject(keep, true, maps::RoadLayer::ROCK);
}

}  // namespace td::game::spells
