#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "td/game/BattleClip.h"
#include "td/game/towers/Tower.h"

namespace platform {
class Image;
}

namespace td::game::towers::supply {

// The tower that never fires: it grants the towers in its range one bonus of its aura, damage,
// range or fire rate, and the player switches between them from its context panel. It spins a
// cube of the chosen state's colour.
class Supply : public Tower {
public:
    Supply();

    void idle() override;
    void animate() override;
    std::shared_ptr<AuraHandler> createAuraHandler() override;
    std::shared_ptr<Aura> createAura() override;
    void calculateRadius() override;
    void prepareObjects(std::uint32_t level, std::uint32_t state) override;
    // The bar goes over the cube once the pictures are added.
    void setIndices() override;
    std::optional<std::vector<std::uint32_t>> getStates() const override;
    void destroy() override;

    std::uint32_t getAnimState() const { return animState_; }
    std::uint32_t getCounter() const { return counter_; }
    const std::shared_ptr<platform::Image>& getBaseLayer() const { return baseLayer_; }

protected:
    void setUp() override;

private:
    std::shared_ptr<platform::Image> baseLayer_;
    std::uint32_t animState_ = 0;
    std::uint32_t counter_ = 0;
};

}  // namespace td::game::towers::supply
