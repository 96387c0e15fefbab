/*
 * Hands out one shared handler, made on first use and dropped through the singleton registry or
 * its own destroy(), which prices rocks from the configuration and takes them from the pool.
 */
#include "td/game/spells/RockHandler.h"

#include "td/game/Pool.h"
#include "td/game/spells/Rock.h"
#include "td/game/spells/SpellUtils.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/RealRockTemplate.h"
#include "td/utils/Singletons.h"

namespace td::game::spells {

std::shared_ptr<RockHandler> RockHandler::instance_;

RockHandler& RockHandler::getInstance() {
    if (!instance_) {
        instance_ = PoolableObject::create<RockHandler>();
        utils::Singletons::enrol(&RockHandler::resetInstance);
    }
    return *instance_;
}

void RockHandler::resetInstance() {
    instance_.reset();
}

std::uint32_t RockHandler::getCost() const {
    const auto& rock = parser::ConfigParser::getInstance().getRock();
    // Without a rock record the price is 0, so takeOne() then asks for 0 gold.
    return rock ? rock->getCost() : 0;
}

std::shared_ptr<Rock> RockHandler::getRock() {
    auto object = Pool::getInstance().take(SpellUtils::getPoolKey(SpellUtils::ROCK_ID),
                                           [] { return PoolableObject::create<Rock>(); });
    auto rock = std::static_pointer_cast<Rock>(object);
    rock->init();
    return rock;
}

void RockHandler::destroy() {
    Spell::destroy();
    // This may drop the last reference to the object itself, so nothing may touch a member after
    // it.
    if (instance_.get() == this) instance_.reset();
}

}  // namespace td::game::spells
