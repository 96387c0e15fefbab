/*
 * Keeps an in-memory copy of the profile's ruby balance and carries a change through in a fixed
 * order: clamp, save to the profile, optional analytics, then two events on the bus. Since the
 * save comes before the events, a listener that calls getInstance reads the new balance.
 */
#include "td/RubyManager.h"

#include "Analytics.h"
#include "td/game/GameEvent.h"
#include "td/game/TowerDispatcher.h"
#include "td/profile/ProfileHandler.h"
#include "td/utils/Singletons.h"

namespace td {

std::unique_ptr<RubyManager> RubyManager::instance_;

RubyManager& RubyManager::getInstance() {
    if (!instance_) {
        instance_.reset(new RubyManager());
        utils::Singletons::enrol(&RubyManager::resetInstance);
    }
    instance_->init();
    return *instance_;
}

void RubyManager::resetInstance() {
    instance_.reset();
}

void RubyManager::init() {
    rubies_ = profile::ProfileHandler::getInstance().getRubies();
}

void RubyManager::increase(int32_t value, const std::string& item, const std::string& itemType, bool track) {
    if (value == 0) return;
    // Widened to 64 bits so the sum cannot wrap before the clamps: a balance of 5 and a value of
    // -8 give -3, which is stored as 0, while analytics is told 8.
    int64_t balance = static_cast<int64_t>(rubies_) + value;
    if (balance < 0) balance = 0;
    if (balance > UINT32_MAX) balance = UINT32_MAX;
    rubies_ = static_cast<uint32_t>(balance);
    profile::ProfileHandler::getInstance().setRubies(rubies_);
    if (track) {
        Analytics& analytics = Analytics::getInstance();
        int64_t amount = value < 0 ? -static_cast<int64_t>(value) : value;
        if (value < 0) {
            analytics.trackSpendRubies(item, amount);
            analytics.trackResourceEvent(false, itemType, item, amount);
        } else {
            analytics.trackEarnRubies(item, amount);
            analytics.trackResourceEvent(true, itemType, item, amount);
        }
    }
    auto bus = game::TowerDispatcher::getInstance();
    game::GameEvent global(game::GameEvent::GLOBAL_RUBY);
    bus->dispatchEvent(global);
    game::GameEvent update(game::GameEvent::UPDATE_RUBY);
    bus->dispatchEvent(update);
}

}  // namespace td
