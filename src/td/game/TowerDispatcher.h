#pragma once

#include <memory>

#include "platform/display/EventDispatcher.h"

namespace td::game {

// The app-wide event bus: senders dispatch events by type, listeners register by type.
// Delivery is synchronous, in order of registration, and re-entrant (a listener may
// dispatch further events, delivered in full before the outer delivery goes on). A listener
// registered with a key registers once per type; one removed during a delivery is not
// called afterwards, and the others still are.
class TowerDispatcher : public platform::EventDispatcher {
public:
    static std::shared_ptr<TowerDispatcher> getInstance();
    static void resetInstance();
    static bool hasInstance() { return instance_ != nullptr; }

private:
    static std::shared_ptr<TowerDispatcher> instance_;
};

}  // namespace td::game
