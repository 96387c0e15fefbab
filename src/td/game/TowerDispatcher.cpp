/*
 * Builds the shared event bus on first request and enrols its reset with the singleton registry; a
 * request after a reset makes a fresh bus.
 */
#include "td/game/TowerDispatcher.h"

#include "td/utils/Singletons.h"

namespace td::game {

std::shared_ptr<TowerDispatcher> TowerDispatcher::instance_;

std::shared_ptr<TowerDispatcher> TowerDispatcher::getInstance() {
    if (!instance_) {
        instance_ = std::make_shared<TowerDispatcher>();
        utils::Singletons::enrol(&TowerDispatcher::resetInstance);
    }
    return instance_;
}

void TowerDispatcher::resetInstance() {
    instance_.reset();
}

}  // namespace td::game
