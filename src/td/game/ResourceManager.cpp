/*
 * Holds the battle's silver and gold and copies the ruby balance whenever the bus reports a
 * change. initLevel() sets the start amounts silently; afterwards increase() does the work for
 * both directions, as decrease() only turns the sign. Each non-zero change is clamped, stored and
 * then announced, so listeners read the new amount.
 */
#include "td/game/ResourceManager.h"

#include <limits>

#include "td/RubyManager.h"
#include "td/game/GameEvent.h"
#include "td/game/Stats.h"
#include "td/game/TowerDispatcher.h"
#include "td/game/towers/TowerUtils.h"
#include "td/parser/ConfigParser.h"
#include "td/parser/LevelTemplate.h"
#include "td/parser/ModeTemplate.h"
#include "td/parser/RealTowerTemplate.h"
#include "td/utils/Singletons.h"

namespace td::game {

std::unique_ptr<ResourceManager> ResourceManager::instance_;

ResourceManager& ResourceManager::getInstance() {
    if (!instance_) {
        // The constructor is private, so std::make_unique could not call it.
        instance_.reset(new ResourceManager());
        instance_->listen();
        utils::Singletons::enrol(&ResourceManager::resetInstance);
    }
    return *instance_;
}

void ResourceManager::resetInstance() {
    instance_.reset();
}

ResourceManager::~ResourceManager() {
    // The handler captures this, so it must leave the bus before the wallet goes. The weak
    // reference lets the bus end first, in which case there is nothing to remove.
    if (auto bus = bus_.lock()) bus->removeEventListener(GameEvent::UPDATE_RUBY, this);
}

void ResourceManager::listen() {
    auto bus = TowerDispatcher::getInstance();
    bus_ = bus;
    bus->addEventListener(GameEvent::UPDATE_RUBY, this, [this](platform::Event&) {
        resources_[RUBIES] = RubyManager::getInstance().getRubies();
    });
}

void ResourceManager::initLevel(std::uint32_t locId, const parser::LevelTemplate& level) {
    auto mode = level.getMode();
    resources_[SILVER] = mode ? mode->getStartSilver() : 0;
    resources_[GOLD] = mode ? mode->getStartGold() : 0;
    resources_[RUBIES] = RubyManager::getInstance().getRubies();
    // The first level's tutorial asks for one silver mine before anything else and the third
    // level's for two: those levels start with the gold of exactly that many mines, whatever
    // their mode says (1 and 2 gold when a mine is built for 1).
    if (locId == 0 && level.getId() == 0) resources_[GOLD] = minePrice();
    if (locId == 0 && level.getId() == 2) resources_[GOLD] = 2 * minePrice();
}

std::uint32_t ResourceManager::minePrice() {
    auto mine = parser::ConfigParser::getInstance().getRealTowerTempate(towers::TowerUtils::FACTORY_ID);
    if (!mine || !mine->getCost() || mine->getCost()->empty()) return 1;
    return mine->getCost()->front();
}

std::uint32_t ResourceManager::getResource(std::uint32_t index) const {
    // NONE (3) falls outside the array and reads as 0.
    return index < 3 ? resources_[index] : 0;
}

bool ResourceManager::isEnoughtSmth(std::uint32_t index, std::int64_t expected) const {
    // A price of 0 or less is affordable even for NONE.
    if (expected <= 0) return true;
    return static_cast<std::int64_t>(getResource(index)) >= expected;
}

void ResourceManager::increase(std::int64_t value, bool bSilver) {
    if (value == 0) return;
    std::uint32_t index = bSilver ? SILVER : GOLD;
    // Only gains count as earned, and they count in full, even where the clamp below lets less
    // into the wallet.
    if (bSilver && value > 0) Stats::getInstance().countSilver(static_cast<std::uint64_t>(value));
    constexpr std::int64_t MAX = std::numeric_limits<std::uint32_t>::max();
    std::int64_t amount = resources_[index];
    // Both within 32 bits of 0 after the clamp below, so the sum cannot overflow.
    if (value > MAX) value = MAX;
    if (value < -MAX) value = -MAX;
    std::int64_t next = amount + value;
    // Spending 80 from 50 leaves 0, not a debt; callers that must refuse such a purchase check
    // isEnoughtSmth() first. The event is sent even when clamping leaves the amount unchanged.
    if (next < 0) next = 0;
    if (next > MAX) next = MAX;
    resources_[index] = static_cast<std::uint32_t>(next);
    GameEvent event(bSilver ? GameEvent::UPDATE_SILVER : GameEvent::UPDATE_GOLD);
    TowerDispatcher::getInstance()->dispatchEvent(event);
}

void ResourceManager::decrease(std::int64_t value, bool bSilver) {
    // The smallest 64-bit value has no positive counterpart, so it moves up by one before the sign
    // is turned. increase() clamps both to the same amount anyway.
    if (value == std::numeric_limits<std::int64_t>::min()) value = -std::numeric_limits<std::int64_t>::max();
    increase(-value, bSilver);
}

}  // namespace td::game
