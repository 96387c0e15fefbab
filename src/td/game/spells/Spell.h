#pragma once

#include <cstdint>
#include <memory>

#include "td/game/towers/ShootingObject.h"

namespace td::parser {
class LevelTemplate;
}

namespace td::game::spells {

// What the three spells share: the free uses the level's mode hands out for one battle and the
// price of every further use in battle gold.
class Spell : public towers::ShootingObject {
public:
    explicit Spell(std::uint32_t id) : id_(id) {}

    // The battle starts (or restarts) with this many free uses; nothing carries over.
    void initSpell(std::uint32_t locId, std::shared_ptr<parser::LevelTemplate> level,
                   std::uint32_t freeCount);
    std::uint32_t getFreeCount() const { return freeCount_; }
    // A free use is left, or the gold covers the price.
    bool canUse() const;
    // The gold price of one use.
    virtual std::uint32_t getCost() const { return 0; }
    // Takes one use: a free one while any is left, else the price in gold; the spell counts as met.
    void takeOne();
    std::uint32_t getId() const { return id_; }
    void destroy() override;

protected:
    std::uint32_t id_;
    std::uint32_t locId_ = 0;
    std::shared_ptr<parser::LevelTemplate> level_;
    std::uint32_t freeCount_ = 0;
};

}  // namespace td::game::spells
