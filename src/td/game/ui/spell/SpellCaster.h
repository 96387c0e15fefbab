#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Point.h"

namespace td::parser {
class LevelTemplate;
}

namespace td::game::ui::spell {

// What a spell button asks of its spell: the free uses and the price, and the cast itself
// (the death ray taken and started at the press; the rock and the mine field placed on the
// road layer and set at the drop).
class SpellCaster {
public:
    virtual ~SpellCaster() = default;

    virtual void initSpell(std::uint32_t locId, const std::shared_ptr<parser::LevelTemplate>& level,
                           std::uint32_t freeCount) = 0;
    virtual std::uint32_t getFreeCount() const = 0;
    // Free uses left, or gold enough for the price.
    virtual bool canUse() const = 0;
    // The gold price of one use.
    virtual std::uint32_t getCost() const = 0;
    // The press: starts the cast; false when nothing started.
    virtual bool begin() = 0;
    // The finger's screen position.
    virtual void move(const platform::Point& screen) = 0;
    // The finger lifted: the rock or the mine field is set where it is (and charged only
    // when it lands); the death ray keeps working where it was released.
    virtual void drop() = 0;
    // The cast is called off before its drop: whatever it placed goes back, uncharged.
    virtual void cancel() = 0;
    // The end of the battle: every death ray still working stops at once.
    virtual void stop() = 0;
};

}  // namespace td::game::ui::spell
