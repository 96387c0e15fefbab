/*
 * Pairs an event type with the aura it concerns, for listeners on the event bus.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Event.h"

namespace td::game::towers {
// A forward declaration is enough, because the event only holds and hands out a shared pointer.
class Aura;
}

namespace td::game {

// A bus event about one aura of the battlefield.
class AuraEvent : public platform::Event {
public:
    static constexpr std::string_view ADD_AURA = "addAura";
    static constexpr std::string_view REMOVE_AURA = "removeAura";
    static constexpr std::string_view REFRESH_AURA = "refreshAura";
    static constexpr std::string_view SUPPLY_RANGE_CHANGED = "supplyRangeChanged";

    // The type is copied into a string for the base class, and the event shares ownership of the
    // aura.
    AuraEvent(std::string_view type, std::shared_ptr<towers::Aura> aura)
        : platform::Event(std::string(type)), aura_(std::move(aura)) {}

    const std::shared_ptr<towers::Aura>& getAura() const { return aura_; }

private:
    std::shared_ptr<towers::Aura> aura_;
};

}  // namespace td::game
